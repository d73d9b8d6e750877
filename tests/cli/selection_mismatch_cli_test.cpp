// A folder given where the selection wants a file, or the players' folder of letter folders given
// whole, is a usage error that says what to give instead, before anything is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class SelectionMismatch : public CommandTest {
  protected:
    // The sample installation in "game/": its players are in letter folders.
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    }
};

TEST_F(SelectionMismatch, IsRefusedOnOneLineSayingWhatToChoose) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {{"-t", "class", "game/classes"}, "game/classes is a folder: choose -s dir"},
        {{"-t", "class", "-s", "file", "game/classes/"},
         "game/classes/ is a folder: choose -s dir"},
        {{"-t", "area", "-s", "list", "game/area"}, "game/area is a folder: choose -s dir"},
        {{"--check", "-t", "race", "-s", "list", "game/races"},
         "game/races is a folder: choose -s dir"},
        {{"-t", "player", "-f", "1.02a", "-s", "dir", "game/player"},
         "game/player: player files are in letter folders: choose one, or use vantrel migrate"},
        {{"-t", "player", "-f", "1.02a", "game/player/i"},
         "game/player/i is a folder: choose -s dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        fs::remove(dir / "Vantrel.log");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end() - 1, {"--report", "report.json", "-o", "out"});
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "vantrel: " + c.err + "\n");
        EXPECT_EQ(result.out, "");
        // Nothing was read or written: no log, no report, no output.
        EXPECT_FALSE(Exists("Vantrel.log"));
        EXPECT_FALSE(Exists("report.json"));
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}

// What fits is not touched by the rule: a letter folder with -s dir, and a folder of players
// without letter folders.
TEST_F(SelectionMismatch, FolderRunsThatFitGoOn) {
    const RunResult letter =
        Run({"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "out", "game/player/i"});
    EXPECT_EQ(letter.status, 0) << letter.err;
    EXPECT_EQ(letter.err, "");
    EXPECT_FALSE(fs::is_empty(dir / "out"));

    fs::create_directories(dir / "flat");
    fs::copy(dir / "game/player/i", dir / "flat", fs::copy_options::recursive);
    const RunResult flat = Run({"-t", "player", "-f", "1.02a", "-s", "dir", "-o", "out", "flat"});
    EXPECT_EQ(flat.status, 0) << flat.err;
}

}  // namespace
