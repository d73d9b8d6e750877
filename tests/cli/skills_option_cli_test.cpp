// --skills FILE: the skill table an area run names its spells by, named by the user instead of
// the one found beside the input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// The areas of "zones/" with no skill table beside them; the sample game's one in "tables/".
class SkillsOption : public CommandTest {
  protected:
    // Called without options, fs::copy creates the target folder and copies the files directly in
    // it, but not the contents of subfolders.
    void SetUp() override {
        fs::copy(SourcePath("tests/fixtures/area/zones"), dir / "zones");
        // copy_file doesn't create parent folders, so "tables" has to exist first.
        fs::create_directories(dir / "tables");
        fs::copy_file(SourcePath("examples/system/skills.dat"), dir / "tables/skills.dat");
    }
};

// The same area is run without and with the option. The first run has to fail, or the success of
// the second would not show that the named table was used.
TEST_F(SkillsOption, TheNamedTableNamesTheSpells) {
    // Without it there is no table to be found.
    RunResult result = Run({"-o", "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(Exists("out/Coast.are"));

    result = Run({"--skills", "tables/skills.dat", "-o", "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\nSkill table used: tables/skills.dat\n");
    EXPECT_EQ(result.err, "");
    const std::string coast = ReadFile(dir / "out/Coast.are");
    // The spell's name can only be written if its number was looked up in the table, so this line
    // shows that the table was read and not merely accepted.
    EXPECT_NE(coast.find("'cure light' 'NONE' 'NONE'\n"), std::string::npos) << coast;
}

// A bad --skills is refused before any work starts: status 2, nothing on standard output, no
// converted file and no log.
TEST_F(SkillsOption, ATableThatCannotBeReadIsAUsageError) {
    // A folder with a table's name exists but can't be read as a file, and has to get a reason of
    // its own.
    fs::create_directories(dir / "tables/folder.dat");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    };
    // In the "not an area run" case the table itself is readable, so the run type alone causes the
    // refusal. The last case checks that a migration refuses in the same way under its own name.
    const std::vector<Case> cases{
        {"missing",
         {"--skills", "tables/none.dat", "-o", "out", "zones/1-coast.are"},
         "vantrel: --skills: cannot read tables/none.dat: No such file or directory\n"},
        {"a folder",
         {"--skills", "tables/folder.dat", "-o", "out", "zones/1-coast.are"},
         "vantrel: --skills: cannot read tables/folder.dat: is a folder\n"},
        {"not an area run",
         {"-t", "class", "--skills", "tables/skills.dat", "-o", "out", "zones/1-coast.are"},
         "vantrel: --skills names the skill table of an area run (-t area)\n"},
        {"empty",
         {"--skills=", "-o", "out", "zones/1-coast.are"},
         "vantrel: --skills must name a file\n"},
        {"in a migration",
         {"migrate", "--skills", "tables/none.dat", "zones", "new"},
         "vantrel migrate: --skills: cannot read tables/none.dat: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // The pointer to the help names the command that was used, so a migration points to
        // "vantrel migrate --help".
        const std::string help = c.arguments[0] == "migrate" ? "vantrel migrate" : "vantrel";
        EXPECT_EQ(result.err, c.err + "Run '" + help + " --help' for more.\n");
        EXPECT_EQ(ListDir(dir / "out"), Lines{});
        EXPECT_FALSE(Exists("new"));
        EXPECT_FALSE(Exists("Vantrel.log"));
    }
}

// The table counts as an input just as the area does, so a report aimed at it is refused with
// status 2 before the table can be overwritten.
TEST_F(SkillsOption, TheTableIsAnInputOfTheRun) {
    RunResult result = Run({"--skills", "tables/skills.dat", "--report", "tables/skills.dat", "-o",
                            "out", "zones/1-coast.are"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "vantrel: the report would replace tables/skills.dat, an input file of this run\n");
    EXPECT_EQ(ReadFile(dir / "tables/skills.dat"),
              ReadFile(SourcePath("examples/system/skills.dat")));
}

// The named table only supplies spell names for the areas. It is not converted into the new game,
// while a table that belongs to the old game still is.
TEST_F(SkillsOption, AMigrationStillConvertsItsOwnTable) {
    // The old game has an area folder but no "system" folder yet, so a skills.dat in the new game
    // could only have come from the named table.
    fs::create_directories(dir / "old/area");
    fs::copy_file(dir / "zones/1-coast.are", dir / "old/area/coast.are");
    RunResult result = Run({"migrate", "--skills", "tables/skills.dat", "old", "new"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("Skill table used for the areas: tables/skills.dat\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(Exists("new/area/Coast.are"));
    EXPECT_FALSE(Exists("new/system/skills.dat"));

    fs::create_directories(dir / "old/system");
    fs::copy_file(dir / "tables/skills.dat", dir / "old/system/skills.dat");
    // The second migration goes to a fresh folder, "new2", so that what is found there can't be
    // left over from the first.
    result = Run({"migrate", "--skills", "tables/skills.dat", "old", "new2"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_TRUE(Exists("new2/area/Coast.are"));
    EXPECT_TRUE(Exists("new2/system/skills.dat"));
    EXPECT_NE(result.out.find("    Skill Files:  1 found, 1 converted"), std::string::npos)
        << result.out;
}

}  // namespace
