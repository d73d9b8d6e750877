/*
 * Takes class files through loading, conversion and writing, and checks the record's fields, the
 * written text and the messages. Many tests put a short text into a temporary folder, load it with
 * LoadText and look at the record or its converted form. Messages and the warning count are
 * globals, so a test that checks them opens a MessageScope first.
 */
#include "classrace/class_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/gralm_exception.h"
#include "core/output_file.h"
#include "tests/support/test_files.h"

namespace {

// Each call overwrites the same input.class, so a test can load several texts in turn from one
// folder.
std::unique_ptr<CClassDataV2> LoadText(const TempDir& dir, const std::string& text) {
    WriteFile(dir / "input.class", text);
    return LoadV14ClassFile(dir / "input.class");
}

// An empty title takes three lines: the key, then two strings that hold nothing but their closing
// tilde. The writer puts out all 66 pairs, filled or not, so the expected text needs 66 of these.
std::string EmptyTitles(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Title\n~\n~\n";
    return text;
}

}  // namespace

// A class without a name has no file to go to: a hidden ".class" would be replaced by the next.
TEST(ClassChain, FileWithOnlyEndGivesAnEmptyClassThatNoFileCanTake) {
    MessageScope messages;
    TempDir dir;
    const std::string expected =
        "Version     1000           Kestrune V2\n\n"
        "Name        ~\n"
        "Attrprime   0\nWeapon      0\nGuild       0\nSkilladept  0\nThac0       0\n"
        "Thac32      0\nHpmin       0\nHpmax       0\nMana        0\nExpbase     0\n"
        "ShoveDrag   0\n" +
        EmptyTitles(66) + "End\n";
    auto converted = ConvertClassData(LoadText(dir, "End\n"), NameList{});
    ASSERT_TRUE(converted);
    {
        // Writing through OutputFile directly supplies the file name "written", which lets the
        // text of a nameless class be checked even though WriteV2ClassFile refuses it.
        OutputFile out;
        ASSERT_TRUE(out.Open(dir.Path(), "written", ".class"));
        converted->Write(out);
        ASSERT_TRUE(out.Commit());
    }
    EXPECT_EQ(ReadFile(dir / "written.class"), expected);
    // This call takes the record by move, so it has to come after the direct write above.
    EXPECT_FALSE(WriteV2ClassFile(dir.Path(), std::move(converted)));
    EXPECT_EQ(theMessages.Texts().back(), "Cannot open " + dir / ".class for writing");
    EXPECT_EQ(ListDir(dir.Path()), (std::vector<std::string>{"input.class", "written.class"}));
}

TEST(ClassChain, ShoveDragDefaultsByNameWhenTheFileSetsNone) {
    struct Case {
        std::string lines;
        int32_t expected;
    };
    // A value other than 0 in the file is kept, even a negative one; otherwise the name picks the
    // default. Warrior with 5 stays at 5, while Warrior without a value gets 70. A name with no
    // default, such as Bard, ends at 0.
    const Case cases[] = {
        {"Name Warrior~\n", 70},
        {"Name WARRIOR~\n", 70},
        {"Name theif~\n", 30},
        {"Name Thief~\n", 0},  // the table spells it "theif"
        {"Name augurer~\n", 15},
        {"Name Paladin~\n", 50},
        {"Name Warrior~\nShoveDrag 5\n", 5},
        {"Name Warrior~\nShoveDrag 0\n", 70},  // 0 counts as not given
        {"Name Warrior~\nShoveDrag -4\n", -4},
        {"Name Bard~\n", 0},
        {"Name warrior ~\n", 0},  // the trailing blank is part of the name
    };
    TempDir dir;
    for (const Case& c : cases) {
        MessageScope messages;
        auto converted = ConvertClassData(LoadText(dir, c.lines + "End\n"), {});
        ASSERT_TRUE(converted) << c.lines;
        EXPECT_EQ(converted->ShoveDrag, c.expected) << c.lines;
    }
}

