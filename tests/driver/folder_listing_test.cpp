#include "driver/folder_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

// A listing comes in byte order of the names, whether they differ in their first eight bytes
// or only after them, and bytes above 127 order after every ASCII one.
TEST(FolderListing, NamesComeInByteOrder) {
    TempDir dir;
    const std::vector<std::string> sorted = {
        "B",         "Zed",        "a",        "a.b", "abcdefgh",         "abcdefghA",
        "abcdefghZ", "abcdefghZz", "abcdefgi", "b",   "\xc3\xa9t\xc3\xa9"};
    for (auto name = sorted.rbegin(); name != sorted.rend(); ++name) WriteFile(dir / *name, "");
    int error = 0;
    const auto entries = ListFolder(dir.Path(), error);
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const FolderEntry& entry : *entries) names.push_back(entry.name);
    EXPECT_EQ(names, sorted);
}

}  // namespace
