/*
 * Turns small area texts into CAreaDataV2 records and checks the values, the messages and the
 * exception codes that come out. String helpers build one mobile, object or room, and LoadText
 * writes the assembled text to a temporary file and runs the whole loader on it. One test also
 * hands the same section text straight to its section reader, because the loader turns a section's
 * exception into a null result and the code is lost on the way. Many expected messages contain
 * line numbers, so adding or removing a line in a helper shifts the numbers in the case tables.
 */
#include "area/area_reader.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "tests/support/test_files.h"

namespace {

using Messages = std::vector<std::string>;

// Loads the text as an area file called "test.are"; `path` receives the file's path.
std::unique_ptr<CAreaDataV2> LoadText(const TempDir& dir, const std::string& text,
                                      std::string* path = nullptr) {
    // The file name is fixed, so a second call with the same folder replaces the earlier text. The
    // path is handed out before the load, so the caller has it even when the loader returns null.
    const std::string file = dir / "test.are";
    WriteFile(file, text);
    if (path) *path = file;
    return LoadV14AreaFile(file);
}

const std::string kHeader = "#AREA Test~\n#VERSION 0\n";

// One simple mobile with the given act line, vnum 1.
std::string SimpleMobile(const std::string& actLine, const std::string& levelLine) {
    return "#1\nkw~\nshort~\nlong~\n~\n" + actLine + "\n" + levelLine + "\n0 0\n8 8 0\n";
}

// The act line ends in C, which makes the reader expect four more lines after the one with the
// positions: seven attributes, five saving throws, the race line and a line of eight numbers. Only
// the race line varies, so that a test can cut it short.
std::string ComplexMobile(const std::string& raceLine) {
    return "#1\nkw~\nshort~\nlong~\n~\n0 0 0 C\n1 2 3 1d1+1 1d1+1\n0 0\n8 8 0\n"
           "1 2 3 4 5 6 7\n1 2 3 4 5\n" +
           raceLine + "\n1 2 3 4 5 6 0 0\n";
}

std::string Object(int itemType) {
    return "#2\nkw~\nshort~\nlong~\n~\n" + std::to_string(itemType) + " 0 0 0\n1 2 3 4 5 6\n1 1\n";
}

std::string Room(const std::string& numberLine) {
    return "#3\nname~\ndesc~\n" + numberLine + "\n";
}

}  // namespace

// The defaults matter beyond this test: the area writer's tests expect 0 65 for both ranges,
// "unknown" as author and 13 for attributes nobody set.
TEST(AreaRecords, NewRecordsCarryTheirDefaults) {
    CAreaDataV2 area("Name", 1);
    EXPECT_EQ(area.Name, "Name");
    EXPECT_EQ(area.Version, 1);
    EXPECT_EQ(area.Author, "unknown");
    EXPECT_EQ(area.Range1Low, 0);
    EXPECT_EQ(area.Range1High, 65);
    EXPECT_EQ(area.Range2Low, 0);
    EXPECT_EQ(area.Range2High, 65);
    EXPECT_EQ(area.Flags, 0);
    EXPECT_EQ(area.ResetFrequency, 0);
    EXPECT_EQ(area.Economy1, 0);
    EXPECT_TRUE(area.ResetMessage.empty());
    EXPECT_TRUE(area.Mobiles.empty() && area.Rooms.empty() && area.Resets.empty());

    CMobileData mobile(7);
    EXPECT_EQ(mobile.Vnum, 7);
    EXPECT_FALSE(mobile.Complex);
    EXPECT_EQ(mobile.Class, 3);
    EXPECT_EQ(mobile.Race, 0);
    for (int16_t attribute : {mobile.Strength, mobile.Intelligence, mobile.Wisdom, mobile.Dexterity,
                              mobile.Constitution, mobile.Charisma, mobile.Luck})
        EXPECT_EQ(attribute, 13);
    EXPECT_EQ(mobile.AttackFlags, CBitVector());
}

