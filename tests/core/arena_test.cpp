#include "core/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/arena_record.h"
#include "tests/support/counting_resource.h"

namespace {

bool Inside(const void* piece, std::size_t bytes, const void* first, std::size_t room) {
    const auto* at = static_cast<const char*>(piece);
    const auto* begin = static_cast<const char*>(first);
    return at >= begin && at + bytes <= begin + room;
}

// Pieces of every size and alignment, small and past a huge page, each filled with a byte of its
// own: none may overlap another or be misaligned.
TEST(Arena, HandsOutAlignedPiecesThatDoNotOverlap) {
    struct Request {
        std::size_t bytes;
        std::size_t alignment;
    };
    const Request requests[] = {{1, 1},    {7, 1},     {16, 8},   {0, 1},    {24, 8},
                                {3, 2},    {28, 4},    {40, 16},  {257, 1},  {504, 8},
                                {4095, 1}, {7000, 64}, {100, 4},  {200, 8},  {9, 1},
                                {256, 8},  {260, 4},   {1, 4096}, {33000, 8}};
    struct Piece {
        unsigned char* at;
        std::size_t bytes;
        unsigned char mark;
    };
    Arena arena;
    std::vector<Piece> pieces;
    for (int round = 0; round < 40; ++round) {
        for (Request request : requests) {
            if (round == 20 && request.bytes == 33000) request.bytes = 3 << 20;  // a mapped block
            auto* at =
                static_cast<unsigned char*>(arena.allocate(request.bytes, request.alignment));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % request.alignment, 0u)
                << request.bytes << " aligned to " << request.alignment;
            const auto mark = static_cast<unsigned char>(pieces.size() * 7 + 1);
            std::memset(at, mark, request.bytes);
            pieces.push_back({at, request.bytes, mark});
        }
    }
    for (const Piece& piece : pieces)
        for (std::size_t i = 0; i < piece.bytes; ++i)
            ASSERT_EQ(piece.at[i], piece.mark)
                << "a piece of " << piece.bytes << " was overwritten";
}

TEST(Arena, GivesASmallPieceGivenBackToTheNextPieceOfItsSize) {
    Arena arena;
    void* piece = arena.allocate(48, 8);
    arena.deallocate(piece, 48, 8);
    EXPECT_NE(arena.allocate(40, 8), piece);  // another size
    EXPECT_EQ(arena.allocate(44, 4), piece);  // the same size, once made whole grains
    EXPECT_NE(arena.allocate(48, 8), piece);  // taken already
}

// A queue emptied into lists gives back its blocks while the lists are made: those are made in
// the blocks given back, one after the other, before any fresh memory is taken.
TEST(Arena, MakesPiecesInLargerPiecesGivenBackBeforeTakingNewMemory) {
    Arena arena;
    constexpr std::size_t kBlock = 504;
    constexpr int kBlocks = 50;  // within the first block of an arena
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(arena.allocate(kBlock, 8));
    const std::size_t taken = arena.BlockBytes();
    // The blocks lie one after the other, as a queue's do.
    ASSERT_EQ(static_cast<char*>(blocks.back()) - static_cast<char*>(blocks.front()),
              static_cast<std::ptrdiff_t>(kBlock * (kBlocks - 1)));
    for (void* block : blocks) arena.deallocate(block, kBlock, 8);
    // Lists of 13 resets of 28 bytes: all of them fit in what was given back.
    const std::size_t list = 13 * 28;
    const std::size_t lists = kBlock * kBlocks / list - 1;
    for (std::size_t i = 0; i < lists; ++i) {
        void* made = arena.allocate(list, 4);
        EXPECT_TRUE(Inside(made, list, blocks.front(), kBlock * kBlocks)) << i;
    }
    EXPECT_EQ(arena.BlockBytes(), taken);
}

// What an arena holds is released with it: strings and lists made from it, never destroyed,
// leave nothing behind (under the leak checker, a piece from elsewhere would be reported).
TEST(Arena, ReleasesWhatWasMadeFromItWithoutDestroyingIt) {
    std::size_t blockBytes = 0;
    {
        Arena arena;
        using Texts = std::pmr::vector<std::pmr::string>;
        void* place = arena.allocate(sizeof(Texts), alignof(Texts));
        auto* texts = new (place) Texts(&arena);
        for (int i = 0; i < 20000; ++i)
            texts->emplace_back("a text too long to be held inside the string " +
                                std::to_string(i));
        EXPECT_EQ(texts->back(), "a text too long to be held inside the string 19999");
        blockBytes = arena.BlockBytes();
    }
    EXPECT_GT(blockBytes, std::size_t{2} << 20);  // mapped blocks among them
}

}  // namespace

namespace {

// A record of two strings, as the data kinds' records are made.
struct TwoTextsFields {
    explicit TwoTextsFields(const ArenaAllocator& arena) : First(arena), Second(arena) {}
    TwoTextsFields(std::string_view first, std::string_view second,
                   const ArenaAllocator& arena = {})
        : First(first, arena), Second(second, arena) {}

    std::pmr::string First;
    std::pmr::string Second;
};
struct TwoTexts : ArenaRecord<TwoTextsFields> {
    using ArenaRecord::ArenaRecord;
};

}  // namespace

// A record copied, moved or made in an arena's list has its strings in the arena, whatever memory
// it came from; one made on its own uses the ordinary heap.
TEST(ArenaRecord, ARecordInAnArenasListHoldsItsTextsInTheArena) {
    static_assert(std::uses_allocator_v<TwoTexts, ArenaAllocator>);
    const std::string longFirst(100, 'a');
    const std::string longSecond(200, 'b');
    CountingDefaultResource heap;
    const TwoTexts alone(longFirst, longSecond);
    EXPECT_EQ(heap.Allocations(), 2);
    TwoTexts empty;
    EXPECT_TRUE(empty.First.empty());
    EXPECT_EQ(empty.First.get_allocator().resource(), std::pmr::get_default_resource());

    Arena arena;
    {
        std::pmr::vector<TwoTexts> list(&arena);
        list.reserve(4);
        list.push_back(alone);
        TwoTexts moved = alone;
        list.push_back(std::move(moved));
        list.emplace_back(longFirst, longSecond);
        list.emplace_back();
        EXPECT_EQ(heap.Allocations(), 4);  // the two of the copy that was moved
        for (const TwoTexts& record : list) {
            EXPECT_EQ(record.First.get_allocator().resource(), &arena);
            EXPECT_EQ(record.Second.get_allocator().resource(), &arena);
        }
        EXPECT_EQ(std::string_view(list[1].First), longFirst);
        EXPECT_EQ(std::string_view(list[2].Second), longSecond);
        EXPECT_TRUE(list[3].Second.empty());
    }
    EXPECT_EQ(std::string_view(alone.First), longFirst);
    EXPECT_EQ(heap.Allocations(), 4);
}