TEST(ClassChain, KeysMatchInAnyCaseAndTheLastValueWins) {
    MessageScope messages;
    TempDir dir;
    // The closing "end" is in lower case as well: if it were not recognised, the reader would run
    // into the end of the file and throw.
    auto record = LoadText(dir,
                           "name First~\nNAME Second~\nAttrprime 4\nATTRPRIME 5\n"
                           "thac0 7\nHPMIN 2\nhpmax 3\nexpbase 9\nSKILLADEPT 80\n"
                           "Class 12\nsKiLl kick 1 2\nend\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "Second");
    EXPECT_EQ(record->AttrPrime, 5);
    EXPECT_EQ(record->Thac0, 7);
    EXPECT_EQ(record->HpMin, 2);
    EXPECT_EQ(record->HpMax, 3);
    EXPECT_EQ(record->ExpBase, 9);
    EXPECT_EQ(record->Skilladept, 80);
    ASSERT_EQ(record->Skills.size(), 1u);
    EXPECT_EQ(record->Skills[0].Name, "kick");
    // No field is checked for the "Class 12" line, but an unknown key would have left a warning
    // here, so this shows that the key is accepted.
    EXPECT_TRUE(theMessages.Empty());
}

TEST(ClassChain, UnknownKeysAreWarnedAboutAndPassedOver) {
    MessageScope messages;
    TempDir dir;
    // "Skill" and "Skilladept" are whole words: neither matches a prefix of the other.
    auto record = LoadText(dir,
                           "Version 3\nName Cleric~\nSkills bless 1 2\nSkillade 5\n"
                           "** a comment\n*another\nMana 2 trailing words are ignored\nEnd\n");
    ASSERT_TRUE(record);
    // The parentheses hold the name read so far. Version comes before the Name line, so its
    // message has them empty. The lines that start with an asterisk give no message.
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{"CClassDataV2::Read: () no match: Version",
                                        "CClassDataV2::Read: (Cleric) no match: Skills",
                                        "CClassDataV2::Read: (Cleric) no match: Skillade"}));
    EXPECT_EQ(g_nWarnings, 3u);
    EXPECT_EQ(record->Mana, 2);
    EXPECT_TRUE(record->Skills.empty());
}

TEST(ClassChain, A67thTitleIsRefusedAndItsLinesReadAsKeys) {
    MessageScope messages;
    TempDir dir;
    std::string text = "Name Bard~\n";
    // The slots run from 0 to 65, so the title with i = 66 is one too many. Only its "Title" line
    // is used up; the two strings after it are then read as key lines, and both start with the
    // unmatched word "the".
    for (int i = 0; i < 67; ++i)
        text += "Title\nthe Singer " + std::to_string(i) + "~\nthe Songstress~\n";
    text += "Title ignored rest\nMana 4\nweapon 2\nEnd\n";
    auto record = LoadText(dir, text);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Titles[0].First, "the Singer 0");
    EXPECT_EQ(record->Titles[65].First, "the Singer 65");
    EXPECT_EQ(record->Titles[65].Second, "the Songstress");
    // The 68th title's lines happen to be keys.
    EXPECT_EQ(record->Mana, 4);
    EXPECT_EQ(record->Weapon, 2);
    EXPECT_EQ(
        theMessages.Texts(),
        (std::vector<std::string>{
            "CClassDataV2::Read: Too many titles", "CClassDataV2::Read: (Bard) no match: the",
            "CClassDataV2::Read: (Bard) no match: the", "CClassDataV2::Read: Too many titles"}));
    // Two refused titles and two unmatched keys each count as one warning.
    EXPECT_EQ(g_nWarnings, 4u);
}

