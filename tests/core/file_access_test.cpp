/*
 * Checks the reasons given for a path that cannot be read or written, by putting one table of
 * paths in a temporary folder to both questions.
 */
#include "core/file_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

TEST(FileAccess, ReasonsAUserCanActOn) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    std::filesystem::create_directories(dir / "folder");
    struct Case {
        std::string path;
        std::string unreadable;
        std::string unwritable;
    };
    // An empty reason means the path will do: "gone" cannot be read but can be written, since its
    // folder is there. For "gone/deeper" the write reason names "gone", the part that is missing,
    // not the whole path.
    const std::vector<Case> cases{
        {dir / "file", "", ""},
        {dir / "folder", "is a folder", dir / "folder is a folder"},
        {dir / "gone", "No such file or directory", ""},
        {dir / "gone/deeper", "No such file or directory", dir / "gone: No such file or directory"},
        {dir / "file/below", "Not a directory", dir / "file is not a folder"},
        {"~/no such place/here", "No such file or directory (the shell did not expand ~)",
         "~/no such place: No such file or directory (the shell did not expand ~)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WhyNotReadable(c.path), c.unreadable);
        EXPECT_EQ(WhyNotWritable(c.path), c.unwritable);
        EXPECT_EQ(CannotReadText(c.path), c.unreadable.empty() ? "" : c.path + ": " + c.unreadable);
    }
    // A "~" that runs straight on into a name does not count.
    EXPECT_TRUE(IsUnexpandedHome("~/no such place"));
    EXPECT_FALSE(IsUnexpandedHome("~no such place"));
    EXPECT_FALSE(IsUnexpandedHome("no such place"));
}
