// Areas of servers built on the stock line: sections of one line that the reader does not know,
// and help entries among an area's sections, with and without --skip-unknown-sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// ForkArea embeds these bytes and the tests expect them back in the help file, with only "#$\n"
// added. Their CR LF line ends differ from the LF of the rest of the area, so a section whose line
// ends were rewritten would fail the comparison.
const char* const kHelps =
    "#HELPS\r\n"
    "1 'FORK SHRINE'~\r\n"
    "The shrine of the fork.\r\n"
    "~\r\n"
    "0 $~\r\n";

// Fork: a one-line section and help entries; Plain: a known section in another letter case,
// which fails with the option or without it.
std::string ForkArea(const std::string& name) {
    return "#AREA " + name + "~\n#VERSION 1\n#DERIVATIVES ~\n\n#NEIGHBOR Gods~\n" + kHelps +
           "#ROOMS\n#900\nShrine~\nA shrine.\n~\n0 0 2 0 0 0\nS\n#0\n#$\n";
}

// What the area part of ForkArea("Fork") becomes. Sections the input lacks are written with
// default values or empty, the help entries are gone, and the room's six numbers "0 0 2 0 0 0"
// come out as five, "0 2 0 0 0".
const char* const kForkOutput =
    "#VERSION   1000\n#AREA      Fork~\n#AUTHOR    unknown~\n\n#RANGES\n0 65 0 65\n$\n\n"
    "#FLAGS\n0\n\n#ECONOMY 0 0\n\n#MOBILES\n#0\n\n\n#OBJECTS\n#0\n\n\n"
    "#ROOMS\n#900\nShrine~\nA shrine.\n~\n0 2 0 0 "
    "0\nS\n#0\n\n\n#SHOPS\n0\n\n\n#REPAIRS\n0\n\n\n#$\n";

class ForkAreas : public CommandTest {
  protected:
    // The skill table goes in for every test: the migration test also copies system/skills.dat
    // from here into its old tree.
    void SetUp() override {
        AddSkillTable();
        fs::create_directories(dir / "zones");
        WriteFile(dir / "zones/fork.are", ForkArea("Fork"));
        WriteFile(dir / "zones/plain.are", "#AREA Plain~\n#rooms\n#0\n#$\n");
    }
};

TEST_F(ForkAreas, WithoutTheOptionTheSummarySaysWhichAreasItWouldConvert) {
    RunResult result = Run({"-s", "dir", "-o", "out", "--report", "report.json", "zones"});
    EXPECT_EQ(result.status, 1);
    // Both areas fail, but the count is 1: "rooms" differs from a known section only in letter
    // case, so the option would not help plain.are.
    EXPECT_EQ(result.out,
              "Done.  0 Files Converted.\n"
              "1 area failed only on sections that --skip-unknown-sections passes over: with "
              "it, it converts.\n"
              "Files that failed, and why:\n"
              "    zones/fork.are: Bad section name: DERIVATIVES.\n"
              "    zones/plain.are: Bad section name: rooms.\n");
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
    const Json report = Json::parse(ReadFile(dir / "report.json"));
    EXPECT_EQ(report["totals"]["failedOnUnknownSections"], 1);
    EXPECT_EQ(report["files"][0]["failedOnUnknownSections"], true);
    // For plain.are the key is absent, not false, so a reader of the report has to test for its
    // presence.
    EXPECT_FALSE(report["files"][1].contains("failedOnUnknownSections"));
}