TEST(ClassChain, ThreeTitlesFillThreePairsInFileOrder) {
    MessageScope messages;
    TempDir dir;
    // A lone tilde is an empty string, not a missing one: the third title therefore keeps F as its
    // second string instead of moving it up to the first.
    auto record = LoadText(dir, "Title\nA~\nB~\nTitle\n\n  C~\n~\nTitle\n~\nF~\nEnd\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Titles[0].First, "A");
    EXPECT_EQ(record->Titles[0].Second, "B");
    EXPECT_EQ(record->Titles[1].First, "C");  // empty lines before a title are passed over
    EXPECT_EQ(record->Titles[1].Second, "");
    EXPECT_EQ(record->Titles[2].First, "");
    EXPECT_EQ(record->Titles[2].Second, "F");
    EXPECT_EQ(record->Titles[3].First, "");
}

TEST(ClassChain, OnlyAnEndLineEndsTheRecordWithoutItsLineEnd) {
    MessageScope messages;
    TempDir dir;
    auto record = LoadText(dir, "Name Druid~\nMana 3\nEnd");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "Druid");
    EXPECT_EQ(record->Mana, 3);
    EXPECT_TRUE(theMessages.Empty());

    // Any other last line leaves the class cut short, as a last line end would.
    EXPECT_THROW(LoadText(dir, "Name Druid~\nMana 3"), CGralmException);
    // The first load left no message, as checked above, so this one comes from the load that
    // threw.
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"ReadLine (2): EOF encountered on read."});
}

TEST(ClassChain, ConversionMovesSkillsInOrderAndCopiesEveryField) {
    // The record is built by hand with values in the last title slot and in three skills, so a
    // conversion that stopped short or changed the order would show.
    auto record = std::make_unique<CClassDataV2>();
    record->Name = "Ranger";
    record->HpMax = 12;
    record->Titles[65].Second = "the Last";
    record->Skills = {{"track", 1, 2}, {"kick", 3, 4}, {"dodge", 5, 6}};
    auto converted = ConvertClassData(std::move(record), {"Mage"});
    ASSERT_TRUE(converted);
    // The record never sets ShoveDrag, so 60 is the default picked by the name Ranger.
    EXPECT_EQ(converted->ShoveDrag, 60);
    EXPECT_EQ(converted->HpMax, 12);
    EXPECT_EQ(converted->Titles[65].Second, "the Last");
    ASSERT_EQ(converted->Skills.size(), 3u);
    EXPECT_EQ(converted->Skills[0].Name, "track");
    EXPECT_EQ(converted->Skills[2].Name, "dodge");
    EXPECT_EQ(converted->Skills[2].Value2, 6);
}

TEST(ClassChain, AMissingOutputDirectoryWritesNothing) {
    MessageScope messages;
    TempDir dir;
    auto record = std::make_unique<CClassDataV2>();
    record->Name = "Mage";
    // The writer does not create the folder; it reports the full path it could not open and
    // returns nothing.
    EXPECT_FALSE(WriteV2ClassFile(dir / "absent", std::move(record)));
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"Cannot open " + dir / "absent" +
                                                            "/Mage.class for writing"});
    // The failed open is reported as a message but does not count as a warning.
    EXPECT_EQ(g_nWarnings, 0u);
}

TEST(ClassChain, SampleClassesConvertWithoutWarnings) {
    struct Case {
        std::string file;
        std::string name;
        int32_t shoveDrag;
    };
    const Case cases[] = {{"mage.class", "Mage", 15},
                          {"cleric.class", "Cleric", 40},
                          {"thief.class", "Thief", 0},
                          {"warrior.class", "Warrior", 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageScope messages;
        TempDir dir;
        auto converted =
            ConvertClassData(LoadV14ClassFile(SourcePath("examples/classes/" + c.file)), {});
        ASSERT_TRUE(converted);
        EXPECT_EQ(std::string_view(converted->Name), c.name);
        EXPECT_EQ(converted->ShoveDrag, c.shoveDrag);
        // The write takes the record by move, so the name and ShoveDrag are checked before it.
        EXPECT_TRUE(WriteV2ClassFile(dir.Path(), std::move(converted)));
        // The output is named after the record's Name and not after the input file: mage.class
        // gives Mage.class.
        EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{c.name + ".class"});
        EXPECT_EQ(ReadFile(dir / (c.name + ".class")),
                  ReadFile(SourcePath("tests/golden/classrace/sample/" + c.name + ".class")));
        EXPECT_EQ(theMessages.Texts(),
                  (std::vector<std::string>{"Class File Created:", dir / (c.name + ".class")}));
        EXPECT_EQ(g_nWarnings, 0u);
    }
}
