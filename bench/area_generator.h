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

// Writes a well-formed version 1 area file of at least `minimumBytes` bytes to `path`: simple
// and complex mobiles, objects with spells, affects and extra descriptions, rooms with exits,
// programs on all three, resets of every kind, shops, repairs and specials.
GeneratedAreaCounts GenerateAreaFile(const std::string& path, uint64_t minimumBytes);
