/*
 * Checks when two names mean one file, using real files, links and an open descriptor in a
 * temporary folder. What exists is told apart by its identity; where nothing exists yet, the
 * normalised path decides, which the last test checks by itself.
 */
#include "core/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_files.h"

namespace {

// Every way of naming one file names the same file; a copy, or a place where nothing is yet
// that normalises differently, does not.
TEST(FileIdentity, SameFileByDeviceAndInodeOrByNormalisedPath) {
    TempDir dir;
    // The system walks through "sub" to resolve "./sub/../a", so the folder has to be there.
    std::filesystem::create_directory(dir / "sub");
    WriteFile(dir / "a", "bytes");
    // The same bytes as "a", so that a comparison by content would be caught.
    WriteFile(dir / "copy", "bytes");
    std::filesystem::create_hard_link(dir / "a", dir / "hard");
    std::filesystem::create_symlink(dir / "a", dir / "soft");
    const struct Case {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {dir / "a", dir / "a", true},
        {dir / "a", dir / "./sub/../a", true},
        {dir / "a", dir / "hard", true},
        {dir / "a", dir / "soft", true},
        {dir / "a", dir / "copy", false},
        {dir / "a", dir / "none", false},
        {dir / "none", dir / "sub/../none", true},
        {dir / "none", dir / "other", false},
        {dir / "soft/../none", dir / "none", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.first << " and " << c.second;
}

TEST(FileIdentity, OfAPathALinkItselfAndAnOpenFile) {
    TempDir dir;
    WriteFile(dir / "a", "bytes");
    std::filesystem::create_symlink(dir / "a", dir / "soft");
    const auto file = IdentityOf(dir / "a");
    // Stop here if there is no identity, or two empty results could pass for equal below.
    ASSERT_TRUE(file);
    EXPECT_EQ(IdentityOf(dir / "soft"), file);  // followed
    EXPECT_EQ(LinkIdentityOf(dir / "a"), file);
    EXPECT_NE(LinkIdentityOf(dir / "soft"), file);  // the link itself
    EXPECT_FALSE(IdentityOf(dir / "none"));
    EXPECT_FALSE(LinkIdentityOf(dir / "none"));
    const int fd = ::open((dir / "a").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(IdentityOf(fd), file);
    ::close(fd);
    // This holds as long as nothing opens a file in between, which could be given the same number.
    EXPECT_FALSE(IdentityOf(fd));  // closed
}

TEST(FileIdentity, NormalisedPathIsAbsoluteWithLinksOfWhatIsThereFollowed) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    // The expected folder is normalised too, since the temporary folder may itself lie below a
    // link.
    const std::string real = NormalisedPath(dir / "real");
    EXPECT_EQ(NormalisedPath(dir / "link/new.txt"), real + "/new.txt");
    // "x" does not exist, yet "x/.." still cancels out.
    EXPECT_EQ(NormalisedPath(dir / "real/./x/../new.txt"), real + "/new.txt");
    EXPECT_TRUE(std::filesystem::path(NormalisedPath("relative/name")).is_absolute());
}

}  // namespace
