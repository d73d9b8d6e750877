#pragma once

#include <cstdint>
#include <memory>

#include "classrace/race_records.h"
#include "core/name_list.h"

// The shove-and-drag value of a race, by race name (any case); other races get 0.
struct RaceShoveDragRow {
    const char* raceName;
    int16_t shoveDrag;
};
inline constexpr RaceShoveDragRow RaceShoveDrag[] = {
    {"Human", 0},     {"Elf", -3},      {"Dwarf", 3},    {"Halfling", -5},   {"Pixie", -7},
    {"_Vampire_", 0}, {"Half-Ogre", 5}, {"Half-Orc", 7}, {"Half-Troll", 10}, {"Half-Elf", -2},
    {"Lizardman", 4}, {"Sea-Elf", -7},  {"Gith", 0},     {"Drow", 2},        {"Gnome", 2},
};

// Turns a Gralm 1.4 race into a Kestrune V2 race: class bits become the class list's names, the
// language an index from 1 to 20, the shove-and-drag value comes from RaceShoveDrag. No record
// gives none. A class bit beyond the class list is warned about and written to the log at once.
std::unique_ptr<CRaceData> ConvertRaceData(std::unique_ptr<CRaceData> oldRace,
                                           const NameList& classes);
