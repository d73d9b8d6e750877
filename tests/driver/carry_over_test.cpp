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

}  // namespace
