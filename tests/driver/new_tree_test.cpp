#include "driver/new_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/migration.h"
#include "tests/driver/scripted_ui.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class NewTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        settings.oldPath = dir / "old";
        settings.newPath = dir / "new";
    }
    void TearDown() override { NewTree::WatchSteps(nullptr); }

    TempDir dir;
    MigrationSettings settings;
    ScriptedUi ui;
};

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Whether NEW is there or an empty folder, the tree takes its place whole once it is on the disk:
// its file system is synced, then it is renamed into place, then the folder holding the new
// names is synced. Nothing of the building is left, and an empty NEW keeps its inode.
TEST_F(NewTreeTest, TheTreeIsSyncedThenPutInPlaceThenItsParentSynced) {
    for (const bool newThere : {false, true}) {
        SCOPED_TRACE(newThere ? "NEW an empty folder" : "NEW not there");
        fs::remove_all(dir / "new");
        if (newThere) fs::create_directory(dir / "new");
        const ino_t inode = InodeOf(dir / "new");
        Lines steps;
        NewTree::WatchSteps([&](const std::string& step) {
            steps.push_back(step + (fs::exists(dir / "new/Vantrel.log") ? " placed" : " aside"));
        });

        const MigrationOutcome outcome = Migrate(settings, ui);
        EXPECT_EQ(outcome.thrownAway, "");
        EXPECT_EQ(steps, (Lines{"syncfs aside", "rename aside", "fsync placed"}));
        EXPECT_TRUE(fs::exists(dir / "new/area/Millbrook.are"));
        EXPECT_EQ(ListDir(dir.Path()), (Lines{"new", "old"}));
        const Lines inside = ListDir(dir / "new");
        for (const std::string& name : inside)
            EXPECT_EQ(name.find(".vantrel"), std::string::npos) << name;
        if (newThere) {
            EXPECT_EQ(InodeOf(dir / "new"), inode);
        }
    }
}

// A migration whose NEW another one holds is refused before it writes anything; what a killed
// migration left is removed by the next one, but not while a migration still holds it.
TEST_F(NewTreeTest, OneMigrationAtATimeAndWhatAKilledOneLeftIsRemoved) {
    const std::string lock = dir / ".new.vantrel-lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    MigrationOutcome outcome = Migrate(settings, ui);
    EXPECT_EQ(outcome.refusal, dir / "new" + " is being migrated into by another run");
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_EQ(ListDir(dir.Path()), (Lines{".new.vantrel-lock", "old"}));
    ::close(held);
    fs::remove(lock);

    // One left by a killed migration, and one of a migration still going on.
    fs::create_directories(dir / ".new.vantrel-dead01/area");
    fs::create_directories(dir / ".new.vantrel-alive1");
    const int alive = ::open((dir / ".new.vantrel-alive1").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(alive, LOCK_EX), 0);
    outcome = Migrate(settings, ui);
    EXPECT_EQ(outcome.refusal, "");
    EXPECT_EQ(outcome.staleRemoved, (Lines{dir / ".new.vantrel-dead01"}));
    EXPECT_EQ(ListDir(dir.Path()), (Lines{".new.vantrel-alive1", "new", "old"}));
    ::close(alive);
}

// The user reads NEW's paths, never those of the folder the tree is built in.
TEST(NewTree, TextsNameNewAsTheUserNamedIt) {
    TempDir dir;
    NewTree tree;
    std::string why;
    ASSERT_EQ(tree.Begin(dir / "new", why), NewTree::Start::Begun) << why;
    const std::string written = tree.Written(dir / "new/area/a.are");
    EXPECT_NE(written, dir / "new/area/a.are");
    EXPECT_EQ(tree.Shown("Cannot write " + written + " nor " + written),
              "Cannot write " + dir / "new/area/a.are" + " nor " + dir / "new/area/a.are");
    MessageList texts;
    texts.Push("Area File Created:");
    texts.Push(written);
    tree.ShowAsNamed(texts);
    EXPECT_EQ(texts.Strings(), (Lines{"Area File Created:", dir / "new/area/a.are"}));
    tree.ThrowAway();
    EXPECT_EQ(ListDir(dir.Path()), (Lines{".new.vantrel-lock"}));  // let go with the tree
}

}  // namespace
