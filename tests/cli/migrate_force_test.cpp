// vantrel migrate refuses an installation whose areas are Kestrune 2.xx files already, unless
// --force is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/command_test.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class MigrateAlreadyKestrune2 : public CommandTest {
  protected:
    // The sample installation with its areas written by Kestrune 2.xx: its list names a help
    // file first, as a migrated installation's does.
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        WriteFile(dir / "old/area/millbrook.are",
                  "#VERSION   1000\n#AREA      Millbrook~\n#AUTHOR    Tessaly~\n\n#RANGES\n"
                  "0 65 0 65\n$\n\n#FLAGS\n0\n\n#ECONOMY 0 0\n\n#$\n");
    }
};

TEST_F(MigrateAlreadyKestrune2, IsRefusedOnOneLineWithNothingMade) {
    const RunResult result = Run({"migrate", "old", "new"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "vantrel migrate: the areas of old are Kestrune 2.xx files already "
              "(old/area/millbrook.are holds #VERSION 1000): migrating them again converts "
              "them with warnings; --force migrates all the same\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(Exists("new"));
    EXPECT_FALSE(Exists("Vantrel.log"));
}

TEST_F(MigrateAlreadyKestrune2, GoesOnWithForceOrForACheck) {
    struct Case {
        std::vector<std::string> arguments;
        bool made;  // NEW is there afterwards
    };
    const Case cases[] = {
        {{"migrate", "--force", "old", "new"}, true},
        {{"migrate", "--check", "old", "new"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        fs::remove_all(dir / "new");
        const RunResult result = Run(c.arguments);
        // The area is converted again and fails as a Kestrune 2.xx area does: the run says so.
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.err.find("--force"), std::string::npos) << result.err;
        EXPECT_EQ(Exists("new"), c.made);
        EXPECT_NE(result.out.find("millbrook.are"), std::string::npos) << result.out;
    }
}

// An installation of Gralm 1.4 areas is not touched by the rule: the sample migrates
// without it.
TEST(MigrateNotKestrune2, TheSampleMigratesWithoutForce) {
    TempDir dir;
    fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
    RunOptions options;
    options.workingDirectory = dir.Path();
    const RunResult result = RunVantrel({"migrate", "old", "new"}, options);
    // The sample holds files that fail on purpose: the run goes and says so.
    EXPECT_NE(result.status, 2) << result.err;
    EXPECT_EQ(result.err.find("--force"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(dir / "new/area/area.lst"));
}

}  // namespace