// Faults end the file: the section's own message, then the two closing lines. The same section
// text read by its reader alone raises the section's code.
TEST(AreaReader, FaultsGiveUpTheFileWithTheirMessageAndCode) {
    using SectionReader = std::function<void(CAreaDataV2&, TextReader&, uint32_t&)>;
    // LoadRooms is a member of CAreaDataV2, so a lambda gives it the signature the free readers
    // have. A section name used in the cases below needs an entry here, because at() throws for a
    // name it does not find.
    const std::map<std::string, SectionReader> readers{
        {"MOBILES", LoadMobiles},
        {"OBJECTS", LoadObjects},
        {"ROOMS", [](CAreaDataV2& a, TextReader& f, uint32_t& n) { a.LoadRooms(f, n); }},
        {"RESETS", LoadResets},
        {"SPECIALS", LoadSpecials},
    };
    struct Case {
        const char* section;
        std::string body;
        std::string message;
        uint32_t code;
        int line;  // of the whole file, whose section body starts on line 4
    };
    const std::string bodyProgram = ">greet_prog 100~\nsay hi\n~\n";
    const std::vector<Case> cases{
        {"MOBILES", "1\n", "LoadMobiles: # character not found.", 111, 4},
        {"MOBILES", SimpleMobile("0 0 0  S", "1 1 1 1d1+1 1d1+1"),
         "LoadMobiles: vnum 1: letter ' ' not S or C.", 111, 9},
        // A line that ends at the alignment has no letter; the message ends where it would.
        {"MOBILES", SimpleMobile("0 0 0", "1 1 1 1d1+1 1d1+1"), "LoadMobiles: vnum 1: letter '",
         111, 9},
        {"MOBILES", SimpleMobile("0 0 0 X", "1 1 1 1d1+1 1d1+1"),
         "LoadMobiles: vnum 1: letter 'X' not S or C.", 111, 9},
        {"MOBILES", SimpleMobile("0 0 0 S", "1 1 1 1d1") + "#0\n", "ParseNumber: bad format. (",
         100, 10},
        {"MOBILES", SimpleMobile("0 0 0 S", "1 1 1 1d1+1 1d1+1") + ">in_file_prog x~\n~\n|\n",
         "Error: Mobile 1. Vantrel does not handle file Mob Progs.", 115, 13},
        {"MOBILES", SimpleMobile("0 0 0 S", "1 1 1 1d1+1 1d1+1") + ">Greet_prog x~\n~\n|\n",
         "LoadMobiles: vnum 1 MUDPROG type.", 115, 13},
        {"MOBILES", SimpleMobile("0 0 0 S", "1 1 1 1d1+1 1d1+1") + bodyProgram + "#0\n",
         "LoadMobiles: vnum 1 bad MUDPROG.", 115, 16},
        {"OBJECTS", "2\n", "LoadObjects (Test): # character not found.", 112, 4},
        {"OBJECTS", Object(1) + "Q\n", "LoadObjects (Test): # character not found.", 112, 12},
        {"OBJECTS", Object(1) + ">in_file_prog x~\n~\n|\n",
         "Error: Object 2. Vantrel does not handle file Object Progs.", 116, 12},
        {"OBJECTS", Object(1) + ">wear_prog x~\n~\nS\n", "LoadObjects: vnum 2 bad OBJPROG.", 116,
         14},
        {"OBJECTS", Object(1) + ">nope_prog x~\n~\n|\n", "LoadObjects: vnum 2 OBJPROG type.", 116,
         12},
        {"ROOMS", "3\n", "CAreaDataV2::LoadRooms: # character not found.", 113, 4},
        {"ROOMS", Room("0 0 0 0 0 0") + "D11\n", "Error: Room 3 has bad door number 11.", 113, 8},
        {"ROOMS", Room("0 0 0 0 0 0") + "D-1\n", "Error: Room 3 has bad door number -1.", 113, 8},
        {"ROOMS", Room("0 0 0 0 0 0") + "X\n", "Error: Room 3 has flag 'X' not 'DES'.", 113, 8},
        {"ROOMS", Room("0 0 0 0 0 0") + ">in_file_prog x~\n~\n|\n",
         "Error: Room 3 Vantrel does not handle file Room Progs.", 117, 8},
        {"ROOMS", Room("0 0 0 0 0 0") + ">rand_Prog x~\n~\n|\n", "Error: Room 3 ROOMPROG type.",
         117, 8},
        {"ROOMS", Room("0 0 0 0 0 0") + bodyProgram + "S\n", "Error: Room 3 bad ROOMPROG.", 117,
         11},
        // The counter counts reset lines, not comments; numbers come before the letter.
        {"RESETS", "* one\nM 0 1 1 3\n* two\nX 0 1 1 3\n", "Resets: Test (2) bad command 'X'.", 117,
         7},
        {"RESETS", "X\n", "ParseNumber: bad format. (", 100, 4},
        {"RESETS", "M 0 1 1\n", "ParseNumber: bad format. (", 100, 4},
        // A line that a NUL empties has no letter and no numbers, whatever follows the NUL.
        {"RESETS", std::string("\0 0 1 1 3\n", 10), "ParseNumber: bad format. (", 100, 4},
        {"SPECIALS", "* a\nQ 1 spec_x\n", "LoadSpecials: letter 'Q' not *MS.", 114, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + ": " + c.message);
        // Made anew for every case, because the complete message list is compared and a text left
        // from the case before would break the match.
        MessageScope scope;
        TempDir dir;
        const std::string file = kHeader + "#" + c.section + "\n" + c.body;
        EXPECT_EQ(LoadText(dir, file), nullptr);
        // The section's own message comes first, then two from the loader: the area name and the
        // line reached when reading stopped.
        EXPECT_EQ(theMessages.Texts(), (Messages{c.message, "Unable to load Area file Test",
                                                 "Error at line #" + std::to_string(c.line)}));

        // The second run must be judged by its own messages, so those of the whole-file run are
        // dropped first.
        theMessages.Clear();
        TextReader section;
        section.OpenBytes(c.body);
        // The name has to equal the one in kHeader, because the object and reset messages quote
        // it, as in "LoadObjects (Test)".
        CAreaDataV2 area("Test", 0);
        uint32_t lineCount = 0;
        try {
            readers.at(c.section)(area, section, lineCount);
            ADD_FAILURE() << "no fault raised";
        } catch (const CGralmException& e) {
            EXPECT_EQ(e.m_nCode, c.code);
        }
        EXPECT_EQ(theMessages.Texts(), Messages{c.message});
        // A fault is announced as a message and an exception but does not raise the warning count.
        EXPECT_EQ(g_nWarnings, 0u);
    }
}

