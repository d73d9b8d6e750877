/*
 * Feeds short player texts to the reader and checks the old-model character that comes back,
 * together with the messages and warnings left behind. The tests go from single values through
 * lists and objects to the ways a file can go wrong. Those faults differ in their reach: an
 * unknown character key costs one line, an unknown object key costs that object, and a malformed
 * number or a missing closing line raises CGralmException for the whole file. A file that cannot
 * be opened raises nothing and gives no record.
 */
#include "player/player_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "core/gralm_exception.h"
#include "tests/player/player_test_support.h"
#include "tests/support/test_files.h"

namespace {

// Puts the lines between "#PLAYER" and "#End", so they must end with a line end of their own or
// "#End" would run into the last one.
std::unique_ptr<CCharacterV1> Load(const std::string& lines) {
    return LoadPlayerText("#PLAYER\n" + lines + "#End\n");
}

// The field is picked by a lambda without captures, which converts to a plain function pointer.
// Returning int lets fields of different widths share one table.
struct NumberCase {
    const char* lines;
    int (*field)(const CCharacterV1&);
    int expected;
};

// Numbers too large for their field are cut to its low bits, without a fault or a message. In 16
// bits 70000 becomes 70000 - 65536 = 4464, and -32769 wraps to 32767. A kill count has 8 bits, so
// 300 becomes 300 - 256 = 44.
TEST(PlayerReader, StoresNumbersWithTheirWidths) {
    // Keys match in any letter case, numbers joined by "|" are added (1|2|4 is 7), and a repeated
    // key keeps its last value. "SavingThrow" sets only the last of the five throws. "PTimer 9"
    // gives a timer of type 5 with count 9. "Version" is accepted and leaves the level alone.
    // Times are seconds from the start of 1970, so 86400 falls on day 2 of the month and 60 on
    // minute 1.
    const NumberCase cases[] = {
        {"Armor 70000\n", [](const CCharacterV1& c) -> int { return c.Armor; }, 4464},
        {"Armor -32769\n", [](const CCharacterV1& c) -> int { return c.Armor; }, 32767},
        {"gold 15\n", [](const CCharacterV1& c) -> int { return c.Gold; }, 15},
        {"GOLD 1|2|4\n", [](const CCharacterV1& c) -> int { return c.Gold; }, 7},
        {"Gold 5\nGold 6\n", [](const CCharacterV1& c) -> int { return c.Gold; }, 6},
        {"Act -2147483648\n", [](const CCharacterV1& c) -> int { return c.Act; }, INT32_MIN},
        {"Killed 7 300\n",
         [](const CCharacterV1& c) -> int { return c.PlayerData.Killed[0].Count; }, 44},
        {"SavingThrow 7\n", [](const CCharacterV1& c) -> int { return c.SavingThrows[4]; }, 7},
        {"SavingThrows 1 2 3 4 5\n", [](const CCharacterV1& c) -> int { return c.SavingThrows[4]; },
         5},
        {"PTimer 9\n", [](const CCharacterV1& c) -> int { return c.PkTimer.Type; }, 5},
        {"PTimer 9\n", [](const CCharacterV1& c) -> int { return c.PkTimer.Count; }, 9},
        {"Languages 4 7\n", [](const CCharacterV1& c) -> int { return c.Languages[1]; }, 7},
        {"Version 3\n", [](const CCharacterV1& c) -> int { return c.Level; }, 0},
        {"Helled 86400 Orvath~\n",
         [](const CCharacterV1& c) -> int { return c.PlayerData.Helled.Day; }, 2},
        {"Restore_time 60\n",
         [](const CCharacterV1& c) -> int { return c.PlayerData.Restore_time.Minute; }, 1},
    };
    for (const NumberCase& c : cases) {
        MessageScope messages;
        auto ch = Load(c.lines);
        ASSERT_NE(ch, nullptr) << c.lines;
        EXPECT_EQ(c.field(*ch), c.expected) << c.lines;
        EXPECT_TRUE(theMessages.Empty()) << c.lines;
    }
}

// Every case lists all three arrays, so a line that also writes into one of the others is noticed.
struct ScanCase {
    const char* lines;
    std::vector<int> attrPerm;
    std::vector<int> attrMod;
    std::vector<int> condition;
};

// Copies an array into a vector so that EXPECT_EQ compares and prints the values and not the
// pointers. The braces hold two pointers, which makes them a range to copy, not a list of two
// elements. The count must not exceed the length of the array.
std::vector<int> Values(const int16_t* values, int count) {
    return {values, values + count};
}

// The three keys treat missing numbers differently. AttrPerm fills with 0 apart from its seventh
// value, AttrMod fills with 13, and Condition leaves what was there, so "Condition 9 -8" after 1 2
// 3 4 gives 9 -8 3 4. Scanning stops at the first thing that is not a number without raising a
// fault, so "AttrMod x 1" leaves all seven at 13. Numbers beyond the last place are ignored.
TEST(PlayerReader, ScansAttributesAndConditions) {
    const ScanCase cases[] = {
        // A seventh value of 0, missing or given, is 13; the others missing are 0.
        {"AttrPerm 12 13 14 15 16 17\n",
         {12, 13, 14, 15, 16, 17, 13},
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"AttrPerm 1 2 3 4 5 6 0\n", {1, 2, 3, 4, 5, 6, 13}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"AttrPerm 4\n", {4, 0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"AttrPerm 1 2 3 4 5 6 9 8\n", {1, 2, 3, 4, 5, 6, 9}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        // Only a seventh number of 0 becomes 13; one whose low 16 bits alone are 0 keeps them.
        {"AttrPerm 13 13 13 13 13 13 65536\n",
         {13, 13, 13, 13, 13, 13, 0},
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"AttrPerm 13 13 13 13 13 13 -65536\n",
         {13, 13, 13, 13, 13, 13, 0},
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"AttrMod 2\n", {0, 0, 0, 0, 0, 0, 0}, {2, 13, 13, 13, 13, 13, 13}, {0, 0, 0, 0}},
        // No sums here: the scan stops at the "|".
        {"AttrMod -1 1|2 3\n", {0, 0, 0, 0, 0, 0, 0}, {-1, 1, 13, 13, 13, 13, 13}, {0, 0, 0, 0}},
        {"AttrMod x 1\n", {0, 0, 0, 0, 0, 0, 0}, {13, 13, 13, 13, 13, 13, 13}, {0, 0, 0, 0}},
        {"Condition 1 2 3 4\n", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4}},
        {"Condition 1 2 3 4\nCondition 9 -8\n",
         {0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0},
         {9, -8, 3, 4}},
        {"Condition\n", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const ScanCase& c : cases) {
        auto ch = Load(c.lines);
        ASSERT_NE(ch, nullptr) << c.lines;
        EXPECT_EQ(Values(ch->AttrPerm, 7), c.attrPerm) << c.lines;
        EXPECT_EQ(Values(ch->AttrMod, 7), c.attrMod) << c.lines;
        EXPECT_EQ(Values(ch->PlayerData.Condition, 4), c.condition) << c.lines;
    }
}

TEST(PlayerReader, ReadsTextsAndLists) {
    // Guild and Clan fill the same field, so the later line wins, while the word "Guild" inside
    // the Bamfout text is not taken for a key. Site runs to the end of its line and keeps its
    // tildes and trailing spaces. Other texts run to their "~", over several lines if need be, and
    // their line ends are stored as CR LF. Skills and weapons give the number before the name,
    // which needs quotes only when it holds a space; single and double quotes both work.
    auto ch = Load(
        "Guild  Old Order~\n"
        "Clan   Lantern~\n"
        "Bamfout Guild line next~\n"
        "Site   10.0.0.7 ~odd~  host  \n"
        "Description Line one\n  line two\n~\n"
        "Skill  85 'second attack'\n"
        "skill  60 parry\n"
        "Weapon 75 \"long blades\"\n"
        "Affect 55 12 2 1 512\n"
        "AffectData 'giant strength' 24 2 1 0\n");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->PlayerData.Clan, "Lantern");
    EXPECT_EQ(ch->Site, "10.0.0.7 ~odd~  host  ");
    EXPECT_EQ(ch->Description, "Line one\r\n  line two\r\n");
    ASSERT_EQ(ch->SkillList.size(), 2u);
    EXPECT_EQ(ch->SkillList[0], (CPlayerSkill{"second attack", 85}));
    EXPECT_EQ(ch->SkillList[1], (CPlayerSkill{"parry", 60}));
    ASSERT_EQ(ch->WeaponList.size(), 1u);
    EXPECT_EQ(ch->WeaponList[0].Name, "long blades");
    ASSERT_EQ(ch->AffectList.size(), 2u);
    // The third and fourth numbers of the line change places in the record: 2 1 in the file is
    // stored as 1, 2. AffectData starts with a name in place of the first number, and that number
    // is then 0.
    EXPECT_EQ(ch->AffectList[0], (CAffectData{55, 12, 1, 2, 512, ""}));
    EXPECT_EQ(ch->AffectList[1], (CAffectData{0, 24, 1, 2, 0, "giant strength"}));

    // The same two keys the other way round, to show that order decides and not the key.
    auto later = Load("Clan Lantern~\nGUILD Old Order~\n");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->PlayerData.Clan, "Old Order");
}

TEST(PlayerReader, KeepsTwentyFiveKillsAndPassesOverTheRest) {
    std::string lines;
    for (int i = 1; i <= 25; ++i) lines += "Killed " + std::to_string(i) + " 1\n";
    // A 26th entry with no numbers in it. Parsing it would raise a fault, so the silence below
    // proves that the line is skipped unread once all 25 places are taken.
    lines += "Killed not numbers\n";
    MessageScope messages;
    auto ch = Load(lines);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->PlayerData.Killed[0].Vnum, 1);
    EXPECT_EQ(ch->PlayerData.Killed[24].Vnum, 25);
    EXPECT_TRUE(theMessages.Empty());
}

