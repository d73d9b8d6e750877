#pragma once

#include <cstdint>
#include <memory>

#include "classrace/class_records.h"
#include "core/name_list.h"

// The shove-and-drag value a class gets when its file sets none, by class name (any case).
struct ShoveDragDefault {
    const char* className;
    int32_t shoveDrag;
};
inline constexpr ShoveDragDefault ShoveDragDefaults[] = {
    {"warrior", 70}, {"vampire", 65}, {"ranger", 60},  {"druid", 45},   {"cleric", 35},
    {"theif", 30},   {"mage", 15},    {"Augurer", 15}, {"Paladin", 50},
};

// Turns a Gralm 1.4 class into a Kestrune V2 class; no record gives none. The class list is not
// used by class files; it keeps the call the same as the race conversion's.
std::unique_ptr<CClassDataV2> ConvertClassData(std::unique_ptr<CClassDataV2> record,
                                               const NameList& classes);
