// The reason each failed file gets after the summary and in the report: the format the file
// shows, or why it does not open; the log keeps the reader's own messages.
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

class FailureReasons : public CommandTest {
  protected:
    // Areas go into "zones/", beside the skill table's "system/"; so do those of "~/mud/".
    void SetUp() override {
        AddSkillTable();
        fs::create_directories(dir / "zones");
        fs::create_directories(dir / "~/mud/system");
        fs::create_directories(dir / "~/mud/area");
        fs::copy_file(dir / "system/skills.dat", dir / "~/mud/system/skills.dat");
    }
};

TEST_F(FailureReasons, AreasOfOtherFormatsSayWhichFormat) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;  // the reader's message, as the log keeps it
        std::string reason;
    };
    const std::vector<Case> cases{
        {"keyed", "#FUSSAREA\n#AREADATA\nName Keyed~\nAuthor Someone~\n#ENDAREADATA\n#$\n",
         "@: No Area name Found.",
         "a keyed area file (#AREADATA) of a later server line, which is not read"},
        {"Kestrune 2.xx", "#VERSION   1000\n#AREA      Done~\n#$\n", "@: No Area name Found.",
         "already a Kestrune 2.xx area (#VERSION 1000)"},
        {"no format shown", "#ZONE Other~\n#$\n", "@: No Area name Found.", ""},
        {"written version", "#AREA Done~\n#VERSION 1000\n#$\n", "@: Not A Gralm V1.4 Area.",
         "already a Kestrune 2.xx area (#VERSION 1000)"},
        {"later version", "#AREA Later~\n#VERSION 213\n#$\n", "@: Not A Gralm V1.4 Area.",
         "#VERSION 213: only versions 0 and 1 of the Gralm 1.4 format are read"},
        {"version 2", "#AREA Later~\n#VERSION 2\n#$\n", "@: Not A Gralm V1.4 Area.",
         "#VERSION 2: only versions 0 and 1 of the Gralm 1.4 format are read"},
        {"resets in rooms",
         "#AREA Rooms~\n#VERSION 1\n#ROOMS\n#398\nHall~\nA hall.\n~\n0 0 0 0 0 0\n"
         "R M 0 3001 1\nS\n#0\n#$\n",
         "Error at line #9",
         "resets inside its rooms (Error: Room 398 has flag 'R' not 'DES'.): not the Gralm 1.4 "
         "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "Vantrel.log");
        const std::string path = "zones/zone.are";
        WriteFile(dir / path, c.text);
        RunResult result = Run({"-o", "out", "--report", "report.json", path});
        EXPECT_EQ(result.status, 1);
        std::string logged = c.logged;
        if (logged[0] == '@') logged.replace(0, 1, path);
        // Where the file shows no other format, its message is the reason.
        const std::string reason = c.reason.empty() ? logged : c.reason;
        const std::string listed =
            reason.rfind(path + ": ", 0) == 0 ? reason.substr(path.size() + 2) : reason;
        EXPECT_EQ(result.out, "Done.  0 Files Converted.\nFiles that failed, and why:\n    " +
                                  path + ": " + listed + "\n");
        const std::vector<LogBlock> log = Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].back(), logged);
        const Json report = Json::parse(ReadFile(dir / "report.json"));
        EXPECT_EQ(report["files"][0]["failure"], reason);
    }
}

TEST_F(FailureReasons, FilesThatDoNotOpenSayWhy) {
    // A folder is taken for the folder of the skill table's search: one beside "system/".
    fs::create_directories(dir / "folder.are");
    struct Case {
        std::string input;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"zones/gone.are", "No such file or directory"},
        {"~/mud/area/gone.are", "No such file or directory (the shell did not expand ~)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        fs::remove(dir / "Vantrel.log");
        RunResult result = Run({"-o", "out", c.input});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "Done.  0 Files Converted.\nFiles that failed, and why:\n    " +
                                  c.input + ": " + c.reason + "\n");
        // The log keeps the loader's message.
        EXPECT_EQ(Log(), (std::vector<LogBlock>{{"LoadV14AreaFile: Can not open: " + c.input}}));
    }

    // A folder given as the one file is refused before the run, with what to choose instead.
    fs::remove(dir / "Vantrel.log");
    RunResult folder = Run({"-o", "out", "folder.are"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "vantrel: folder.are is a folder: choose -s dir\n");
    EXPECT_EQ(folder.out, "");
    EXPECT_FALSE(Exists("Vantrel.log"));

    RunResult result = Run({"-s", "dir", "-o", "out", "~/mud/area/zones"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "vantrel: there is no folder ~/mud/area/zones (the shell did not expand ~)\n");
}

TEST_F(FailureReasons, AHomeThatNoShellExpandsAfterAnEqualsSignIsRefused) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"--output=~/out", "zone.are"},
         "vantrel: --output=~/out: the shell did not expand ~ (after \"=\" no shell does; write "
         "--output and the path as two words)\n"
         "Run 'vantrel --help' for more.\n"},
        {{"migrate", "--report=~/report.json", "old", "new"},
         "vantrel migrate: --report=~/report.json: the shell did not expand ~ (after \"=\" no "
         "shell does; write --report and the path as two words)\n"
         "Run 'vantrel migrate --help' for more.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(Exists("~/out"));
        EXPECT_FALSE(Exists("Vantrel.log"));
    }
    // A folder that is there is taken at its word.
    fs::create_directories(dir / "~/out");
    WriteFile(dir / "zones/zone.are", "#AREA Zone~\n#VERSION 1\n#$\n");
    EXPECT_EQ(Run({"--output=~/out", "zones/zone.are"}).status, 0);
    EXPECT_TRUE(Exists("~/out/Zone.are"));
}

}  // namespace