TEST(PlayerReader, UnknownCharacterKeyIsAWarning) {
    MessageScope messages;
    // The key begins with the known "SavingThrows", so this also shows that a key must match as a
    // whole. Reading goes on with the next line, and the message carries the name read so far.
    auto ch = Load("Name Brannoc~\nSavingThrowsX 1\nGold 5\n");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Gold, 5);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0], "CCharacterV1::Read: (Brannoc) no match: SavingThrowsX");
    EXPECT_EQ(g_nWarnings, 1u);
}

// Without a "#PLAYER" line the result is a character with nothing but its default values, not a
// null pointer, and nothing is reported.
TEST(PlayerReader, EmptyFileSectionGivesANewCharacter) {
    MessageScope messages;
    auto ch = LoadPlayerText("#End\n");
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(*ch == CCharacterV1());
    EXPECT_TRUE(theMessages.Empty());
}

// In the character section a bare "End" is passed over, as is the "#COMMENT" line, and only "#End"
// closes the file. Inside an object "End" closes that object, after which character lines may
// follow: Level 4 still reaches the character. Both closing words work in any letter case. Nothing
// after "#end" is read, so Level 99 has no effect.
TEST(PlayerReader, EndInTheCharacterSectionEndsNothing) {
    auto ch = LoadPlayerText(
        "* a comment before anything\n#PLAYER\nName A~\nEnd\n#COMMENT\nGold 3\n"
        "#OBJECT\nVnum 10\nEnd\nLevel 4\n#OBJECT\n* a comment\nVnum 11\nEND\n#end\n"
        "Level 99\n");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Gold, 3);
    EXPECT_EQ(ch->Level, 4);
    ASSERT_EQ(ch->ObjectList.size(), 2u);
    EXPECT_EQ(ch->ObjectList[0].Vnum, 10);
    EXPECT_EQ(ch->ObjectList[1].Vnum, 11);
}

