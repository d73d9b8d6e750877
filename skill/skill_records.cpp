/*
 * Supplies the words for the type numbers, the 1.02a type lookup and the emptying of record lists.
 */
#include "skill/skill_records.h"

const char* const SkillTypeNames[kSkillTypeCount] = {
    "unknown", "Spell", "Skill", "Weapon", "Tongue", "Herb", "Racial", "Disease",
};

int32_t SkillTypeFromNameV1(const std::string& word) {
    static const char* const kNames[] = {"Spell", "Skill", "Weapon", "Tongue", "Herb"};
    // The number is the index plus one: "Weapon" at index 2 gives 3.
    for (int i = 0; i < 5; ++i)
        if (word == kNames[i]) return i + 1;
    return kSkillTypeUnknown;
}

namespace {

// clear() does not promise an order of destruction, hence the loop.
template <typename List>
void DeleteFromTheBack(List& list) {
    while (!list.empty()) list.pop_back();
}

}  // namespace

void DeleteSkillList(CSkillV1List& list) {
    DeleteFromTheBack(list);
}
void DeleteSkillList(CSkillV14List& list) {
    DeleteFromTheBack(list);
}
