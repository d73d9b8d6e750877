// Paths split and joined as text: the folder of a file is the text before its last "/", a bare
// name lies in ".", and a folder given with trailing slashes names the same folder.
#include "core/file_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FilePaths, AFilePathSplitsAtItsLastSlash) {
    struct Case {
        std::string path, folder, name;
    };
    const Case cases[] = {
        {"game/area/harbor.are", "game/area", "harbor.are"},
        {"harbor.are", ".", "harbor.are"},
        {"/report.json", "", "report.json"},  // "" + "/" + name is the root's file again
        {"a b/c d", "a b", "c d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderPart(c.path), c.folder);
        EXPECT_EQ(NamePart(c.path), c.name);
    }
}

TEST(FilePaths, AFolderJoinsItsNameWithOneSlash) {
    EXPECT_EQ(JoinPath("game/area", "a.are"), "game/area/a.are");
    EXPECT_EQ(JoinPath("game/area/", "a.are"), "game/area/a.are");
    EXPECT_EQ(JoinPath("/", "etc"), "/etc");
    EXPECT_EQ(JoinPath(WithoutTrailingSlashes("game//"), "a"), "game/a");
    EXPECT_EQ(WithoutTrailingSlashes("/"), "/");
    EXPECT_EQ(WithoutTrailingSlashes("a//b//"), "a//b");
}

// A path in a folder, or the folder itself, moves with it; a path that only begins like the folder
// stays, and so does everything when there is nowhere to move to.
TEST(FilePaths, RerootedMovesWhatLiesInTheFolderOnly) {
    const struct {
        const char* path;
        const char* from;
        const char* to;
        const char* rerooted;
    } kCases[] = {
        {"new/area/a.are", "new", "x/.new.vantrel-1", "x/.new.vantrel-1/area/a.are"},
        {"new", "new", "x/.new.vantrel-1", "x/.new.vantrel-1"},
        {"newer/a.are", "new", "x/.new.vantrel-1", "newer/a.are"},
        {"old/a.are", "new", "x/.new.vantrel-1", "old/a.are"},
        {"new/a.are", "new", "", "new/a.are"},
        {"/a", "/", "/tmp/t", "/tmp/t/a"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Rerooted(c.path, c.from, c.to), c.rerooted);
    }
}

}  // namespace