// An ExtraDescr holds two texts, each closed by its own "~". Either may run over lines, the second
// may be empty, and the space before the second is dropped.
TEST(PlayerReader, ReadsObjects) {
    auto ch = Load(
        "#OBJECT\n"
        "Vnum 3071\n"
        "Values 8 0 0 1\n"
        "Values 6\n"
        "ExtraDescr ring jade~ Carved along the band~\n"
        "ExtraDescr scroll~ Line one\n"
        "Line two\n"
        "~\n"
        "ExtraDescr two\nlines~ rest~\n"
        "ExtraDescr empty~~\n"
        "Spell 20 'armor'\n"
        "Affect -1 -1 2 18 0\n"
        "End\n"
        "#OBJECT\n"
        "Count 3\nWearLoc 16\nWeight 0\n"
        "End\n");
    ASSERT_NE(ch, nullptr);
    ASSERT_EQ(ch->ObjectList.size(), 2u);
    const CObjData& ring = ch->ObjectList[0];
    // Count, WearLoc and Weight are not in this object's lines, so these are the defaults: 1, -1
    // and 1. The second object sets all three, and its weight of 0 must not be taken for a missing
    // one.
    EXPECT_EQ(ring.Count, 1);
    EXPECT_EQ(ring.WearLoc, -1);
    EXPECT_EQ(ring.Weight, 1);
    // The second Values line gives one number and replaces only the first place, so 8 0 0 1
    // becomes 6 0 0 1. The last two places were never given and are 0.
    EXPECT_EQ(std::vector<int>(ring.Values, ring.Values + 6), (std::vector<int>{6, 0, 0, 1, 0, 0}));
    ASSERT_EQ(ring.ExtraDescrList.size(), 4u);
    EXPECT_EQ(ring.ExtraDescrList[0], (CExtraDescData{"ring jade", "Carved along the band"}));
    EXPECT_EQ(ring.ExtraDescrList[1], (CExtraDescData{"scroll", "Line one\r\nLine two\r\n"}));
    EXPECT_EQ(ring.ExtraDescrList[2], (CExtraDescData{"two\r\nlines", "rest"}));
    EXPECT_EQ(ring.ExtraDescrList[3], (CExtraDescData{"empty", ""}));
    ASSERT_EQ(ring.SpellList.size(), 1u);
    EXPECT_EQ(ring.SpellList[0], (CPlayerSkill{"armor", 20}));
    ASSERT_EQ(ring.AffectList.size(), 1u);
    EXPECT_EQ(ring.AffectList[0], (CAffectData{-1, -1, 18, 2, 0, ""}));
    EXPECT_EQ(ch->ObjectList[1].Count, 3);
    EXPECT_EQ(ch->ObjectList[1].WearLoc, 16);
    EXPECT_EQ(ch->ObjectList[1].Weight, 0);
}