TEST(AreaReader, HeaderAndDispatcher) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        Messages messages;  // "@" stands for the file's path
    };
    const std::vector<Case> cases{
        {"no version line", "#AREA Test~\n#$\n", true, {"@: No Version Found, Assuming Ver 0."}},
        // The line read while looking for "#VERSION" is read and counted once more.
        {"bad section after no version",
         "#AREA Test~\n#BOGUS\n",
         false,
         {"@: No Version Found, Assuming Ver 0.", "Bad section name: BOGUS.",
          "Unable to load Area file Test", "Error at line #2"}},
        {"version 1", "#AREA Test~\n#VERSION 1\n#$\n", true, {}},
        {"negative version", "#AREA Test~\n#VERSION -3\n#$\n", true, {}},
        {"version 2", "#AREA Test~\n#VERSION 2\n#$\n", false, {"@: Not A Gralm V1.4 Area."}},
        {"no area line", "#AREAS Test~\n#VERSION 1\n#$\n", false, {"@: No Area name Found."}},
        {"section names are case-sensitive",
         kHeader + "#mobiles\n#0\n#$\n",
         false,
         {"Bad section name: mobiles.", "Unable to load Area file Test", "Error at line #3"}},
        {"line without #",
         kHeader + "AUTHOR x~\n#$\n",
         false,
         {"CAreaDataV2::Load: # character not found.", "Unable to load Area file Test",
          "Error at line #3"}},
        {"no #$ line",
         kHeader + "#AUTHOR x~\n\n",
         false,
         {"ReadLine (4): EOF encountered on read.", "Unable to load Area file Test",
          "Error at line #4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScope scope;
        TempDir dir;
        std::string path;
        std::unique_ptr<CAreaDataV2> area = LoadText(dir, c.text, &path);
        EXPECT_EQ(area != nullptr, c.loads);
        Messages expected;
        // Taken by value because the "@" is replaced in place and the table is const.
        for (std::string m : c.messages) {
            if (m[0] == '@') m.replace(0, 1, path);
            expected.push_back(m);
        }
        EXPECT_EQ(theMessages.Texts(), expected);
    }

    MessageScope scope;
    TempDir dir;
    // Versions below zero are not corrected: the number is kept as read.
    EXPECT_EQ(LoadText(dir, "#AREA Test~\n#VERSION -3\n#$\n")->Version, -3);
    EXPECT_EQ(LoadV14AreaFile(dir / "missing.are"), nullptr);
    // The / binds tighter than the +, so the path is joined first and then appended to the text.
    EXPECT_EQ(theMessages.Texts().back(), "LoadV14AreaFile: Can not open: " + dir / "missing.are");
    // A header cut short is raised to the caller.
    EXPECT_THROW(LoadText(dir, "#AREA Test~\n"), CGralmException);
}

TEST(AreaReader, SmallSections) {
    MessageScope scope;
    TempDir dir;
    // FLAGS has no second number, so the reset frequency is 0. RANGES has two lines and the later
    // one wins whole: its missing second pair becomes 0 0, neither 3 4 from the line before nor
    // the default 0 65. A repeated AUTHOR also replaces the first. In ECONOMY, "1|2" is one number
    // with its parts or-ed to 3, and the text after the second number is ignored.
    auto area = LoadText(dir, kHeader +
                                  "#FLAGS\n6\n"
                                  "#RANGES\n1 2 3 4\n5 6\n$\n"
                                  "#CLIMATE 1 2 3\n"
                                  "#AUTHOR first~\n#AUTHOR second~\n"
                                  "#ECONOMY 1|2 -7 rest\n"
                                  "#$\n");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Flags, 6);
    EXPECT_EQ(area->ResetFrequency, 0);
    EXPECT_EQ(area->Range1Low, 5);
    EXPECT_EQ(area->Range1High, 6);
    EXPECT_EQ(area->Range2Low, 0);
    EXPECT_EQ(area->Range2High, 0);
    // The rest of the line is kept unparsed, with the blank that follows the section name.
    EXPECT_EQ(area->Climate, " 1 2 3");
    EXPECT_EQ(area->Author, "second");
    EXPECT_EQ(area->Economy1, 3);
    EXPECT_EQ(area->Economy2, -7);

    area = LoadText(dir, kHeader + "#CLIMATE\n#$\n");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Climate, "");
    EXPECT_TRUE(theMessages.Empty());
}

