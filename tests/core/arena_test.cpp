#include "core/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string>
#include <vector>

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
