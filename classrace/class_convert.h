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

// Turns a Gralm 1.4 class (inputVersion 1) into a Kestrune V2 class. Any other input version
// gives no record. The interactive flag and the class list are not used by class files; they
// keep the call the same as the race conversion's.
std::unique_ptr<CClassDataV2> ConvertClassData(std::unique_ptr<CClassDataV2> record,
                                               int inputVersion, bool interactive,
                                               const NameList& classes);
