#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A working directory with three areas in "zones/" and the skill table in "system/".
class AreaCommand : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("tests/fixtures/area/zones"), dir / "zones");
        AddSkillTable();
    }
};

// The second area names a room it does not have: only that area fails, its messages are
// logged and printed, the run goes on with the third, and the failed area is named with why
// after the summary.
TEST_F(AreaCommand, AllInDirGoesOnAfterAnAreaThatFailsInConversion) {
    RunResult result = Run({"-t", "area", "-s", "dir", "-o", "out", "zones"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "ResetError: No Mob for reset 'E' 1 210 0 16.\n"
              "ResetError: Room 221 does not exist.\n"
              "Done.  2 Files Converted.\n"
              "Files that failed, and why:\n"
              "    zones/2-broken.are: ResetError: Room 221 does not exist.\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Log(), (std::vector<LogBlock>{
                         {"Area File Created:", "out/Coast.are"},
                         {"ResetError: No Mob for reset 'E' 1 210 0 16.",
                          "ResetError: Room 221 does not exist."},
                         {"Area File Created:", "out/Moor.are"},
                     }));
    // Nothing of the failed area, not even a temporary file.
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Coast.are", "Moor.are"}));
    EXPECT_EQ(ReadFile(dir / "out/Moor.are"),
              "#VERSION   1000\n#AREA      Moor~\n#AUTHOR    Brennoc~\n\n#RANGES\n0 65 0 65\n$\n\n"
              "#FLAGS\n0\n\n#ECONOMY 0 0\n\n#MOBILES\n#0\n\n\n#OBJECTS\n#0\n\n\n"
              "#ROOMS\n#320\nThe Moor~\nHeather and fog.\n~\n0 2 0 0 0\nR D 0 0 320 0 1\nS\n"
              "#0\n\n\n#SHOPS\n0\n\n\n#REPAIRS\n0\n\n\n#$\n");
}

TEST_F(AreaCommand, SingleAreaConvertsWithTheSkillTableOfTheSystemFolder) {
    RunResult result = Run({"-o", "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\n");
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Area File Created:", "out/Coast.are"}}));
    const std::string coast = ReadFile(dir / "out/Coast.are");
    EXPECT_NE(coast.find("10 0 1 0\n3 -1 -1 -1\n'cure light' 'NONE' 'NONE'\n1 10 0\n"),
              std::string::npos)
        << coast;
    EXPECT_NE(coast.find("R M 0 100 100 2 120\nR O 0 0 110 1 120\nS\n"), std::string::npos)
        << coast;
}

}  // namespace
