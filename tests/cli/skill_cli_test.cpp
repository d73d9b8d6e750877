// Skill and herb tables from the command line: one output file per run, messages printed.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Before each test, puts a 1.02a skill table and a herb table into the working directory as
// copies, so no run reads or writes the shared samples. SetUp uses dir at once, so CommandTest
// must have it ready by then.
class SkillCommand : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy_file(SourcePath("tests/fixtures/skill/skills-1.02a.dat"), dir / "old-skills.dat");
        fs::copy_file(SourcePath("examples/system/herbs.dat"), dir / "herbs.dat");
    }
};

// Even in an automatic run the notice is printed after the table, and nothing is logged.
TEST_F(SkillCommand, TablesConvertIntoTheirOutputFile) {
    RunResult result = Run({"-t", "skill", "-f", "1.02a", "-o", "out", "old-skills.dat"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Skill File Created:\nout/skills.dat\nDone.  1 Files Converted.\n");
    // The whole output is compared with a stored table, so a change of a single byte in how skills
    // are written fails here.
    EXPECT_EQ(ReadFile(dir / "out/skills.dat"),
              ReadFile(SourcePath("tests/golden/skill/skills-from-1.02a.dat")));

    result = Run({"-t", "herb", "-f", "1.4", "-o", "out", "herbs.dat"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Herb File Created:\nout/herbs.dat\nDone.  1 Files Converted.\n");
    EXPECT_EQ(ReadFile(dir / "out/herbs.dat"),
              ReadFile(SourcePath("tests/golden/skill/herbs.dat")));

    // A Kestrune 1.xx table is read as a 1.02a one.
    result = Run({"-t", "skill", "-f", "k1", "-o", ".", "old-skills.dat"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(dir / "skills.dat"),
              ReadFile(SourcePath("tests/golden/skill/skills-from-1.02a.dat")));

    // The k1 run wrote to ".", so "out" still holds just the results of the first two runs.
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"herbs.dat", "skills.dat"}));
    EXPECT_EQ(Log(), std::vector<LogBlock>{});
}

// The loader logs each section's complaints itself; the rest is printed after the table.
TEST_F(SkillCommand, SectionMessagesAreLoggedAndTheRestPrinted) {
    WriteFile(dir / "odd.dat",
              "#SKILL\nName a~\nColour red\nEnd\n#SKILL\nName b~\nEnd\nloose line\n");
    RunResult result = Run({"-t", "skill", "-o", "out", "odd.dat"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "LoadV14SkillList: odd.dat: # not found.\n"
              "Skill File Created:\nout/skills.dat\n"
              "Done.  1 Files Converted.\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"CSkillV14::Read (3): no match: Colour"}});
}

// One failure shows up in three places with the same wording: in the printed messages, in the
// closing list of failed files and in the log.
TEST_F(SkillCommand, TableThatFailsIsLoggedAndPrintedAndWritesNothing) {
    WriteFile(dir / "cut.dat", "#SKILL\nName a~\nEnd\n");
    RunResult result = Run({"-t", "skill", "-o", "out", "cut.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "ReadLine (3): EOF encountered on read.\nDone.  0 Files Converted.\n"
              "Files that failed, and why:\n    cut.dat: ReadLine (3): EOF encountered on read.\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"ReadLine (3): EOF encountered on read."}});
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
}

// A run can end without an error from the loader and still produce no file. Such an input counts
// as failed, with status 1 and a reason in the closing list.
TEST_F(SkillCommand, TablesThatGiveNoFileAreNotCounted) {
    WriteFile(dir / "empty.dat", "#END\n");
    const struct {
        std::vector<std::string> arguments;
        std::string why;
    } cases[] = {
        {{"-t", "skill", "-o", "out", "empty.dat"}, "empty.dat: nothing was written"},
        {{"-t", "herb", "-f", "k2", "-o", "out", "herbs.dat"},
         "herbs.dat: Kestrune 2.xx Herb Files are not read"},
        {{"-t", "herb", "--to", "k1", "-o", "out", "herbs.dat"},
         "herbs.dat: Only Kestrune 2.xx files are written"},
    };
    for (const auto& c : cases) {
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 1) << c.why;
        EXPECT_EQ(result.out,
                  "Done.  0 Files Converted.\nFiles that failed, and why:\n    " + c.why + "\n");
    }
    EXPECT_EQ(ListDir(dir / "out"), Lines{});

    // A missing input is named twice: first in the loader's words, then in the closing list with
    // the system's reason. The empty log at the end covers the runs of the loop as well.
    RunResult result = Run({"-t", "skill", "-o", "out", "missing.dat"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "LoadV14SkillList: missing.dat: Cannot open missing.dat\n"
              "Done.  0 Files Converted.\n"
              "Files that failed, and why:\n"
              "    missing.dat: No such file or directory\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{});
}

}  // namespace
