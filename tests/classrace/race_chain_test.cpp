/*
 * Sends race records through three steps: LoadV14RaceFile reads a text file into a CRaceData,
 * ConvertRaceData adjusts it with a list of class names, and WriteV2RaceFile writes it out under
 * the race's name. Ownership passes along the chain by unique_ptr, so a test must look at a race
 * before handing it on. The helpers chain these steps inside a TempDir, and some tests enter
 * midway with a race built in memory. Warnings collect in the shared theMessages and g_nWarnings,
 * which is why each case opens its own MessageScope before it runs a step.
 */
#include "classrace/race_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gralm_exception.h"
#include "tests/support/test_files.h"

namespace {

// The input always goes to input.race, so a later call with the same directory replaces the
// earlier text.
std::unique_ptr<CRaceData> LoadText(const TempDir& dir, const std::string& text) {
    WriteFile(dir / "input.race", text);
    return LoadV14RaceFile(dir / "input.race");
}

// The default list names class bits 0 to 2 only; a test that sets a higher bit has to pass its own
// list or expect a warning.
std::unique_ptr<CRaceData> ConvertText(const TempDir& dir, const std::string& text,
                                       const NameList& classes = {"Mage", "Cleric", "Thief"}) {
    return ConvertRaceData(LoadText(dir, text), classes);
}

// The written file's bytes, or "" when nothing was written.
std::string WriteText(const TempDir& dir, std::unique_ptr<CRaceData> race) {
    // The name is copied before the move below, because race is null afterwards and the output
    // file can only be found by that name.
    const std::string name = race ? race->Name : "";
    if (!WriteV2RaceFile(dir.Path(), std::move(race))) return "";
    return ReadFile(dir / (name + ".race"));
}

// The lines of the written file that begin with the key.
std::vector<std::string> LinesOf(const std::string& file, const std::string& key) {
    // The key is a plain prefix, so it also matches longer keys that begin the same way; a
    // trailing space in the key prevents that.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        // A last line without a line feed is taken up to the end of the text; start then lands
        // past the size and the loop stops.
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(start, end - start);
        if (line.compare(0, key.size(), key) == 0) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The name is matched without regard to case, and the result replaces any ShoveDrag in the file:
// Dwarf with 9 still gives 3. Centaur, or a record with no name, gives 0 rather than keeping the
// 9.
TEST(RaceChain, ShoveDragComesFromTheRaceName) {
    struct Case {
        std::string lines;
        int16_t expected;
    };
    const Case cases[] = {
        {"Name Dwarf~\nShoveDrag 9\n", 3},    {"Name dwarf~\n", 3},     {"Name HALF-TROLL~\n", 10},
        {"Name Sea-elf~\nShoveDrag 1\n", -7}, {"Name _vampire_~\n", 0}, {"Name Gnome~\n", 2},
        {"Name Centaur~\nShoveDrag 9\n", 0},  {"ShoveDrag 9\n", 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        MessageScope messages;
        auto race = ConvertText(dir, c.lines + "End\n");
        // A null race ends the whole test here, before the next line would dereference it.
        ASSERT_TRUE(race) << c.lines;
        EXPECT_EQ(race->ShoveDrag, c.expected) << c.lines;
    }
}

// Both ends of the range count as valid. A missing line or a number outside it, such as 0, -4 or
// 21, falls back to language 1, written as common.
TEST(RaceChain, LanguageIsKeptBetweenOneAndTwenty) {
    struct Case {
        std::string line;
        std::string written;
    };
    const Case cases[] = {
        {"", "Languages   common~"},
        {"Language 0\n", "Languages   common~"},
        {"Language -4\n", "Languages   common~"},
        {"Language 21\n", "Languages   common~"},
        {"Language 99999\n", "Languages   common~"},
        {"Language 1\n", "Languages   common~"},
        {"Language 3\n", "Languages   dwarven~"},
        {"Language 20\n", "Languages   gith~"},
    };
    for (const Case& c : cases) {
        MessageScope messages;
        TempDir dir;
        std::string file = WriteText(dir, ConvertText(dir, "Name Elf~\n" + c.line + "End\n"));
        // Comparing the whole list also proves that the line is written exactly once.
        EXPECT_EQ(LinesOf(file, "Languages"), std::vector<std::string>{c.written}) << c.line;
    }
}

// Bit n stands for entry n of the list, counted from zero. 5 is bits 0 and 2, so it gives Mage and
// Warrior; with only two names, bit 2 has no entry and yields a warning instead of a name.
// 0x80000002 is bits 1 and 31, which covers the top bit of the word.
TEST(RaceChain, ClassBitsBecomeClassNamesOfTheList) {
    struct Case {
        uint32_t classes;
        NameList list;
        std::vector<std::string> restrict;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {0, {"Mage", "Thief", "Warrior"}, {}, {}},
        {5, {"Mage", "Thief", "Warrior"}, {"Mage", "Warrior"}, {}},
        {5, {"Mage", "Thief"}, {"Mage"}, {"Elf: No Class #2 in Class List."}},
        {0x80000002u,
         {},
         {},
         {"Elf: No Class #1 in Class List.", "Elf: No Class #31 in Class List."}},
    };
    for (const Case& c : cases) {
        MessageScope messages;
        TempDir dir;
        // Building the race in memory brings the bit mask to ConvertRaceData without passing
        // through the reader.
        auto race = std::make_unique<CRaceData>();
        race->Name = "Elf";
        race->Classes = c.classes;
        auto converted = ConvertRaceData(std::move(race), c.list);
        ASSERT_TRUE(converted);
        EXPECT_EQ(converted->RestrictClass, c.restrict) << c.classes;
        EXPECT_EQ(g_nWarnings, c.logged.size()) << c.classes;
        // Each warning goes to the log at once, in a block of its own, and leaves nothing pending.
        EXPECT_TRUE(theMessages.Empty());
        std::vector<std::vector<std::string>> blocks;
        for (const std::string& text : c.logged) blocks.push_back({text});
        EXPECT_EQ(LogBlocksOf(theMessages), blocks) << c.classes;
    }
}

// One search string spans all the lines, so it fixes their order and lets nothing stand between
// them.
TEST(RaceChain, RestrictClassLinesFollowTheLanguage) {
    MessageScope messages;
    TempDir dir;
    std::string file = WriteText(
        dir, ConvertText(dir, "Name Elf~\nClasses 5\nEnd\n", {"Mage", "Thief", "Warrior"}));
    EXPECT_NE(file.find("Languages   common~\nRestrictClass  Mage~\nRestrictClass  Warrior~\n"
                        "Align       0\n"),
              std::string::npos);
}

// A skill stays when its level is at most 50 and its two numbers are not both zero; "1 0"
// therefore passes. Numbers are cut to 16 unsigned bits before the filter sees them: 65537 becomes
// level 1 and is kept, while -1 becomes 65535 and is dropped.
TEST(RaceChain, SkillsFailingTheFilterAreDropped) {
    struct Case {
        std::string numbers;
        std::string written;  // "" when the skill is dropped
    };
    const Case cases[] = {
        {"0 0", ""},
        {"51 90", ""},
        {"60 0", ""},
        {"-1 5", ""},  // 65535 as a level
        {"50 1", "Skill  'x'  50 1"},
        {"0 75", "Skill  'x'  0 75"},
        {"10 -1", "Skill  'x'  10 65535"},
        {"65537 65536", "Skill  'x'  1 0"},  // the low 16 bits
    };
    for (const Case& c : cases) {
        MessageScope messages;
        TempDir dir;
        std::string file =
            WriteText(dir, ConvertText(dir, "Name Elf~\nSkill x " + c.numbers + "\nEnd\n"));
        std::vector<std::string> expected;
        if (!c.written.empty()) expected.push_back(c.written);
        EXPECT_EQ(LinesOf(file, "Skill"), expected) << c.numbers;
    }
}

// The race goes to the writer without conversion, so its fields arrive as set here. Negative
// values count as not zero, whereas ShoveDrag is written even at 0.
TEST(RaceChain, OptionalLinesAreWrittenOnlyWhenNotZero) {
    MessageScope messages;
    TempDir dir;
    auto race = std::make_unique<CRaceData>();
    race->Name = "Gith";
    race->Language = 20;
    race->HP_Regen = -1;
    race->SavingPoisonDeath = 2;
    race->SavingWand = -3;
    race->SavingParaPetri = 4;
    race->SavingBreath = 5;
    race->SavingSpellstaff = 6;
    race->WhereName = {"<held high>", "<worn on tail>"};
    std::string file = WriteText(dir, std::move(race));
    EXPECT_NE(file.find("ShoveDrag   0\n"
                        "HP_Regen    -1\n"
                        "SavingPoisonDeath 2\n"
                        "SavingWand        -3\n"
                        "SavingParaPetri   4\n"
                        "SavingBreath      5\n"
                        "SavingSpellstaff  6\n"
                        "WhereName  <held high>~\n"
                        "WhereName  <worn on tail>~\n"
                        "End\n"),
              std::string::npos)
        << file;
    EXPECT_TRUE(LinesOf(file, "Mana_Regen").empty());
    EXPECT_TRUE(LinesOf(file, "Race_Recall").empty());
}

// "|" joins bits within a word and "&" separates words, so 1|2&4|8 becomes 3&12. Trailing zero
// words are dropped but leading ones stay, since they hold the position of later words. Wide
// numbers wrap to the field's signed size: 32768 becomes -32768 in 16 bits, and -70000 + 65536
// gives -4464.
TEST(RaceChain, FlagWordsAndWideNumbers) {
    struct Case {
        std::string line;
        std::string key;
        std::string written;
    };
    const Case cases[] = {
        {"Affected 8", "Affected", "Affected    8"},
        {"Affected 1&0&0&0", "Affected", "Affected    1"},
        {"Attacks 0&0&8", "Attacks", "Attacks     0&0&8"},
        {"Defenses 1|2&4|8&0&-1", "Defenses", "Defenses    3&12&0&-1"},
        {"Resist 4294967295", "Resist", "Resist      -1"},
        {"Height 32768", "Height", "Height      -32768"},
        {"Align -70000", "Align ", "Align       -4464"},
    };
    for (const Case& c : cases) {
        MessageScope messages;
        TempDir dir;
        std::string file = WriteText(dir, ConvertText(dir, "Name Elf~\n" + c.line + "\nEnd\n"));
        EXPECT_EQ(LinesOf(file, c.key), std::vector<std::string>{c.written}) << c.line;
    }
}

TEST(RaceChain, KeysMatchOnlyInTheirOwnCase) {
    MessageScope messages;
    TempDir dir;
    // Comment lines and "Race 4" pass without a message, and text after the number of Hit is
    // ignored. Each unmatched key costs one warning and reading goes on.
    auto race = LoadText(dir,
                         "name Elf~\nMANA 3\n* a comment\n*\nRace 4\nVersion 1000\n"
                         "skill 'elven sight' 1 2\nHit 7 and the rest\nEnd\n");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->Name, "");
    EXPECT_EQ(race->Mana, 0);
    EXPECT_EQ(race->Hit, 7);
    EXPECT_TRUE(race->Skills.empty());
    EXPECT_EQ(theMessages.Texts(), (std::vector<std::string>{
                                       "CRaceData::Read: () no match: name",
                                       "CRaceData::Read: () no match: MANA",
                                       "CRaceData::Read: () no match: Version",
                                       "CRaceData::Read: () no match: skill",
                                   }));
    EXPECT_EQ(g_nWarnings, 4u);

    // With its name line unread the race has no name a file could take.
    theMessages.Clear();
    // The empty name makes the target just ".race". The messages were cleared first because the
    // next check compares the complete list.
    EXPECT_TRUE(WriteText(dir, ConvertRaceData(std::move(race), {})).empty());
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"Cannot open " + dir / ".race for writing"});
}

