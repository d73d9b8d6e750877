#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A working directory holding the sample game's "races/" and "classes/" folders side by side,
// so a race file's class list is found in the second place: races/../classes/class.lst.
class VantrelRaceCommand : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples/races"), dir / "races");
        fs::copy(SourcePath("examples/classes"), dir / "classes");
    }
};

TEST_F(VantrelRaceCommand, ClassListBesideTheRacesFolderNamesTheRestrictedClasses) {
    // class.lst names mage.class, cleric.class, thief.class and warrior.class: the names are
    // the files' (the built-in list would say "Mage"), and the dwarf's class #5 is not among
    // them.
    RunResult result = Run({"-t", "race", "-o", "out", "races/dwarf.race"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Done.  1 Files Converted.\n"
              "There were 1 warnings. See Log file for details.\n");
    // The missing class is written to the log at once, before the file's own block.
    EXPECT_EQ(Log(), (std::vector<LogBlock>{{"Dwarf: No Class #5 in Class List."},
                                            {"Race File Created:", "out/Dwarf.race"}}));
    const std::string race = ReadFile(dir / "out/Dwarf.race");
    EXPECT_NE(race.find("Languages   dwarven~\nRestrictClass  mage~\nAlign       0\n"),
              std::string::npos)
        << race;
    EXPECT_NE(race.find("ShoveDrag   3\n"), std::string::npos);
}

TEST_F(VantrelRaceCommand, WithoutAClassListTheDefaultClassesAreUsed) {
    fs::remove_all(dir / "classes");
    RunResult result = Run({"-t", "race", "-o", "out", "races/dwarf.race"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Done.  1 Files Converted.\n");
    // Class #5 of the built-in list is Druid.
    const std::string race = ReadFile(dir / "out/Dwarf.race");
    EXPECT_NE(race.find("RestrictClass  Mage~\nRestrictClass  Druid~\n"), std::string::npos)
        << race;
}

TEST_F(VantrelRaceCommand, ListAndDirectoryRunsConvertEverySampleRace) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-t", "race", "-s", "list", "-o", "out", "races/race.lst"},
          std::vector<std::string>{"-t", "race", "-s", "dir", "-o", "out", "races"}}) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << arguments[3];
        EXPECT_EQ(result.out,
                  "Done.  4 Files Converted.\n"
                  "There were 1 warnings. See Log file for details.\n");
        EXPECT_EQ(ListDir(dir / "out"),
                  (Lines{"Dwarf.race", "Elf.race", "Human.race", "Lizardman.race"}));
    }
}

// Every message of the file is in its box, the missing class that the converter logged in a
// block of its own among them; the log keeps its blocks as they were.
TEST_F(VantrelRaceCommand, InteractiveRunShowsEveryMessageOfTheFileAndLogsTheMissingClass) {
    RunResult result = Run({"-i", "-t", "race", "-o", "out", "races/dwarf.race"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Dwarf: No Class #5 in Class List.\n"
              "Race File Created:\nout/Dwarf.race\n"
              "Done.  1 Files Converted.\n"
              "There were 1 warnings. See Log file for details.\n");
    EXPECT_EQ(Log()[0], LogBlock{"Dwarf: No Class #5 in Class List."});
}

TEST_F(VantrelRaceCommand, BrokenRaceFileIsReportedAndNothingWritten) {
    WriteFile(dir / "races/broken.race", "Name Ogre~\nHeight tall\nEnd\n");
    RunResult result = Run({"-t", "race", "-o", "out", "races/broken.race"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "ParseNumber: bad format. (t)\n"
              "Done.  0 Files Converted.\n"
              "Files that failed, and why:\n"
              "    races/broken.race: ParseNumber: bad format. (t)\n");
    EXPECT_EQ(Log(), std::vector<LogBlock>{{"ParseNumber: bad format. (t)"}});
    EXPECT_EQ(ListDir(dir / "out"), Lines{});
}

}  // namespace
