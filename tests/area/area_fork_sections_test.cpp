/*
 * Loads small area texts and checks what becomes of sections outside the usual set. Load writes
 * the text to a file and runs the reader over it, with or without the option to pass over unknown
 * sections. Neighbour lines are kept either way, while unknown one-line sections and help entries
 * need the option. Expected messages hold line numbers that build on the two-line header, so
 * changing its length shifts them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "area/area_reader.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "tests/support/test_files.h"

// The sections that servers built on the stock line add to their areas: the weather neighbours,
// one-line sections of their own, and help entries kept among the area's sections.

namespace {

using Messages = std::vector<std::string>;

// The file has the same name at each call, so within one folder a later text takes the place of
// the earlier one.
std::unique_ptr<CAreaDataV2> Load(const TempDir& dir, const std::string& text, bool skip) {
    const std::string path = dir / "fork.are";
    WriteFile(path, text);
    TextReader file;
    file.Open(path);
    return LoadV14AreaFile(file, path, skip);
}

// Line 1 and 2; the first section line is line 3.
const std::string kHeader = "#AREA Fork~\n#VERSION 1\n";

// One complete mobile section, closed by "#0". Put after a section under test, it shows whether
// reading goes on at the right line.
const std::string kMobile =
    "#MOBILES\n#3001\nkw~\nshort~\nlong~\n~\n0 0 0 S\n1 2 3 1d1+1 1d1+1\n"
    "0 0\n8 8 0\n#0\n";

}  // namespace

TEST(AreaForkSections, NeighborLinesAreKeptLikeTheClimate) {
    MessageScope scope;
    TempDir dir;
    // The option must make no difference to neighbour lines.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        auto area = Load(dir,
                         kHeader + "#CLIMATE 2 2 2\n#NEIGHBOR Gods~\n#NEIGHBOR\n" + kMobile +
                             "#NEIGHBOR  Dark Forest~\n#$\n",
                         skip);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Climate, " 2 2 2");
        // The text after the word is kept as it stands, leading spaces and tilde included, and a
        // bare "#NEIGHBOR" gives an empty entry, not a missing one.
        ASSERT_EQ(area->Neighbors.size(), 3u);
        EXPECT_EQ(std::string_view(area->Neighbors[0]), " Gods~");
        EXPECT_EQ(std::string_view(area->Neighbors[1]), "");
        EXPECT_EQ(std::string_view(area->Neighbors[2]), "  Dark Forest~");
        EXPECT_EQ(area->Mobiles.size(), 1u);
        EXPECT_TRUE(theMessages.Empty());
        EXPECT_EQ(g_nWarnings, 0u);
    }
    // A known word in another letter case is a bad name.
    EXPECT_EQ(Load(dir, kHeader + "#Neighbor Gods~\n#$\n", true), nullptr);
    EXPECT_EQ(theMessages.Texts(), (Messages{"Bad section name: Neighbor.",
                                             "Unable to load Area file Fork", "Error at line #3"}));
}

TEST(AreaForkSections, OneLineSectionsArePassedOverOnlyWithTheOption) {
    struct Case {
        const char* name;
        std::string text;
        bool skip;
        bool loads;
        Messages messages;
        unsigned warnings;
    };
    const std::vector<Case> cases{
        {"followed by a section",
         kHeader + "#DERIVATIVES ~\n" + kMobile + "#$\n",
         true,
         true,
         {"Unknown section DERIVATIVES passed over at line 3: #DERIVATIVES ~"},
         1},
        {"without the option", kHeader + "#DERIVATIVES ~\n" + kMobile + "#$\n", false, false,
         Messages{"Bad section name: DERIVATIVES.", "Unable to load Area file Fork",
                  "Error at line #3"},
         0},
        {"blank lines after it",
         kHeader + "#NAMEFORMAT\n\n   \n\t\n" + kMobile + "#$\n",
         true,
         true,
         {"Unknown section NAMEFORMAT passed over at line 3: #NAMEFORMAT"},
         1},
        {"CR LF lines",
         "#AREA Fork~\r\n#VERSION 1\r\n#PLANE 3\r\n\r\n#CURRENCY gold~\r\n#$\r\n",
         true,
         true,
         {"Unknown section PLANE passed over at line 3: #PLANE 3",
          "Unknown section CURRENCY passed over at line 5: #CURRENCY gold~"},
         2},
        {"followed by the end of the area",
         kHeader + "#AUTHOR Someone~\n   #LOWECONOMY 10 20\n\n#$\n",
         true,
         true,
         {"Unknown section LOWECONOMY passed over at line 4: #LOWECONOMY 10 20"},
         1},
        {"repeated and in any letter case",
         kHeader + "#HighEconomy 1\n#HighEconomy 2\n#$\n",
         true,
         true,
         {"Unknown section HighEconomy passed over at line 3: #HighEconomy 1",
          "Unknown section HighEconomy passed over at line 4: #HighEconomy 2"},
         2},
        // A vnum line is not a section line: the section has lines of its own.
        {"followed by a vnum line",
         kHeader + "#DESCFORMAT\n#3001\nkw~\n#$\n",
         true,
         false,
         {"Bad section name: DESCFORMAT.", "Unable to load Area file Fork", "Error at line #3"},
         0},
        {"followed by a line of its own",
         kHeader + "#DESCFORMAT\n1 2 3\n#$\n",
         true,
         false,
         {"Bad section name: DESCFORMAT.", "Unable to load Area file Fork", "Error at line #3"},
         0},
        {"at the end of the file",
         kHeader + "#DESCFORMAT\n\n",
         true,
         false,
         {"Bad section name: DESCFORMAT.", "Unable to load Area file Fork", "Error at line #3"},
         0},
        {"a lone # is no section line",
         kHeader + "#DESCFORMAT\n#\n#$\n",
         true,
         false,
         {"Bad section name: DESCFORMAT.", "Unable to load Area file Fork", "Error at line #3"},
         0},
        {"a known word in another letter case",
         kHeader + "#mobiles\n#$\n",
         true,
         false,
         {"Bad section name: mobiles.", "Unable to load Area file Fork", "Error at line #3"},
         0},
        {"the help word in another letter case",
         kHeader + "#Helps\n#$\n",
         true,
         false,
         {"Bad section name: Helps.", "Unable to load Area file Fork", "Error at line #3"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScope scope;
        TempDir dir;
        auto area = Load(dir, c.text, c.skip);
        EXPECT_EQ(area != nullptr, c.loads);
        EXPECT_EQ(theMessages.Texts(), c.messages);
        EXPECT_EQ(g_nWarnings, c.warnings);
        if (area) {
            // A section passed over is dropped, not kept with the help text.
            EXPECT_TRUE(area->Helps.empty());
        }
    }
}

TEST(AreaForkSections, PassedOverSectionsLeaveTheRestAsRead) {
    MessageScope scope;
    TempDir dir;
    // The author and the mobiles each follow a section that is passed over, so taking one line too
    // many would lose or spoil them.
    auto area =
        Load(dir, kHeader + "#DERIVATIVES ~\n#AUTHOR Ann~\n#PLANE 2\n" + kMobile + "#$\n", true);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Author, "Ann");
    ASSERT_EQ(area->Mobiles.size(), 1u);
    EXPECT_EQ(area->Mobiles.front().Vnum, 3001);
    EXPECT_EQ(area->Mobiles.front().ShortDescription, "short");
}

TEST(AreaForkSections, HelpSections) {
    // One entry with text, one of negative level without text, and the closing "0 $~".
    const std::string entries =
        "#HELPS\n"
        "1 SCROLL 'OLD SCROLL'~\n"
        "An old scroll.\n"
        "  Kept indented~\n"
        "-1 MOTD~\n"
        "~\n"
        "0 $~\n";
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        std::string helps;
        Messages messages;
    };
    const std::vector<Case> cases{
        {"empty", kHeader + "#HELPS\n0 $~\n" + kMobile + "#$\n", true, "", {}},
        {"empty, after blank lines", kHeader + "\n\n#HELPS\n\n0 $~\n\n#$\n", true, "", {}},
        {"with entries, among other sections",
         kHeader + "\n  " + entries + kMobile + "#$\n",
         true,
         entries + "#$\n",
         {}},
        {"with CR LF lines",
         "#AREA Fork~\r\n#HELPS\r\n0 A~\r\nText\r\n~\r\n0 $~\r\n#$\r\n",
         true,
         "#HELPS\r\n0 A~\r\nText\r\n~\r\n0 $~\r\n#$\n",
         {"@: No Version Found, Assuming Ver 0."}},
        {"two sections go to one help file",
         kHeader + "#HELPS\n1 A~\nx~\n0 $~\n#HELPS\n0 $~\n#HELPS\n2 B~ y~\n0 $~\n#$\n",
         true,
         "#HELPS\n1 A~\nx~\n0 $~\n#$\n#HELPS\n2 B~ y~\n0 $~\n#$\n",
         {}},
        {"an entry without a level",
         kHeader + "#HELPS\nA~\nx~\n0 $~\n#$\n",
         false,
         "",
         {"ParseNumber: bad format. (A)", "Unable to load Area file Fork", "Error at line #4"}},
        {"no closing entry",
         kHeader + "#HELPS\n1 A~\nx~\n",
         false,
         "",
         {"ReadLine (5): EOF encountered on read.", "Unable to load Area file Fork",
          "Error at line #5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageScope scope;
        TempDir dir;
        auto area = Load(dir, c.text, true);
        EXPECT_EQ(area != nullptr, c.loads);
        if (area) {
            EXPECT_EQ(std::string_view(area->Helps), c.helps);
            // Where a case has a mobile section, its one mobile shows that the help section ended
            // at its closing entry.
            EXPECT_EQ(area->Mobiles.size(), c.text.find("#MOBILES") != std::string::npos ? 1u : 0u);
        }
        Messages expected;
        for (std::string m : c.messages) {
            // The folder is made when the case runs, so "@" holds the place of the file's path in
            // the table.
            if (m[0] == '@') m.replace(0, 1, dir / "fork.are");
            expected.push_back(m);
        }
        EXPECT_EQ(theMessages.Texts(), expected);
        // Neither kept help text nor the missing version counts as a warning.
        EXPECT_EQ(g_nWarnings, 0u);
    }

    // Without the option a help section fails as it always did.
    MessageScope scope;
    TempDir dir;
    EXPECT_EQ(Load(dir, kHeader + entries + "#$\n", false), nullptr);
    EXPECT_EQ(theMessages.Texts(), (Messages{"Bad section name: HELPS.",
                                             "Unable to load Area file Fork", "Error at line #3"}));
}