TEST(AreaReader, MobileLines) {
    MessageScope scope;
    TempDir dir;
    // The kind letter directly after the digits; "-" in place of "+" reads as a plus.
    auto area =
        LoadText(dir, kHeader + "#MOBILES\n" + SimpleMobile("0 0 -350S", "5 2 1 1d8+10 2d4-2") +
                          ComplexMobile("3 1") + "#0\n#$\n");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Mobiles.size(), 2u);
    const CMobileData& simple = area->Mobiles.front();
    EXPECT_FALSE(simple.Complex);
    EXPECT_EQ(simple.Alignment, -350);
    EXPECT_EQ(simple.HitDiceCount, 1);
    EXPECT_EQ(simple.HitDiceSize, 8);
    EXPECT_EQ(simple.HitDiceBonus, 10);
    EXPECT_EQ(simple.DamageDiceCount, 2);
    EXPECT_EQ(simple.DamageDiceSize, 4);
    EXPECT_EQ(simple.DamageDiceBonus, 2);

    // Both records carry vnum 1 and both are kept, in file order. The race line "3 1" stops after
    // the class, and the numbers that are not there read as 0 instead of raising a fault.
    const CMobileData& complex = area->Mobiles.back();
    EXPECT_TRUE(complex.Complex);
    EXPECT_EQ(complex.Race, 3);
    EXPECT_EQ(complex.Class, 1);
    EXPECT_EQ(complex.Height, 0);
    EXPECT_EQ(complex.Weight, 0);
    EXPECT_EQ(complex.SpeaksAsRead, 0);
    EXPECT_EQ(complex.SpeakingAsRead, 0);
    EXPECT_EQ(complex.NumberOfAttacks, 0);
    EXPECT_EQ(area->FirstMobileVnum, 1);
    EXPECT_EQ(area->HighestMobileVnum, 1);
}

