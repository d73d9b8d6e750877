/*
 * Checks a sorted table of skills with their slot numbers, and the loader that fills it from a
 * text file. Load writes bytes to a temporary skills.dat, runs the loader and copies the rows out
 * in table order, so tests can compare them column by column. Loading problems show up as texts in
 * theMessages, as a CGralmException, or as both; tests that look at the messages open a
 * MessageScope first.
 */
#include "skill/skill_slot_table.h"

#include <gtest/gtest.h>

#include "core/gralm_exception.h"
#include "core/messages.h"
#include "tests/support/test_files.h"

namespace {

// Parallel columns: the same index in all three vectors is the same table row.
struct Loaded {
    std::vector<std::string> names;  // in table order
    std::vector<int32_t> types;
    std::vector<int32_t> slots;
};

// Returns copies, because the table and the temporary folder end with this function. An exception
// from the loader passes through to the test.
Loaded Load(const std::string& bytes) {
    TempDir dir;
    WriteFile(dir / "skills.dat", bytes);
    CSkillSlotTable table;
    LoadSmallSkillTable(dir / "skills.dat", table);
    Loaded loaded;
    for (int i = 0; i < table.GetSize(); ++i) {
        loaded.names.push_back(table.GetEntry(i).Name);
        loaded.types.push_back(table.GetEntry(i).Type);
        loaded.slots.push_back(table.GetSlot(i));
    }
    return loaded;
}

TEST(SkillTypeFromName, ComparesCaseSensitively) {
    struct Case {
        const char* word;
        int32_t type;
    };
    // A word that matches none of the six exactly gives 0, which is an ordinary type for the table
    // and not an error.
    const Case cases[] = {{"Spell", 1}, {"Skill", 2}, {"Weapon", 3}, {"Tongue", 4},  {"Herb", 5},
                          {"Race", 6},  {"SPELL", 0}, {"spell", 0},  {"Unknown", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(SkillTypeFromName(c.word), c.type) << c.word;
}

TEST(SkillSlotTable, SortsByTypeThenNameKeepingFileOrderOfEqualKeys) {
    CSkillSlotTable table;
    table.Insert({"bash", 2, 0});
    table.Insert({"armor", 1, 1});
    table.Insert({"zap", 1, 7});
    table.Insert({"Zap", 1, 8});    // capitals sort first
    table.Insert({"armor", 1, 9});  // after the first armor
    table.Insert({"odd", 0, 3});
    std::vector<std::pair<std::string, int32_t>> order;
    for (int i = 0; i < table.GetSize(); ++i)
        order.emplace_back(table.GetEntry(i).Name, table.GetSlot(i));
    // Type 0 comes first, then type 1 by name, then type 2. The two armor rows keep their order of
    // insertion, slot 1 before slot 9.
    EXPECT_EQ(order,
              (std::vector<std::pair<std::string, int32_t>>{
                  {"odd", 3}, {"Zap", 8}, {"armor", 1}, {"armor", 9}, {"zap", 7}, {"bash", 0}}));
}

TEST(SkillSlotTable, FindSlotTakesTheFirstMatchInTableOrder) {
    CSkillSlotTable table;
    table.Insert({"shield", 2, 5});
    table.Insert({"fireball", 1, 5});
    table.Insert({"blur", 1, 5});
    table.Insert({"kick", 2, 0});
    // Three rows have slot 5. The table sorts by type before name, so blur (type 1) comes before
    // fireball (type 1) and shield (type 2), although it was inserted last.
    EXPECT_EQ(table.GetEntry(table.FindSlot(5)).Name, "blur");
    // Slot 0 is searched like any other number and finds a skill that has no real slot value.
    EXPECT_EQ(table.GetEntry(table.FindSlot(0)).Name, "kick");
    // FindSlot returns an index, or -1 without a match, so check it before passing it to GetEntry.
    EXPECT_EQ(table.FindSlot(42), -1);
    table.DeleteAll();
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.FindSlot(5), -1);
}

TEST(LoadSmallSkillTable, ReadsNameTypeAndSlotOfEverySkillSection) {
    MessageScope scope;
    // kick has no Slot line and gets 0, the herb section is left out, and SPELL in capitals gives
    // type 0, which sorts odd to the front. Nothing after "#END" is read.
    Loaded loaded = Load(
        "#VERSION 3\n* a comment\n"
        "#SKILL\nName kick~\nType Skill\nInfo 0\nEnd\n\n"
        "#HERB\nName mint~\nType Herb\nSlot 40\nEnd\n\n"
        "#SKILL\nName armor~\nType Spell\nInfo 12\nFlags 0\nSlot   1\nEnd\n\n"
        "#SKILL\nName odd~\nType SPELL\nSlot 3\nEnd\n\n"
        "#END\n#SKILL\nName never~\nType Spell\nSlot 9\nEnd\n");
    EXPECT_EQ(loaded.names, (std::vector<std::string>{"odd", "armor", "kick"}));
    EXPECT_EQ(loaded.types, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(loaded.slots, (std::vector<int32_t>{3, 1, 0}));
    EXPECT_TRUE(theMessages.Empty());
}

TEST(LoadSmallSkillTable, SectionWithoutEndRunsIntoTheNext) {
    MessageScope scope;
    // Without its End, the first section reads on into the second and takes slot 4 from there. It
    // keeps its own name, so the two sections make one row.
    Loaded loaded = Load(
        "#SKILL\nName first~\nType Spell\n"
        "#SKILL\nName second~\nType Spell\nSlot 4\nEnd\n#END\n");
    EXPECT_EQ(loaded.names, std::vector<std::string>{"first"});
    EXPECT_EQ(loaded.slots, std::vector<int32_t>{4});
}

TEST(LoadSmallSkillTable, EndFirstOrMissingFileGivesAnEmptyTable) {
    MessageScope scope;
    EXPECT_TRUE(Load("#END\n#SKILL\nName x~\nType Spell\nEnd\n").names.empty());
    CSkillSlotTable table;
    // A file that cannot be opened leaves a message but raises no exception.
    LoadSmallSkillTable("/nonexistent/skills.dat", table);
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(
        theMessages.Texts(),
        std::vector<std::string>{"LoadSmallSkillTable: Can not open: /nonexistent/skills.dat"});
}

TEST(LoadSmallSkillTable, MissingNameOrTypeEmptiesTheTableAndRaises) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    // Each row has a complete armor section before the broken one, so the size check below shows
    // that rows already loaded are dropped too.
    const Case cases[] = {
        {"#SKILL\nName armor~\nType Spell\nEnd\n#SKILL\nType Spell\n",
         "LoadSmallSkillTable: Error: 'Name' not found."},
        {"#SKILL\nName armor~\nType Spell\nEnd\n#SKILL\nName bash~\nSlot 2\n",
         "LoadSmallSkillTable: Error: 'Type' not found."},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        TempDir dir;
        WriteFile(dir / "skills.dat", c.bytes);
        CSkillSlotTable table;
        try {
            LoadSmallSkillTable(dir / "skills.dat", table);
            // Reached only if the loader returns normally; without it a missing exception would go
            // unnoticed.
            ADD_FAILURE() << "no exception for " << c.bytes;
        } catch (const CGralmException& error) {
            EXPECT_EQ(error.m_nCode, 103u);
        }
        EXPECT_EQ(table.GetSize(), 0);
        EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{c.message});
    }
}

TEST(LoadSmallSkillTable, FileEndingBeforeEndMarkRaisesFromTheFieldReader) {
    MessageScope scope;
    TempDir dir;
    // The section is complete but no "#END" follows. Running out of file gives code 100, not the
    // 103 of a missing field.
    WriteFile(dir / "skills.dat", "#SKILL\nName armor~\nType Spell\nSlot 1\nEnd\n");
    CSkillSlotTable table;
    try {
        LoadSmallSkillTable(dir / "skills.dat", table);
        ADD_FAILURE() << "no exception";
    } catch (const CGralmException& error) {
        EXPECT_EQ(error.m_nCode, 100u);
    }
}

}  // namespace
