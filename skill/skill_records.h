#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

class TextReader;
class OutputFile;

// One "Affect" line of a skill. The list of a record is singly linked and every new affect
// goes in front, so a list read from a file holds its affects last line first; the
// conversion turns them round again.
struct CSkillAffect {
    int32_t Number = 0;  // first number of the line
    int32_t Bits = 0;    // second number: a bit mask in 1.02a tables, a bit number (-1 none) after
    std::string Text1;   // first quoted word
    std::string Text2;   // second quoted word
};

using CSkillAffectList = std::forward_list<CSkillAffect>;

// One skill or herb section of a Gralm 1.02a (or Kestrune 1.xx) table.
struct CSkillV1 {
    static constexpr int kClassCount = 8;

    std::array<uint16_t, kClassCount> ClassLevel = {51, 51, 51, 51, 51, 51, 51, 51};
    std::array<uint16_t, kClassCount> ClassAdept = {95, 95, 95, 95, 95, 95, 95, 95};
    uint16_t Target = 0;
    uint16_t Minpos = 0;
    uint16_t Slot = 0;
    int16_t Mana = 0;
    uint16_t Rounds = 0;
    int16_t Guild = -1;
    int16_t Minlevel = 0;
    uint16_t Type = 0;
    uint32_t Flags = 0;
    uint32_t Value = 0;
    uint8_t Saves = 0;
    uint8_t Difficulty = 0;
    uint8_t Participants = 0;
    CSkillAffectList Affects;
    std::string Name, Code, Components, Dammsg, Wearoff, Hitchar, Hitvict, Hitroom, Misschar,
        Missvict, Missroom, Diechar, Dievict, Dieroom, Immchar, Immvict, Immroom, Teachers, Dice;

    // Reads the section body after its header, up to and including its "End" line.
    void Read(TextReader& in, uint32_t& lineCount);
};

// One skill or herb section of a Gralm 1.4 table, and the Kestrune V2 section made from
// either kind of input.
struct CSkillV14 {
    int16_t Target = 0;
    int16_t Minpos = 0;
    int16_t Slot = 0;
    int16_t Mana = 0;
    int16_t Rounds = 0;
    int16_t Range = 0;
    int16_t Guild = -1;
    int16_t Minlevel = 0;
    int16_t Type = 0;
    uint32_t Info = 0;
    uint32_t Flags = 0;
    uint32_t Value = 0;
    int8_t Saves = 0;
    int8_t Difficulty = 0;
    int8_t Participants = 0;
    CSkillAffectList Affects;
    std::string Name, Code, Components, Dammsg, Wearoff, Hitchar, Hitvict, Hitroom, Hitdest,
        Misschar, Missvict, Missroom, Diechar, Dievict, Dieroom, Immchar, Immvict, Immroom,
        Teachers, Dice;

    // Reads the section body after its header, up to and including its "End" line.
    void Read(TextReader& in, uint32_t& lineCount);
    // Writes the section body in the Kestrune V2 form.
    void Write(OutputFile& out) const;
};

// A whole table in file order; the list owns its records.
using CSkillV1List = std::vector<std::unique_ptr<CSkillV1>>;
using CSkillV14List = std::vector<std::unique_ptr<CSkillV14>>;

// Skill type numbers shared by the readers and the writer.
enum SkillType : int {
    kSkillTypeUnknown = 0,
    kSkillTypeSpell = 1,
    kSkillTypeSkill = 2,
    kSkillTypeWeapon = 3,
    kSkillTypeTongue = 4,
    kSkillTypeHerb = 5,
    kSkillTypeRacial = 6,
    kSkillTypeDisease = 7,
};
inline constexpr int kSkillTypeCount = 8;

// The words written for the type numbers 0 to 7.
extern const char* const SkillTypeNames[kSkillTypeCount];

// "Spell" 1, "Skill" 2, "Weapon" 3, "Tongue" 4, "Herb" 5, anything else 0 (compared
// case-sensitively): 1.02a tables know no racial skills.
int32_t SkillTypeFromNameV1(const std::string& word);

// Destroys every record, the last first, and leaves the list empty.
void DeleteSkillList(CSkillV1List& list);
void DeleteSkillList(CSkillV14List& list);
