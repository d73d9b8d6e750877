#pragma once

#include <memory_resource>
#include <string>
#include <vector>

#include "core/bit_vector.h"

inline constexpr int kLanguageCount = 21;
extern const char* const LanguageNames[kLanguageCount];

// Moves the anti-class bits of an object's extra flags into class names, in the order
// Mage, Thief, Warrior, Cleric, Vampire, Druid; each bit found is cleared.
void AntiClassToClassNames(CBitVector& extraFlags, std::vector<std::string>& classNames);
// The same, for a list held in an arena.
void AntiClassToClassNames(CBitVector& extraFlags, std::pmr::vector<std::pmr::string>& classNames);
