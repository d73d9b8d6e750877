// A migration ended by a signal at any point leaves NEW as it was, and nothing beside it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// "Aab", "Aac", ...: a name of letters for each number, as player names are.
std::string NameOf(int n) {
    std::string name = "A";
    for (int i = 0; i < 3; ++i, n /= 26) name += static_cast<char>('a' + n % 26);
    return name;
}

class MigrationInterrupted : public CommandTest {
  protected:
    // The sample installation with thousands of players: a migration long enough to be
    // interrupted on its way.
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        const std::string player = ReadFile(SourcePath("examples/player/i/Ilvara"));
        for (int n = 0; n < kPlayers; ++n) {
            std::string text = player;
            const std::string name = NameOf(n);
            for (std::size_t at = text.find("Ilvara"); at != std::string::npos;
                 at = text.find("Ilvara", at + name.size()))
                text.replace(at, 6, name);
            const std::string folder = dir / ("old/player/" + name.substr(1, 1));
            fs::create_directories(folder);
            WriteFile(folder + "/" + name, text);
        }
    }
    static constexpr int kPlayers = 4000;
};

TEST_F(MigrationInterrupted, AtAnyPointNewIsAsItWasAndNothingIsLeftBesideIt) {
    int interrupted = 0;
    for (int point = 0; point < 10; ++point) {
        SCOPED_TRACE(point);
        const int signal = point % 2 == 0 ? SIGINT : SIGTERM;
        const bool twice = point % 3 == 2;  // the second ends the run at once
        options.whileRunning = [&](pid_t child) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10 + 25 * point));
            ::kill(child, signal);
            if (twice) ::kill(child, signal);
        };
        const RunResult result = Run({"migrate", "old", "new"});
        if (result.signal == signal && !fs::exists(dir / "new")) {
            ++interrupted;
        } else {
            // Done before the signal came, or the signal came once the tree was in place: the
            // whole tree is there.
            if (result.signal == 0) {
                EXPECT_EQ(result.status, 1) << result.err;  // the sample's broken area
            }
            EXPECT_TRUE(fs::exists(dir / "new/area/area.lst")) << result.signal << result.err;
            EXPECT_EQ(ListDir(dir / "new/player/a").size(), (kPlayers + 25) / 26);
            fs::remove_all(dir / "new");
        }
        EXPECT_EQ(ListDir(dir.Path()), (Lines{"old", "out"}));
    }
    EXPECT_GT(interrupted, 0);
}

}  // namespace