// The rest of a dropped object holds keys that the character has too, such as Name, Level and
// Room. If the reader went back to the character too early, they would overwrite it, so each tail
// checks that the character's own values survive.
TEST(PlayerReader, UnknownObjectKeyLeavesTheCharacterAlone) {
    const char* const tails[] = {
        // The rest of the object is passed over up to its "End", in any letter case.
        "Name ghost~\nLevel 99\nRoom 1\nAffect 1 2 3 4 5\nDescription gone~\nEnd\n"
        "#OBJECT\nVnum 12\nEnd\n#End\n",
        "name ghost~\nlevel 99\nend\n#OBJECT\nVnum 12\nEnd\n#End\n",
        // A text running over lines is read whole, so a line of it that begins with "End"
        // does not end the object.
        "Description An old blade.\nEnd of the story\n~\nLevel 99\nEnd\n"
        "#OBJECT\nVnum 12\nEnd\n#End\n",
        // The closing lines need no line end after the last of them.
        "Name ghost~\nLevel 99\nEnd\n#End",
    };
    for (const char* tail : tails) {
        MessageScope messages;
        auto ch = LoadPlayerText(std::string("#PLAYER\nName Brannoc~\nLevel 24\nRoom 3001\n") +
                                 "#OBJECT\nVnum 11\nMaterial wood\n" + tail);
        ASSERT_NE(ch, nullptr) << tail;
        EXPECT_EQ(ch->Name, "Brannoc") << tail;
        EXPECT_EQ(ch->Level, 24) << tail;
        EXPECT_EQ(ch->Room, 3001) << tail;
        EXPECT_TRUE(ch->AffectList.empty()) << tail;
        EXPECT_TRUE(ch->Description.empty()) << tail;
        // The object had already read Vnum 11 when the unknown key came, and even so it must not
        // be kept. The loop also holds for the last tail, where no other object follows.
        for (const CObjData& obj : ch->ObjectList) EXPECT_NE(obj.Vnum, 11) << tail;
        ASSERT_FALSE(theMessages.Empty()) << tail;
        EXPECT_EQ(theMessages.Texts()[0], "CObjData::Read: no match: Material") << tail;
        EXPECT_EQ(theMessages.Texts().size(), 1u) << tail;
        // Unlike an unknown character key, this leaves one message but does not count as a
        // warning.
        EXPECT_EQ(g_nWarnings, 0u) << tail;
    }
}

