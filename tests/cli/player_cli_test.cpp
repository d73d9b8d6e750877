/*
 * Converts player files by running the command line in a working directory and checks the exit
 * status, the printed text, the log and the output folder. SetUp runs before each test, so files
 * that one test adds to "players/" don't reach the next. Successful runs are compared with stored
 * golden files, while failing ones must give status 1 and leave "out/" empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/command_test.h"
#include "tests/driver/log_reading.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Searched for as plain substrings, so an entry has to be spelled exactly as the password stands
// in a fixture.
const char* const kPasswords[] = {"Xb7k2QmPz9aL1", "$1$Qv9$Hr7.kLm2Wp"};

// A working directory holding a copy of the player fixtures in "players/".
class PlayerCommand : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("tests/fixtures/player"), dir / "players");
        options.environment = {"TZ=UTC"};  // the time values of the files are local times
    }

    // Compares the whole contents, so a change of spacing or of one time value fails it; the times
    // match only under the TZ that SetUp sets.
    bool SameAsGolden(const std::string& name) const {
        return ReadFile(dir / ("out/" + name)) ==
               ReadFile(SourcePath("tests/golden/player/" + name));
    }
    // The passwords go into the player files and nowhere else.
    void ExpectNoPasswordShown(const RunResult& result) const {
        // A missing log counts as empty text. The log grows from run to run, so a later call
        // searches the blocks of earlier runs as well.
        std::string log = fs::exists(dir / "Vantrel.log") ? ReadFile(dir / "Vantrel.log") : "";
        for (const char* password : kPasswords) {
            EXPECT_EQ(result.out.find(password), std::string::npos);
            EXPECT_EQ(result.err.find(password), std::string::npos);
            EXPECT_EQ(log.find(password), std::string::npos);
        }
    }
};

TEST_F(PlayerCommand, ConvertsAMortalAndAnImmortalByteForByte) {
    RunResult mortal = Run({"-t", "player", "-f", "1.02a", "-o", "out", "players/brannoc"});
    EXPECT_EQ(mortal.status, 0);
    EXPECT_EQ(mortal.out, "Done.  1 Files Converted.\n");
    ExpectNoPasswordShown(mortal);

    RunResult immortal = Run({"-t", "player", "-f", "k1", "-o", "out", "players/velisse"});
    EXPECT_EQ(immortal.status, 0);
    EXPECT_EQ(immortal.out, "Done.  1 Files Converted.\n");
    ExpectNoPasswordShown(immortal);

    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Brannoc.dat", "Velisse.dat"}));
    EXPECT_TRUE(SameAsGolden("Brannoc.dat"));
    EXPECT_TRUE(SameAsGolden("Velisse.dat"));
    // Two separate runs, two blocks: the second run appends to the log instead of replacing it.
    EXPECT_EQ(Log(),
              (std::vector<LogBlock>{{"Player File for Brannoc Created:", "out/Brannoc.dat"},
                                     {"Player File for Velisse Created:", "out/Velisse.dat"}}));
}

TEST_F(PlayerCommand, DirectoryOfGralmPlayersTakesTheNamesWithoutExtension) {
    // The stray file must be passed over, neither converted nor counted as failed: status 0 and 2
    // files, not 3.
    WriteFile(dir / "players/notes.txt", "not a player\n");
    RunResult result = Run({"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "out", "players"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Done.  2 Files Converted.\n");
    EXPECT_EQ(ListDir(dir / "out"), (Lines{"Brannoc.dat", "Velisse.dat"}));
    EXPECT_TRUE(SameAsGolden("Brannoc.dat"));
    EXPECT_TRUE(SameAsGolden("Velisse.dat"));
    ExpectNoPasswordShown(result);
}

TEST_F(PlayerCommand, OtherInputVersionsConvertNothing) {
    for (const char* from : {"1.4", "k2"}) {
        RunResult result = Run({"-t", "player", "-f", from, "-o", "out", "players/brannoc"});
        EXPECT_EQ(result.status, 1) << from;
        // The std::string on the right makes == compare the text; two char pointers would compare
        // addresses. For "k2" the reason reads "Kestrune 2.xx Player Files are not read".
        EXPECT_EQ(result.out, std::string("Done.  0 Files Converted.\n"
                                          "Files that failed, and why:\n"
                                          "    players/brannoc: ") +
                                  (from == std::string("k2") ? "Kestrune 2.xx" : "Gralm 1.4") +
                                  " Player Files are not read\n")
            << from;
    }
    EXPECT_TRUE(ListDir(dir / "out").empty());
}

TEST_F(PlayerCommand, ABrokenPlayerFileIsShownAndNotCounted) {
    // "lots" stands where a number belongs, so parsing stops at its first letter, the "(l)" in the
    // message. The password line comes before it and must not be echoed with the error.
    WriteFile(dir / "players/broken", "#PLAYER\nName Broken~\nPassword Zq8s0~\nGold lots\n#End\n");
    RunResult result = Run({"-t", "player", "-f", "1.02a", "-o", "out", "players/broken"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("ParseNumber: bad format. (l)"), std::string::npos);
    EXPECT_EQ(result.out.find("Zq8s0"), std::string::npos);
    EXPECT_TRUE(ListDir(dir / "out").empty());
}

}  // namespace
