// A migration is one act: two at once give one new tree and one refusal, and a NEW that is the
// old tree under another name, or a report that would land in it, is refused before anything
// is written.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class MigrationTransaction : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
    }

    // Every path of the tree with its bytes.
    std::map<std::string, std::string> Contents(const std::string& root) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = fs::relative(entry.path(), root).string();
            if (name == "Vantrel.log") continue;  // its headers hold the time
            files[name] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
        }
        return files;
    }
};

TEST_F(MigrationTransaction, TwoMigrationsStartedTogetherGiveOneTreeAndOneRefusal) {
    ASSERT_EQ(Run({"migrate", "old", "alone"}).status, 1);  // the sample's broken area
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir / "new");
        auto first = std::async(std::launch::async, [&] { return Run({"migrate", "old", "new"}); });
        auto second = std::async(std::launch::async, [&] {
            return Run({"migrate", "old", "new"});
        });
        const RunResult a = first.get();
        const RunResult b = second.get();
        const RunResult& refused = a.status == 2 ? a : b;
        const RunResult& made = a.status == 2 ? b : a;
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(made.status, 1);
        EXPECT_TRUE(refused.err.find("new is being migrated into by another run") !=
                        std::string::npos ||
                    refused.err.find("new is not empty") != std::string::npos)
            << refused.err;
        EXPECT_EQ(Contents(dir / "new"), Contents(dir / "alone"));
        EXPECT_EQ(ListDir(dir.Path()), (Lines{"alone", "new", "old", "out"}))
            << "only the trees are left";
    }
}

// NEW as an empty folder of the old tree under another name (a bind mount) would write the new
// tree into the old one; a report spelled through a link the migration carries over, then "..",
// would land wherever the link leads.
TEST_F(MigrationTransaction, NewOrItsReportInTheOldTreeUnderAnotherNameIsRefused) {
    fs::create_directory_symlink("../area", dir / "old/gods/arealink");
    RunResult result =
        Run({"migrate", "--report", "new/gods/arealink/../report.json", "old", "new"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("would be written through new/gods/arealink, a symbolic link the "
                              "migration carries over"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_FALSE(fs::exists(dir / "old/report.json"));

    fs::create_directories(dir / "old/gods/empty");
    fs::create_directories(dir / "mounted");
    if (::mount((dir / "old/gods/empty").c_str(), (dir / "mounted").c_str(), nullptr, MS_BIND,
                nullptr) != 0)
        GTEST_SKIP() << "no bind mount may be made here";
    result = Run({"migrate", "old", "mounted"});
    ::umount((dir / "mounted").c_str());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("mounted lies inside old, which a migration never writes to (it is "
                              "old/gods/empty under another name)"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(ListDir(dir / "old/gods/empty").empty());
}

}  // namespace
