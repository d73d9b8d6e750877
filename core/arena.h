#pragma once

#include <cstddef>
#include <memory_resource>

// The memory of one file's records, released at once. It hands out pieces of large blocks one
// after the other and gives its blocks back only when it is destroyed, so the records, strings
// and lists made from it (std::pmr containers) need no destruction one by one: dropping the
// arena releases them all. A piece given back before that is kept for reuse: a small one for
// the next piece of its size (a growing list leaves its old buffer behind), a larger one as room
// for the pieces that follow, before the rest of the block (a queue being emptied gives back its
// blocks while the lists it is emptied into are made).
//
// Blocks start small, since most files are, and double in size. Those below 2 MB come from the
// heap and are kept, when the arena goes, for the arenas of the files that follow (up to 4 MB
// of them, behind a lock): taken again, they cost no page fault. From 2 MB on blocks are mapped
// from the system and advised for transparent huge pages: a large file's records then cost one
// page fault per 2 MB instead of one per 4 kB.
//
// One arena serves one thread at a time: handing out and taking back pieces takes no lock.
class Arena final : public std::pmr::memory_resource {
  public:
    Arena() = default;
    ~Arena() override;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // The bytes of the blocks taken so far.
    std::size_t BlockBytes() const { return m_blockBytes; }

  private:
    struct Block;
    struct KeptPiece;
    struct Room;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* piece, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    // Pieces of structures (alignment 2 or more) up to this size are kept by size when given
    // back: they are made a whole number of grains long and grain-aligned, so that any of them
    // serves the next piece of its size.
    static constexpr std::size_t kGrain = 8;
    static constexpr std::size_t kMostKeptBySize = 256;
    // Blocks double from the first size up to the largest; those of a huge page or more are
    // mapped.
    static constexpr std::size_t kFirstBlock = 32 << 10;
    static constexpr std::size_t kHugePage = 2 << 20;
    static constexpr std::size_t kLargestBlock = 64 << 20;

    void* AllocateElsewhere(std::size_t bytes, std::size_t alignment);
    void TakeAsRoom(char* piece, std::size_t bytes);
    void AddBlock(std::size_t bytes);

    char* m_next = nullptr;  // the free part of the room in use
    char* m_end = nullptr;
    Room* m_roomBelow = nullptr;  // where the room in use was taken up, the rest of the room before
    KeptPiece* m_keptBySize[kMostKeptBySize / kGrain + 1] = {};
    Block* m_blocks = nullptr;
    std::size_t m_nextBlockSize = kFirstBlock;
    std::size_t m_blockBytes = 0;
};

// What a record held in an arena takes its strings and lists from (std::pmr ones).
using ArenaAllocator = std::pmr::polymorphic_allocator<>;
