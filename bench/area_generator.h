#pragma once

#include <cstdint>
#include <string>

// What a generated area holds, so a benchmark can check the reader saw all of it.
struct GeneratedAreaCounts {
    uint32_t Mobiles = 0;
    uint32_t Objects = 0;
    uint32_t Rooms = 0;
    uint32_t Resets = 0;
    uint64_t Bytes = 0;
};

// How a generated area looks. Version 1 areas name their spells on a line of their own;
// version 0 areas carry spell slots in the object values, which the conversion looks up in a
// skill table holding the slots 1 to kGeneratedSpellSlots (see game_generator.h).
struct AreaShape {
    std::string Name = "Benchmark Keep";
    int Version = 1;
    // Resets visit the rooms in a random order drawn from this seed; 0 keeps room order.
    uint32_t ResetSeed = 0;
    // The first vnum of the area's mobiles, objects and rooms alike, as the areas of one world
    // each own a range; 0 gives every kind a range of its own far apart (one area alone).
    uint32_t FirstVnum = 0;
};

// Spell slots the version 0 objects name: every one is in the generated skill table.
constexpr int kGeneratedSpellSlots = 40;

// Writes a well-formed area file of at least `minimumBytes` bytes to `path`: simple and
// complex mobiles with two programs each, objects of every spell-carrying type and a few
// others with affects, an extra description and a program, rooms with exits, an extra
// description and a program, resets of every kind, shops, repairs and specials.
GeneratedAreaCounts GenerateAreaFile(const std::string& path, uint64_t minimumBytes,
                                     const AreaShape& shape = {});