TEST(AreaReader, SpellLineOnlyInVersionOneSpellItems) {
    MessageScope scope;
    TempDir dir;
    // Version 0: the line after the weight line is already the next object's.
    auto area = LoadText(dir, kHeader + "#OBJECTS\n" + Object(10) + "#0\n#$\n");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Objects.front().SpellNames, "");

    // In version 1 an object of type 10 has a line of spells after its weight line. Leading blanks
    // are dropped, while the trailing blank and the "~" stay, so the line is not read as a "~"
    // string. The type 1 object after it has no such line, and its values show that reading
    // resumed at the right place.
    area = LoadText(dir, "#AREA Test~\n#VERSION 1\n#OBJECTS\n" + Object(10) +
                             "   'word of recall' 77 ~x \n" + Object(1) + "#0\n#$\n");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Objects.size(), 2u);
    EXPECT_EQ(area->Objects.front().SpellNames, "'word of recall' 77 ~x ");
    EXPECT_EQ(area->Objects.back().SpellNames, "");
    EXPECT_EQ(area->Objects.back().Value5, 6);
}

TEST(AreaReader, RoomParts) {
    MessageScope scope;
    TempDir dir;
    // Sector 14 only draws a warning, and the value is still stored. 10 is a valid door number,
    // though 11 is refused in the fault cases. The first exit has three numbers, so its distance
    // is 0; the second takes the fourth number, 4, and ignores the fifth. The "M" line is passed
    // over.
    auto area = LoadText(dir, kHeader + "#ROOMS\n" + Room("0 1 14 2 3") +
                                  "D10\n~\n~\n1 2 3\n"
                                  "D1\n~\n~\n1 2 3 4 5\n"
                                  "M anything\nS\n#0\n#$\n");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(theMessages.Texts(), Messages{"Warning: Room 3 has bad sector_type 14 at line 7"});
    // The text begins with "Warning:", yet this message does not raise the warning counter.
    EXPECT_EQ(g_nWarnings, 0u);
    const CRoomData& room = area->Rooms.front();
    EXPECT_EQ(room.RoomFlags, 1);
    EXPECT_EQ(room.SectorType, 14);
    EXPECT_EQ(room.TeleportDelay, 2);
    EXPECT_EQ(room.TeleportVnum, 3);
    EXPECT_EQ(room.Tunnel, 0);
    ASSERT_EQ(room.Exits.size(), 2u);
    EXPECT_EQ(room.Exits[0].Direction, 10);
    EXPECT_EQ(room.Exits[0].DestinationVnum, 3);
    EXPECT_EQ(room.Exits[0].Distance, 0);
    EXPECT_EQ(room.Exits[1].Distance, 4);
}

TEST(AreaReader, ResetShopAndSpecialLines) {
    MessageScope scope;
    TempDir dir;
    // G and R take three numbers, so their fourth is not stored and Argument3 stays 0; an M line
    // with only three is a fault. The lone S ends the resets, and an S followed by text ends the
    // specials. After the last repair number one blank is dropped and the rest is the comment, so
    // two blanks and ";x" leave " ;x".
    auto area = LoadText(dir, kHeader +
                                  "#RESETS\nG 1 2 3 4\nR 0 5 6 7\nS\n"
                                  "#SHOPS\n7 1 2 3 4 5 6 7 8 9\n0\n"
                                  "#REPAIRS\n8 1 2 3 4 5 6 7  ;x\n0\n"
                                  "#SPECIALS\nM 7 spec_a\nS more text\n"
                                  "#$\n");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Resets.size(), 2u);
    const CResetData& give = area->Resets.front();
    EXPECT_EQ(give.Command, 'G');
    EXPECT_EQ(give.Extra, 1);
    EXPECT_EQ(give.Argument2, 3);
    EXPECT_EQ(give.Argument3, 0);
    EXPECT_EQ(area->Resets.back().Argument3, 0);
    EXPECT_EQ(area->Shops.front().CloseHour, 9);
    EXPECT_EQ(area->Shops.front().Comment, "");
    EXPECT_EQ(area->Repairs.front().CloseHour, 7);
    EXPECT_EQ(area->Repairs.front().Comment, " ;x");
    ASSERT_EQ(area->Specials.size(), 1u);
    EXPECT_EQ(area->Specials.front().FunctionName, "spec_a");
}

