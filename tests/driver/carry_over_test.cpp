#include "driver/carry_over.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/support/test_files.h"

namespace {

// Notes the permission bits each file has at the moment it takes its place in the new tree.
class WatchingGuard : public NewTreeGuard {
  public:
    WatchingGuard() : NewTreeGuard(false) {}
    void Placed(const std::string& path) override {
        struct stat info {};
        bitsWhenPlaced[path] = ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : ~0u;
        NewTreeGuard::Placed(path);
    }
    std::map<std::string, unsigned> bitsWhenPlaced;
};

unsigned BitsOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : ~0u;
}

// A file carried over or written new has its bits before anyone can see it in the new tree,
// whatever the umask would give a new file: a private file is never open to all, not even for
// a moment, and a file that could not get its bits never takes its place.
TEST(CarryOver, FilesHaveTheirBitsBeforeTheyTakeTheirPlace) {
    TempDir dir;
    const mode_t umask = ::umask(022);
    for (const unsigned mode : {0600u, 0640u, 0444u, 0750u, 0666u}) {
        SCOPED_TRACE(mode);
        const std::string from = dir / ("old-" + std::to_string(mode));
        const std::string carried = dir / ("carried-" + std::to_string(mode));
        const std::string written = dir / ("written-" + std::to_string(mode));
        WriteFile(from, "some bytes\n");
        ASSERT_EQ(::chmod(from.c_str(), mode), 0);
        WatchingGuard guard;

        EXPECT_EQ(CarryOverFile(from, carried, guard, false), std::nullopt);
        EXPECT_EQ(WriteNewFile(written, "a list\n", mode, guard, false), std::nullopt);

        EXPECT_EQ(guard.bitsWhenPlaced[carried], mode);
        EXPECT_EQ(guard.bitsWhenPlaced[written], mode);
        EXPECT_EQ(BitsOf(carried), mode);
        EXPECT_EQ(BitsOf(written), mode);
        EXPECT_EQ(ReadFile(carried), "some bytes\n");
    }
    ::umask(umask);
}

// A file that a running server saves while it is carried over is read again until it holds
// still, and the copy is of the last reading; one that never does fails with a message that
// says so, and no copy of it, whole or half, takes its place.
TEST(CarryOver, AFileThatChangesWhileItIsReadIsReadAgainUntilItHoldsStill) {
    struct Case {
        int changes;  // how many of its readings the file changes during
        bool carried;
        int readings;
    };
    for (const Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{3, true, 4}, Case{4, false, 4},
                         Case{10, false, 4}}) {
        SCOPED_TRACE(c.changes);
        TempDir dir;
        const std::string from = dir / "Korrin";
        const std::string to = dir / "new-Korrin";
        WriteFile(from, "Name Korrin~\n");
        int readings = 0;
        SetCarryOverReadHookForTest([&](const std::string& path) {
            ++readings;
            if (readings <= c.changes) WriteFile(path, ReadFile(path) + "Gold 1\n");
        });
        NewTreeGuard guard(false);
        const std::optional<std::string> why = CarryOverFile(from, to, guard, false);
        SetCarryOverReadHookForTest(nullptr);
        EXPECT_EQ(readings, c.readings);
        if (c.carried) {
            EXPECT_EQ(why, std::nullopt);
            EXPECT_EQ(ReadFile(to), ReadFile(from));
        } else {
            EXPECT_EQ(why, from +
                               " changed while it was read, each time it was read: stop the "
                               "server that writes it first, then run again.");
            EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Korrin"});
        }
    }
}

}  // namespace
