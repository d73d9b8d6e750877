#include "core/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

// The head of every block, at its start: the blocks are released by walking them.
struct Arena::Block {
    Block* next;
    std::size_t bytes;  // the whole block, this head included
    bool mapped;
};

// A small piece given back, waiting for the next piece of its size.
struct Arena::KeptPiece {
    KeptPiece* next;
};

// Written at the start of a larger piece given back when it is taken up as room: the room that
// was in use, taken up again once this one is full.
struct Arena::Room {
    char* next;
    char* end;
    Room* below;
};

namespace {

char* AlignUp(char* at, std::size_t alignment) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(at);
    return at + ((alignment - address % alignment) % alignment);
}

std::size_t RoundUp(std::size_t bytes, std::size_t grain) {
    return (bytes + grain - 1) / grain * grain;
}

bool Fits(const char* at, const char* end, std::size_t bytes) {
    return at <= end && static_cast<std::size_t>(end - at) >= bytes;
}

// A block of whole huge pages, starting on a huge page, advised for transparent huge pages.
void* MapHugePages(std::size_t bytes, std::size_t hugePage) {
    void* mapped = ::mmap(nullptr, bytes + hugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    char* const start = AlignUp(static_cast<char*>(mapped), hugePage);
    // The ends before and after the aligned block go back at once.
    const std::size_t head = static_cast<std::size_t>(start - static_cast<char*>(mapped));
    if (head != 0) ::munmap(mapped, head);
    if (hugePage - head != 0) ::munmap(start + bytes, hugePage - head);
    // Only advice: where the system has no huge page to give, small pages serve.
    ::madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

// The heap blocks of arenas that are gone, kept for the arenas that follow. Most files are
// small, and their arenas take the same few blocks one file after the other: a block kept here
// is taken again without a page fault, where one given back to the C library is often given
// back to the system, to be faulted in anew for the next file.
class SpareBlocks {
  public:
    ~SpareBlocks() {
        while (Spare* spare = m_first) {
            m_first = spare->next;
            ::operator delete(spare);
        }
    }

    // Keeps a block unless enough are kept already; false when it was not kept.
    bool Keep(void* block, std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bytes + bytes > kMostKept) return false;
        m_first = new (block) Spare{m_first, bytes};
        m_bytes += bytes;
        return true;
    }

    // A kept block of exactly this size, or nullptr.
    void* Take(std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Spare** link = &m_first; *link != nullptr; link = &(*link)->next) {
            Spare* const spare = *link;
            if (spare->bytes != bytes) continue;
            *link = spare->next;
            m_bytes -= bytes;
            return spare;
        }
        return nullptr;
    }

  private:
    // The heap blocks of two arenas (the blocks below a huge page come to 2 MB).
    static constexpr std::size_t kMostKept = 4 << 20;

    struct Spare {
        Spare* next;
        std::size_t bytes;
    };

    std::mutex m_mutex;
    Spare* m_first = nullptr;
    std::size_t m_bytes = 0;
};

SpareBlocks& TheSpareBlocks() {
    static SpareBlocks spares;
    return spares;
}

}  // namespace

Arena::~Arena() {
    for (Block* block = m_blocks; block != nullptr;) {
        Block* const next = block->next;
        if (block->mapped)
            ::munmap(block, block->bytes);
        else if (!TheSpareBlocks().Keep(block, block->bytes))
            ::operator delete(block);
        block = next;
    }
}

void* Arena::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment > 1) {
        bytes = std::max(RoundUp(bytes, kGrain), kGrain);
        if (bytes <= kMostKeptBySize && alignment <= kGrain) {
            KeptPiece*& kept = m_keptBySize[bytes / kGrain];
            if (kept != nullptr) {
                KeptPiece* const piece = kept;
                kept = piece->next;
                return piece;
            }
        }
        alignment = std::max(alignment, kGrain);
    } else if (bytes == 0) {
        bytes = 1;  // every piece has an address of its own
    }
    char* const at = AlignUp(m_next, alignment);
    if (!Fits(at, m_end, bytes)) return AllocateElsewhere(bytes, alignment);
    m_next = at + bytes;
    return at;
}

void* Arena::AllocateElsewhere(std::size_t bytes, std::size_t alignment) {
    // The room in use is full: the rooms below it come back into use, and what is left of each
    // that cannot take the piece stays unused.
    while (m_roomBelow != nullptr) {
        const Room below = *m_roomBelow;
        m_next = below.next;
        m_end = below.end;
        m_roomBelow = below.below;
        char* const at = AlignUp(m_next, alignment);
        if (Fits(at, m_end, bytes)) {
            m_next = at + bytes;
            return at;
        }
    }
    AddBlock(bytes + alignment);
    char* const at = AlignUp(m_next, alignment);
    m_next = at + bytes;
    return at;
}

void Arena::do_deallocate(void* piece, std::size_t bytes, std::size_t alignment) {
    if (alignment > 1) bytes = std::max(RoundUp(bytes, kGrain), kGrain);
    if (bytes > kMostKeptBySize) {
        TakeAsRoom(static_cast<char*>(piece), bytes);
    } else if (alignment > 1) {
        KeptPiece*& kept = m_keptBySize[bytes / kGrain];
        kept = new (piece) KeptPiece{kept};
    }
    // A short text given back stays where it is, unused, until the arena goes.
}

void Arena::TakeAsRoom(char* piece, std::size_t bytes) {
    char* const end = piece + bytes;
    // The pieces a queue gives back one after the other lie one after the other: each extends
    // the room the ones before it made.
    if (piece == m_end) {
        m_end = end;
        return;
    }
    char* const start = AlignUp(piece, alignof(Room));
    if (!Fits(start, end, sizeof(Room) + kMostKeptBySize)) return;
    m_roomBelow = new (start) Room{m_next, m_end, m_roomBelow};
    m_next = start + sizeof(Room);
    m_end = end;
}

void Arena::AddBlock(std::size_t bytes) {
    bytes = std::max(m_nextBlockSize, bytes + sizeof(Block));
    const bool mapped = bytes >= kHugePage;
    void* memory = nullptr;
    if (mapped) {
        bytes = RoundUp(bytes, kHugePage);
        memory = MapHugePages(bytes, kHugePage);
    } else {
        memory = TheSpareBlocks().Take(bytes);
        if (memory == nullptr) memory = ::operator new(bytes);
    }
    m_blocks = new (memory) Block{m_blocks, bytes, mapped};
    m_blockBytes += bytes;
    m_next = reinterpret_cast<char*>(m_blocks + 1);
    m_end = static_cast<char*>(memory) + bytes;
    m_nextBlockSize = std::min(m_nextBlockSize * 2, kLargestBlock);
}
