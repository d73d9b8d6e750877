// The section loop and the section readers of both table formats.
#include <gtest/gtest.h>

#include "core/gralm_exception.h"
#include "tests/skill/skill_test_support.h"

namespace {

// Reduces the list to its Text1 values in list order, so one comparison checks both count and
// order.
std::vector<std::string> AffectTexts(const CSkillAffectList& affects) {
    std::vector<std::string> texts;
    for (const CSkillAffect& affect : affects) texts.push_back(affect.Text1);
    return texts;
}

// An end marker alone is a complete table, so the load succeeds with nothing in the list. Writing
// that empty list returns false and creates no file, which leaves the input as the directory's
// only entry.
TEST(SkillReader, EndOnlyFileGivesNoRecordAndNoOutput) {
    SkillScratch scratch;
    CSkillV14List list;
    EXPECT_TRUE(LoadV14SkillList(scratch.Input("#END\n"), list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(WriteSkillFile(4, scratch.Path(), list));
    EXPECT_EQ(ListDir(scratch.Path()), std::vector<std::string>{"input.dat"});
    EXPECT_TRUE(theMessages.Empty());
}

// The loader puts its own name and the path before a reason that holds the path again. A file that
// can't be opened gives false and a message, not the exception that a table without its end
// raises.
TEST(SkillReader, FileThatCannotBeOpenedNamesItsPathTwice) {
    SkillScratch scratch;
    const std::string missing = scratch / "nothing.dat";
    CSkillV1List old;
    EXPECT_FALSE(LoadV1SkillList(missing, old));
    CSkillV14List current;
    EXPECT_FALSE(LoadV14SkillList(scratch.Path(), current));  // a directory is no table
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{
                  "LoadV1SkillList: " + missing + ": Cannot open " + missing,
                  "LoadV14SkillList: " + scratch.Path() + ": Cannot open " + scratch.Path()}));
}

// A '*' opens a comment before, inside and between sections, also after leading blanks. A header
// may have a blank behind its '#', and skill and herb sections go into the same list in file
// order.
TEST(SkillReader, CommentsAndHeaderFormsAreAccepted) {
    SkillScratch scratch;
    CSkillV14List list;
    ASSERT_TRUE(LoadV14SkillList(scratch.Input("* before\n"
                                               "#SKILL\n"
                                               "Name a~\n"
                                               "   * inside\n"
                                               "*Flags 5\n"
                                               "End\n"
                                               "  * between\n"
                                               "# HERB\n"
                                               "Name b~\n"
                                               "End\n"
                                               "#END\n"),
                                 list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name, "a");
    // "*Flags 5" has no blank after its star and is still a comment, so Flags keeps its 0.
    EXPECT_EQ(list[0]->Flags, 0u);
    EXPECT_EQ(list[1]->Name, "b");
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_EQ(scratch.Log(), "");
}

// A line outside a section that is neither a header nor a comment ends the load, which
// still counts as read; an unknown section is reported and its first plain line ends it.
// Messages pending when a section has been read go to the log with that section's.
TEST(SkillReader, LoadEndsEarlyAtAStrayLine) {
    struct Case {
        const char* text;
        std::size_t records;
        std::vector<std::string> messages;  // "%s" stands for the path
    };
    // First case: "Name b~" stands where a header is due, so only "a" is kept. Second: a header
    // follows the unknown section at once, so reading goes on and "c" is the second record. Third:
    // "#0" counts as another unknown section, then "Vnum 3" ends the load before the skill. Last:
    // a bare '#' and the lower-case "#skill" are both unknown, as section names are matched by
    // case.
    const Case cases[] = {
        {"#SKILL\nName a~\nEnd\nName b~\n#SKILL\nName c~\nEnd\n#END\n",
         1,
         {"LoadV14SkillList: %s: # not found."}},
        {"#SKILL\nName a~\nEnd\n#MOBILES\n#SKILL\nName c~\nEnd\n#END\n",
         2,
         {"LoadV14SkillList: %s: bad section."}},
        {"#MOBILES\n#0\nVnum 3\n#SKILL\nName c~\nEnd\n#END\n",
         0,
         {"LoadV14SkillList: %s: bad section.", "LoadV14SkillList: %s: bad section.",
          "LoadV14SkillList: %s: # not found."}},
        {"#\n#skill\n#END\n",
         0,
         {"LoadV14SkillList: %s: bad section.", "LoadV14SkillList: %s: bad section."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SkillScratch scratch;
        const std::string path = scratch.Input(c.text);
        CSkillV14List list;
        // The result is true even where later sections were passed by, so a caller learns of the
        // early end from the messages alone.
        EXPECT_TRUE(LoadV14SkillList(path, list));
        EXPECT_EQ(list.size(), c.records);
        std::vector<std::string> expected;
        // The message is taken by value because replace changes it in place. The path is known
        // only after Input has made the file.
        for (std::string message : c.messages)
            expected.push_back(message.replace(message.find("%s"), 2, path));
        // Both places have to be looked at: in the second case the bad section is reported before
        // "c" is read and so is already in the log, while in the first the stray line is reported
        // after the last section.
        EXPECT_EQ(scratch.AllMessages(), expected);
    }
}

// No section is read here, so both messages are still pending in theMessages and have not gone to
// the log.
TEST(SkillReader, OldLoaderNamesItselfInItsMessages) {
    SkillScratch scratch;
    const std::string path = scratch.Input("#AREA\nplain\n");
    CSkillV1List list;
    EXPECT_TRUE(LoadV1SkillList(path, list));
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{"LoadV1SkillList: " + path + ": bad section.",
                                        "LoadV1SkillList: " + path + ": # not found."}));
}

// A missing end marker raises, unlike a stray line, which merely ends the load.
TEST(SkillReader, TableWithoutEndRaisesAndKeepsWhatWasRead) {
    struct Case {
        const char* text;
        std::size_t sections;  // those read whole before the fault
    };
    const Case cases[] = {
        {"#SKILL\nName a~\nEnd\n", 1},  // the next header is never found
        {"#SKILL\nName a~\nEnd", 1},    // the same, the last line without its line end
        // A section that the end of the file cuts before its "End" is not kept, however its
        // last line ends.
        {"#SKILL\nName a~\nEnd\n#SKILL\nName b~", 1},
        {"#SKILL\nName a~", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SkillScratch scratch;
        // Declared outside the try block, so that the records read before the exception can still
        // be checked after it.
        CSkillV1List list;
        // Written out instead of EXPECT_THROW because the exception's code is checked too.
        // ADD_FAILURE marks the path on which nothing was raised.
        try {
            LoadV1SkillList(scratch.Input(c.text), list);
            ADD_FAILURE() << "no exception";
        } catch (const CGralmException& e) {
            EXPECT_EQ(e.m_nCode, 100u);
        }
        // ASSERT stops the test on a wrong size, before list[0] is used below.
        ASSERT_EQ(list.size(), c.sections);
        if (c.sections > 0) {
            EXPECT_EQ(list[0]->Name, "a");
        }
        ASSERT_FALSE(theMessages.Empty());
        // rfind with position 0 can match only at the very start, so this is a prefix check that
        // leaves the rest of the message open.
        EXPECT_EQ(theMessages.Texts().back().rfind("ReadLine (", 0), 0u);
    }
}

// The string has no closing '~', so it runs on past its line to the end of the file. The record
// begun for it must not reach the list.
TEST(SkillReader, SectionCutInsideAStringRaises) {
    SkillScratch scratch;
    CSkillV14List list;
    EXPECT_THROW(LoadV14SkillList(scratch.Input("#SKILL\nName never ended\n"), list),
                 CGralmException);
    EXPECT_TRUE(list.empty());
}

// Unknown keys are reported with their line and passed over; the loader writes each
// section's messages to the log as soon as the section is read.
TEST(SkillReader, UnknownKeysGoToTheLogAfterTheirSection) {
    SkillScratch scratch;
    CSkillV1List list;
    ASSERT_TRUE(LoadV1SkillList(scratch.Input("#SKILL\n"
                                              "Name a~\n"
                                              "Hitdest there~\n"
                                              "Info 4\n"
                                              "Range 2\n"
                                              "NAME b~\n"
                                              "name c~\n"
                                              "Mana 7\n"
                                              "End\n"
                                              "#END\n"),
                                list));
    ASSERT_EQ(list.size(), 1u);
    // If case were ignored, the later NAME and name lines would have replaced "a".
    EXPECT_EQ(list[0]->Name, "a");
    // Mana stands behind all the unknown keys, so each of them costs no more than its own line.
    EXPECT_EQ(list[0]->Mana, 7);
    EXPECT_EQ(list[0]->Flags, 0u);
    EXPECT_TRUE(theMessages.Empty());
    const std::string log = scratch.Log();
    // Each search text runs from the indent to the CR LF, so the key must be the last thing on its
    // log line.
    for (const char* line : {"    CSkillV1::Read (3): no match: Hitdest\r\n",
                             "    CSkillV1::Read (4): no match: Info\r\n",
                             "    CSkillV1::Read (5): no match: Range\r\n",
                             "    CSkillV1::Read (6): no match: NAME\r\n",
                             "    CSkillV1::Read (7): no match: name\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // Five unknown keys leave the warning count at 0.
    EXPECT_EQ(g_nWarnings, 0u);
}

// The keys that the old reader reports land in their fields here. The Class lines must not end the
// load, whether they hold words or nothing after the key.
TEST(SkillReader, NewLoaderReadsItsOwnKeysAndReportsOthers) {
    SkillScratch scratch;
    CSkillV14List list;
    ASSERT_TRUE(LoadV14SkillList(scratch.Input("#SKILL\n"
                                               "Hitdest there~\n"
                                               "Info 4\n"
                                               "Range 2\n"
                                               "Class 0 x y\n"
                                               "Class\n"
                                               "Mnpos 3\n"
                                               "End\n"
                                               "#END\n"),
                                 list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Hitdest, "there");
    EXPECT_EQ(list[0]->Info, 4u);
    EXPECT_EQ(list[0]->Range, 2);
    // Mnpos is the seventh line of the file. The right number shows that the bare "Class" before
    // it didn't swallow the line that follows.
    EXPECT_NE(scratch.Log().find("    CSkillV14::Read (7): no match: Mnpos\r\n"),
              std::string::npos);
}

// Slots run from 0 to 7. Lines for 8 and -1 are dropped without a message, and a second line for a
// slot replaces the first, so slot 0 ends with 6 and 91 instead of 5 and 90.
TEST(SkillReader, OldClassLinesFillTheirSlotsOnly) {
    SkillScratch scratch;
    CSkillV1List list;
    ASSERT_TRUE(LoadV1SkillList(scratch.Input("#SKILL\n"
                                              "Class 0 5 90\n"
                                              "Class 7 30 60\n"
                                              "Class 8 1 1\n"
                                              "Class -1 1 1\n"
                                              "Class 0 6 91\n"
                                              "End\n"
                                              "#SKILL\n"
                                              "End\n"
                                              "#END\n"),
                                list));
    ASSERT_EQ(list.size(), 2u);
    using Row = std::array<uint16_t, 8>;
    // Slots without a line hold 51 as level and 95 as adept. The parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(list[0]->ClassLevel, (Row{6, 51, 51, 51, 51, 51, 51, 30}));
    EXPECT_EQ(list[0]->ClassAdept, (Row{91, 95, 95, 95, 95, 95, 95, 60}));
    // The second section has no Class line, so its defaults show that nothing carries over from
    // the record before.
    EXPECT_EQ(list[1]->ClassLevel, (Row{51, 51, 51, 51, 51, 51, 51, 51}));
    EXPECT_EQ(list[1]->ClassAdept, (Row{95, 95, 95, 95, 95, 95, 95, 95}));
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_EQ(scratch.Log(), "");

    // Slot 9 would be dropped, but the numbers behind it are still read, so the "x" raises. The
    // table has its "#END", which rules out a missing end as the cause.
    CSkillV1List broken;
    EXPECT_THROW(LoadV1SkillList(scratch.Input("#SKILL\nClass 9 x 1\nEnd\n#END\n"), broken),
                 CGralmException);
}

TEST(SkillReader, AffectsAreHeldLastLineFirst) {
    SkillScratch scratch;
    CSkillV14List list;
    ASSERT_TRUE(LoadV14SkillList(scratch.Input("#SKILL\n"
                                               "Affect 'one' 1 'x' 12\n"
                                               "Affect 'two' 2 'y' 0\n"
                                               "Affect three -3 \"z w\" -1\n"
                                               "End\n"
                                               "#END\n"),
                                 list));
    const CSkillAffectList& affects = list[0]->Affects;
    EXPECT_EQ(AffectTexts(affects), (std::vector<std::string>{"three", "two", "one"}));
    // The front entry is the third line of the section. Its text fields show that a bare word is
    // accepted as well as a quoted one, and that a quoted text may hold a blank.
    EXPECT_EQ(affects.front().Number, -3);
    EXPECT_EQ(affects.front().Text2, "z w");
    EXPECT_EQ(affects.front().Bits, -1);
}

// Race is known to the newer format only. Words are matched by case, and an unknown or empty word
// gives 0 without failing the load.
TEST(SkillReader, TypeWordsByFormat) {
    struct Case {
        const char* word;
        int oldType;
        int newType;
    };
    const Case cases[] = {
        {"Spell", 1, 1}, {"Skill", 2, 2}, {"Weapon", 3, 3}, {"Tongue", 4, 4},  {"Herb", 5, 5},
        {"Race", 0, 6},  {"spell", 0, 0}, {"SPELL", 0, 0},  {"Disease", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SkillScratch scratch;
        // One file serves both loaders, so a difference can come only from the format. With the
        // empty word the line ends after "Type ", and the "End" below it must not be taken as the
        // value.
        const std::string path =
            scratch.Input(std::string("#SKILL\nType ") + c.word + "\nEnd\n#END\n");
        CSkillV1List old;
        CSkillV14List current;
        ASSERT_TRUE(LoadV1SkillList(path, old));
        ASSERT_TRUE(LoadV14SkillList(path, current));
        EXPECT_EQ(old[0]->Type, c.oldType);
        EXPECT_EQ(current[0]->Type, c.newType);
    }
}

// The file gives nothing but a name, so the values checked here are the record's own: Guild starts
// at -1, not 0.
TEST(SkillReader, NewRecordsKeepTheirDefaults) {
    SkillScratch scratch;
    const std::string path = scratch.Input("#SKILL\nName bare~\nEnd\n#END\n");
    CSkillV1List old;
    CSkillV14List current;
    ASSERT_TRUE(LoadV1SkillList(path, old));
    ASSERT_TRUE(LoadV14SkillList(path, current));
    EXPECT_EQ(old[0]->Guild, -1);
    EXPECT_EQ(current[0]->Guild, -1);
    EXPECT_EQ(old[0]->Minlevel, 0);
    EXPECT_TRUE(current[0]->Affects.empty());
}

// Slot keeps 16 bits: 70000 - 65536 = 4464. Saves keeps 8 bits: 300 - 256 = 44. An oversized
// number is cut down silently and the load still succeeds.
TEST(SkillReader, NumbersKeepTheLowBitsOfTheirField) {
    SkillScratch scratch;
    CSkillV14List list;
    ASSERT_TRUE(LoadV14SkillList(scratch.Input("#SKILL\n"
                                               "Slot 70000\n"
                                               "Saves 300\n"
                                               "Mana 1|2|4\n"
                                               "Mana 9\n"
                                               "Value -1\n"
                                               "Code do_it now\n"
                                               "End\n"
                                               "#END\n"),
                                 list));
    EXPECT_EQ(list[0]->Slot, 4464);
    EXPECT_EQ(list[0]->Saves, 44);
    EXPECT_EQ(list[0]->Mana, 9);  // the last of a key given twice
    // Value is unsigned, so -1 sets all of its 32 bits.
    EXPECT_EQ(list[0]->Value, 0xFFFFFFFFu);
    // Code takes a single word, so the text ends at the first blank and "now" is left out.
    EXPECT_EQ(list[0]->Code, "do_it");
}

}  // namespace