TEST(PlayerReader, FileEnds) {
    // A "#End" line without a line end after it ends the character.
    auto ch = LoadPlayerText("#PLAYER\nName A~\nGold 3\n#End");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Gold, 3);

    // Without that line the next line is missing and the file is given up, whether or not the
    // last line has its line end.
    for (const char* text : {"#PLAYER\nName A~\nGold 3\n", "#PLAYER\nName A~\nGold 3"}) {
        SCOPED_TRACE(text);
        MessageScope messages;
        EXPECT_THROW(LoadPlayerText(text), CGralmException);
        ASSERT_EQ(theMessages.Texts().size(), 1u);
        // The number is the count of lines read before the end: "#PLAYER", the name and the gold
        // make 3. A last line without a line end still counts as a line.
        EXPECT_EQ(theMessages.Texts()[0], "ReadLine (3): EOF encountered on read.");
    }
}

TEST(PlayerReader, ObjectLinesAreCountedOnTheirOwn) {
    MessageScope messages;
    // Six lines are read in all, but the message says 2, because counting starts again after
    // "#OBJECT" and only Vnum and Name follow it.
    EXPECT_THROW(LoadPlayerText("#PLAYER\nName A~\nGold 3\n#OBJECT\nVnum 1\nName x~\n"),
                 CGralmException);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0], "ReadLine (2): EOF encountered on read.");
}

TEST(PlayerReader, FieldFaultGivesUpTheFile) {
    MessageScope messages;
    EXPECT_THROW(Load("Gold many\n"), CGralmException);
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    // The message shows the character at which the number failed, here the "m" of "many". It is
    // left in theMessages as well as the exception being raised.
    EXPECT_EQ(theMessages.Texts()[0], "ParseNumber: bad format. (m)");
}

TEST(PlayerReader, MissingFileGivesNoRecord) {
    TempDir dir;
    // The second path exists but is a directory. It must be reported just like a missing file,
    // with a null result and no exception.
    for (const std::string& path : {dir / "nobody", dir.Path()}) {
        MessageScope messages;
        EXPECT_EQ(LoadV1pFile(path), nullptr);
        ASSERT_EQ(theMessages.Texts().size(), 1u);
        EXPECT_EQ(theMessages.Texts()[0], "LoadV1pFile: Can not open: " + path);
    }
}

}  // namespace
