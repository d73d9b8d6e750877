/*
 * Holds the language names and turns certain object flag bits into class names, through one
 * template shared by both kinds of list.
 */
#include "core/name_tables.h"

// One entry too many fails to compile, but one too few would leave a null pointer at the end.
const char* const LanguageNames[kLanguageCount] = {
    "all",      "common", "elvish",    "dwarven", "pixie",    "ogre",   "orcish",
    "trollese", "rodent", "insectoid", "mammal",  "reptile",  "dragon", "spiritual",
    "magical",  "goblin", "god",       "ancient", "halfling", "clan",   "gith",
};

namespace {

struct AntiClassBit {
    int bit;
    const char* className;
};

// These are fixed names, whatever the class list of the run says.
constexpr AntiClassBit kAntiClassBits[] = {
    {14, "Mage"}, {15, "Thief"}, {16, "Warrior"}, {17, "Cleric"}, {23, "Vampire"}, {24, "Druid"},
};

template <class Names>
void MoveAntiClassBits(CBitVector& extraFlags, Names& classNames) {
    for (const AntiClassBit& entry : kAntiClassBits) {
        if (!extraFlags.IsSet(entry.bit)) continue;
        classNames.emplace_back(entry.className);
        // Clearing the bit keeps a second call from adding the name again. With bits 14 and 23
        // set, "Mage" and "Vampire" go behind the names already in the list.
        extraFlags.RemoveBit(entry.bit);
    }
}

}  // namespace

void AntiClassToClassNames(CBitVector& extraFlags, std::vector<std::string>& classNames) {
    MoveAntiClassBits(extraFlags, classNames);
}

void AntiClassToClassNames(CBitVector& extraFlags, std::pmr::vector<std::pmr::string>& classNames) {
    MoveAntiClassBits(extraFlags, classNames);
}