// A string may run over a line end, which is stored as "\r\n" even though the input has a bare
// "\n".
TEST(RaceChain, WhereNamesKeepTheirOrderAndAnEndWithoutLineEndEndsTheRecord) {
    MessageScope messages;
    TempDir dir;
    auto race = ConvertText(dir, "Name Elf~\nWhereName <first>~\nWhereName <second\nline>~\nEnd");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->WhereName, (std::vector<std::string>{"<first>", "<second\r\nline>"}));
    EXPECT_TRUE(theMessages.Empty());

    // Without its "End" the race is cut short, whether or not its last line has a line end.
    EXPECT_THROW(ConvertText(dir, "Name Elf~\nWhereName <first>~\nWhereName <second\nline>~"),
                 CGralmException);
    // The failure is both logged and thrown. The input has four lines, the second WhereName taking
    // two of them.
    EXPECT_EQ(theMessages.Texts(),
              std::vector<std::string>{"ReadLine (4): EOF encountered on read."});
}

TEST(RaceChain, SampleRacesConvert) {
    struct Case {
        std::string file;
        std::vector<std::string> restrict;
        int32_t language;
        std::size_t skillLines;
        uint32_t warnings;
    };
    const Case cases[] = {
        {"human.race", {}, 1, 1, 0},
        {"elf.race", {"Warrior"}, 2, 2, 0},
        {"dwarf.race", {"Mage"}, 3, 2, 1},  // no class #5
        {"lizardman.race", {"Cleric", "Thief"}, 1, 2, 0},
    };
    // Four names cover bits 0 to 3, so elf.race can resolve Warrior at bit 3, while bit 5 in
    // dwarf.race finds no entry.
    const NameList classes = {"Mage", "Cleric", "Thief", "Warrior"};
    for (const Case& c : cases) {
        MessageScope messages;
        TempDir dir;
        auto race =
            ConvertRaceData(LoadV14RaceFile(SourcePath("examples/races/" + c.file)), classes);
        ASSERT_TRUE(race) << c.file;
        EXPECT_EQ(race->RestrictClass, c.restrict) << c.file;
        EXPECT_EQ(race->Language, c.language) << c.file;
        // This moves the race away, so the checks on its fields have to come before it. The
        // warning count below then covers reading, conversion and writing together.
        std::string file = WriteText(dir, std::move(race));
        EXPECT_EQ(LinesOf(file, "Skill").size(), c.skillLines) << c.file;
        EXPECT_EQ(g_nWarnings, c.warnings) << c.file;
    }
}