TEST_F(ForkAreas, WithTheOptionTheAreaAndItsHelpFileAreWritten) {
    RunResult result =
        Run({"--skip-unknown-sections", "-o", "out", "--report", "report.json", "zones/fork.are"});
    // A section passed over is a warning and not a failure, so the status is 0 while the warning
    // count below is 1.
    EXPECT_EQ(result.status, 0);
    const Json report = Json::parse(ReadFile(dir / "report.json"));
    EXPECT_EQ(report["files"][0]["output"], "out/Fork.are");
    EXPECT_EQ(report["files"][0]["otherOutputs"], Json::array({"out/Fork.help.are"}));
    EXPECT_EQ(report["files"][0]["warnings"], 1);
    EXPECT_EQ(result.out,
              "Done.  1 Files Converted.\n"
              "There were 1 warnings. See Log file for details.\n");
    // The help file is logged before its area, both in one block under the warning.
    EXPECT_EQ(Log(),
              (std::vector<LogBlock>{
                  {"Unknown section DERIVATIVES passed over at line 3: #DERIVATIVES ~",
                   "Help File Created:", "out/Fork.help.are", "Area File Created:", "out/Fork.are"},
              }));
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Fork.are", "Fork.help.are"}));
    EXPECT_EQ(ReadFile(dir / "out/Fork.help.are"), std::string(kHelps) + "#$\n");
    EXPECT_EQ(ReadFile(dir / "out/Fork.are"), kForkOutput);

    // A check foresees both files and writes neither.
    fs::remove_all(dir / "out");
    // The folder is emptied after the real run, so that an empty listing after the check can only
    // mean that the check wrote nothing.
    fs::create_directories(dir / "out");
    result = Run({"--check", "--skip-unknown-sections", "-o", "out", "zones/fork.are"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("    Help File Created:\n    out/Fork.help.are\n"
                              "    Area File Created:\n    out/Fork.are\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(ListDir(dir / "out"), Lines{});

    // A known word in another letter case still fails.
    result = Run({"--skip-unknown-sections", "-o", "out", "zones/plain.are"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Bad section name: rooms.\n"), std::string::npos) << result.out;
}

TEST_F(ForkAreas, AHelpFileNameThatIsTakenFailsTheArea) {
    // The input itself, and an earlier output of the run (the area "Fork.help" writes
    // Fork.help.are), are never replaced: the area is then not written either.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string reason;
    };
    fs::create_directories(dir / "taken");
    // The file is named like the help file of the area it holds: area "Fork" with -o taken would
    // write its entries over its own input.
    WriteFile(dir / "taken/Fork.help.are", ForkArea("Fork"));
    fs::create_directories(dir / "earlier");
    // 1.are is converted first and takes the name Fork.help.are, which the help entries of 2.are
    // then need.
    WriteFile(dir / "earlier/1.are", "#AREA Fork.help~\n#$\n");
    WriteFile(dir / "earlier/2.are", ForkArea("Fork"));
    const std::vector<Case> cases{
        {"an input",
         {"--skip-unknown-sections", "-o", "taken", "taken/Fork.help.are"},
         "taken/Fork.help.are is an input file of this run and is not replaced."},
        {"an earlier output",
         {"--skip-unknown-sections", "-s", "dir", "-o", "earlier", "earlier"},
         "earlier/Fork.help.are was written from earlier/1.are earlier in this run and is not "
         "replaced."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output folder is the last argument but one in each case, so a new case must also end
        // with the folder and then the input.
        const std::string folder = c.arguments[c.arguments.size() - 2];
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
        EXPECT_FALSE(Exists(folder + "/Fork.are"));
    }
    EXPECT_EQ(ReadFile(dir / "taken/Fork.help.are"), ForkArea("Fork"));
    // This is the converted 1.are. Had 2.are replaced it, the file would begin with "#HELPS".
    EXPECT_EQ(
        ReadFile(dir / "earlier/Fork.help.are"),
        "#VERSION   1000\n#AREA      Fork.help~\n#AUTHOR    unknown~\n\n#RANGES\n0 65 0 65\n"
        "$\n\n#FLAGS\n0\n\n#ECONOMY 0 0\n\n#MOBILES\n#0\n\n\n#OBJECTS\n#0\n\n\n#ROOMS\n#0\n\n\n"
        "#SHOPS\n0\n\n\n#REPAIRS\n0\n\n\n#$\n");
}

TEST_F(ForkAreas, AMigrationNamesTheHelpFileJustBeforeItsArea) {
    fs::create_directories(dir / "old/area");
    fs::create_directories(dir / "old/system");
    fs::copy_file(dir / "system/skills.dat", dir / "old/system/skills.dat");
    WriteFile(dir / "old/area/area.lst", "help.are\nfork.are\nplain.are\n$\n");
    WriteFile(dir / "old/area/help.are", "#HELPS\n0 $~\n#$\n");
    WriteFile(dir / "old/area/fork.are", ForkArea("Fork"));
    // Unlike the fixture's plain.are, this one fails only on an unknown section, "#CURRENCY", so
    // the option converts it too.
    WriteFile(dir / "old/area/plain.are", "#AREA Plain~\n#VERSION 1\n#CURRENCY 1\n#$\n");
    RunResult result = Run({"migrate", "--skip-unknown-sections", "old", "new"});
    EXPECT_EQ(result.status, 0) << result.out;
    // The list gains an entry for the new help file, while help.are, carried over, keeps its name
    // and place.
    EXPECT_EQ(ReadFile(dir / "new/area/area.lst"),
              "help.are\nFork.help.are\nFork.are\nPlain.are\n$\n");
    EXPECT_EQ(ReadFile(dir / "new/area/Fork.help.are"), std::string(kHelps) + "#$\n");
    // The help file made from fork.are is not counted: the 3 found are the old files, 2 converted
    // and help.are carried over.
    EXPECT_NE(result.out.find("    Area Files:   3 found, 2 converted, 1 carried over, 0 failed"),
              std::string::npos)
        << result.out;

    // Without the option both areas fail, and the summary says the option converts them.
    result = Run({"migrate", "old", "new2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("2 areas failed only on sections that --skip-unknown-sections "
                              "passes over: with it, they convert.\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(ReadFile(dir / "new2/area/area.lst"), "help.are\n$\n");
}

}  // namespace