// Blank lines between two mobiles are counted like any other line.
TEST(AreaReader, LineNumbersCountBlankLinesBeforeTheNextMobile) {
    MessageScope scope;
    TempDir dir;
    auto area = LoadText(
        dir, kHeader + "#MOBILES\n" + SimpleMobile("0 0 0 S", "1 1 1 1d1+1 1d1+1") + "\n\n  \n1\n");
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(theMessages.Texts(),
              (Messages{"LoadMobiles: # character not found.", "Unable to load Area file Test",
                        "Error at line #16"}));
}

// Callers only hand over ">" lines; a block that starts elsewhere is refused all the same.
TEST(AreaReader, ProgramBlockMustStartWithItsMark) {
    struct Case {
        ProgramOwnerKind kind;
        std::string message;
        uint32_t code;
    };
    const Case cases[] = {
        {ProgramOwnerKind::Mobile, "LoadMobiles: vnum 5 MUDPROG char", 115},
        {ProgramOwnerKind::Object, "LoadObjects: vnum 5 OBJPROG char", 116},
        {ProgramOwnerKind::Room, "Error: Room 5 ROOMPROG char", 117},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        // Never given any bytes: the opening line arrives as a string, and its first character
        // decides the refusal.
        TextReader file;
        std::pmr::vector<CProgramData> programs;
        CBitVector types;
        uint32_t lineCount = 0;
        try {
            ReadProgramBlock(ProgramOwner{c.kind, 5, programs, types}, "greet_prog x~", file,
                             lineCount);
            ADD_FAILURE() << "no fault raised";
        } catch (const CGralmException& e) {
            EXPECT_EQ(e.m_nCode, c.code);
        }
        EXPECT_EQ(theMessages.Texts(), Messages{c.message});
    }
}

TEST(AreaReader, ProgramTypeCodes) {
    // The name must match exactly, so a capital letter or a trailing blank gives -1, the code for
    // an unknown name. "in_file_prog" has its own code, -2, which keeps it apart from unknown
    // names.
    const std::vector<std::pair<std::string, int32_t>> cases{
        {"in_file_prog", -2}, {"act_prog", 0},  {"rfight_prog", 3}, {"rdeath_prog", 4},
        {"enter_prog", 6},    {"give_prog", 9}, {"use_prog", 31},   {"Act_prog", -1},
        {"act_prog ", -1},    {"", -1},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(ProgramTypeCode(name), code) << name;
}

// Every way out of the reader closes the file.
TEST(AreaReader, ClosesTheFileOnEveryPath) {
    // The count includes the "." and ".." entries and the descriptor opendir itself uses. They add
    // the same amount to both counts, so only the difference has meaning.
    auto openFiles = [] {
        int count = 0;
        DIR* fds = opendir("/proc/self/fd");
        while (readdir(fds)) ++count;
        closedir(fds);
        return count;
    };
    MessageScope scope;
    TempDir dir;
    // Taken after the scope and the folder exist, so that anything they hold open is in both
    // counts.
    const int before = openFiles();
    // The five loads leave by different ways: success, a bad section, a version that is refused, a
    // missing area line, and an exception that reaches the caller.
    LoadText(dir, kHeader + "#$\n");
    LoadText(dir, kHeader + "#BOGUS\n");
    LoadText(dir, "#AREA Test~\n#VERSION 5\n");
    LoadText(dir, "#NOAREA\n");
    EXPECT_THROW(LoadText(dir, "#AREA Test~\n#VERSION\n"), CGralmException);
    EXPECT_EQ(openFiles(), before);
}
