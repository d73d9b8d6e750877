// The 1.02a flag word, positions and affect masks in the V2 numbering.
#include <gtest/gtest.h>

#include "tests/skill/skill_test_support.h"

namespace {

TEST(SkillConvert, PackedFlagsSplitIntoInfoAndFlags) {
    struct Case {
        uint32_t flags;
        uint32_t info;
        int32_t newFlags;
    };
    const Case cases[] = {
        {786437, 6149, 0},           // bits 19, 18, 2, 0: aim 3
        {524288, 2048, 0},           // bit 19 alone: aim 1
        {264192, 8192, 1},           // bits 18 and 11: aim 4, bit 11 moves down
        {2048, 0, 1},                // bit 11
        {5, 5, 0},                   // low bits stay in Info
        {0x7FF, 0x7FF, 0},           // all eleven low bits
        {0xC3800, 0x1800, 7},        // bits 11-13 of the old word go to Flags, not into the aim
        {1u << 20, 0, 512},          // higher bits move down by eleven
        {0x80000001u, 1, -1048576},  // the sign bit is copied in from the left
        {0xFFFFFFFFu, 0x7FF + (3u << 11), -385},  // bits 18 and 19 leave the word first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SplitFlags split = SplitV1SkillFlags(c.flags);
        EXPECT_EQ(split.Info, c.info);
        EXPECT_EQ(static_cast<int32_t>(split.Flags), c.newFlags);
    }
}

TEST(SkillConvert, OldPositionsAreRenumbered) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0, 0},  {4, 4},   {5, 6},   {6, 8},   {7, 9},           {8, 12},
        {9, 13}, {10, 14}, {11, 15}, {12, 12}, {0xFFFF, 0xFFFF},
    };
    for (auto [old, renumbered] : cases) EXPECT_EQ(RenumberV1Position(old), renumbered) << old;
}

TEST(SkillConvert, AffectMasksBecomeTheirLowestBitNumber) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, -1}, {1, 0}, {12, 2}, {128, 7}, {0x60000, 17}, {INT32_MIN, 31}, {-1, 0},
    };
    for (auto [mask, bit] : cases) EXPECT_EQ(AffectMaskToBitNumber(mask), bit) << mask;
}

TEST(SkillConvert, PositionsAbove99LoseTheirHundred) {
    const std::pair<int16_t, int16_t> cases[] = {
        {105, 5}, {99, 99}, {100, 0}, {199, 99}, {300, 200}, {-5, -5}, {0, 0},
    };
    for (auto [old, converted] : cases) {
        CSkillV14List source;
        source.push_back(std::make_unique<CSkillV14>());
        source[0]->Minpos = old;
        CSkillV14List target;
        ConvertSkillList(source, target);
        ASSERT_EQ(target.size(), 1u);
        EXPECT_EQ(target[0]->Minpos, converted) << old;
    }
}

// Read lists hold the last "Affect" line first; converted records hold them in file order.
TEST(SkillConvert, AffectsComeBackInFileOrder) {
    auto ordered = [](const CSkillAffectList& affects) {
        std::vector<std::string> texts;
        for (const CSkillAffect& affect : affects) texts.push_back(affect.Text1);
        return texts;
    };
    auto readList = [](CSkillAffectList& affects) {
        for (const char* text : {"first", "second", "third"}) {
            CSkillAffect affect;
            affect.Text1 = text;
            affect.Bits = 4;
            affects.push_front(affect);
        }
    };
    const std::vector<std::string> fileOrder = {"first", "second", "third"};

    CSkillV1List old;
    old.push_back(std::make_unique<CSkillV1>());
    readList(old[0]->Affects);
    CSkillV14List fromOld;
    ConvertSkillList(old, fromOld);
    EXPECT_EQ(ordered(fromOld[0]->Affects), fileOrder);
    EXPECT_EQ(fromOld[0]->Affects.front().Bits, 2);  // the 1.02a mask became a bit number

    CSkillV14List current;
    current.push_back(std::make_unique<CSkillV14>());
    readList(current[0]->Affects);
    CSkillV14List fromCurrent;
    ConvertSkillList(current, fromCurrent);
    EXPECT_EQ(ordered(fromCurrent[0]->Affects), fileOrder);
    EXPECT_EQ(fromCurrent[0]->Affects.front().Bits, 4);  // a 1.4 bit number is kept
}

TEST(SkillConvert, OldRecordKeepsItsFieldsAndDropsItsClassValues) {
    CSkillV1List old;
    auto& skill = *old.emplace_back(std::make_unique<CSkillV1>());
    skill.Name = "blink";
    skill.Type = 1;
    skill.Target = 40000;  // keeps its 16 bits, read back signed
    skill.Saves = 200;
    skill.Slot = 12;
    skill.Mana = -3;
    skill.Rounds = 4;
    skill.Value = 0xFFFFFFFF;
    skill.Difficulty = 2;
    skill.Participants = 3;
    skill.Minlevel = 9;
    skill.Hitroom = "room";
    skill.Dice = "1d4";
    skill.ClassLevel[0] = 1;
    CSkillV14List converted;
    ConvertSkillList(old, converted);
    ASSERT_EQ(converted.size(), 1u);
    const CSkillV14& made = *converted[0];
    EXPECT_EQ(made.Name, "blink");
    EXPECT_EQ(made.Type, 1);
    EXPECT_EQ(made.Target, -25536);
    EXPECT_EQ(made.Saves, -56);
    EXPECT_EQ(made.Slot, 12);
    EXPECT_EQ(made.Mana, -3);
    EXPECT_EQ(made.Rounds, 4);
    EXPECT_EQ(made.Guild, -1);
    EXPECT_EQ(made.Value, 0xFFFFFFFFu);
    EXPECT_EQ(made.Difficulty, 2);
    EXPECT_EQ(made.Participants, 3);
    EXPECT_EQ(made.Minlevel, 9);
    EXPECT_EQ(made.Hitroom, "room");
    EXPECT_EQ(made.Dice, "1d4");
    EXPECT_EQ(made.Range, 0);
    EXPECT_EQ(made.Hitdest, "");
}

}  // namespace
