/*
 * Builds one small installation in a temporary folder for each row of a table and checks which
 * area file, if any, AreasAlreadyKestrune2 gives back as proof that the areas are converted
 * already. The answer is a path, and an empty string stands for no. A second test pins the
 * sentence AreasAlreadyKestrune2Reason makes from the installation's path and such an area path.
 */
#include "driver/installation_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/messages.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Whether an installation's areas are Kestrune 2.xx files already is told by the first area its
// area list names, help files before it passed over.
TEST(AreasAlreadyKestrune2, TellsByTheFirstAreaOfTheList) {
    struct Case {
        const char* what;
        std::string list;    // area/area.lst; nothing written when empty
        std::string first;   // area/a.are
        std::string second;  // area/b.are
        const char* found;   // the area named, or "" for none
    };
    // The number decides, not where the line stands: 1000 still counts when it follows #AREA, as
    // the second row shows, while v14 has 1 there and does not.
    const std::string v2 = "#VERSION   1000\n#AREA      Done~\n#AUTHOR    x~\n";
    const std::string v14 = "#AREA   Old~\n#VERSION 1\n#AUTHOR x~\n";
    const std::string help = "#HELPS\n\n0 SUMMARY~\ntext~\n0 $~\n";
    // #VERSION is found on the first or second line of an area but not on the third, and its
    // number is compared whole, so 10000 does not pass for 1000.
    const Case cases[] = {
        {"written by Kestrune 2.xx", "a.are\nb.are\n$\n", v2, v14, "a.are"},
        {"the version after #AREA", "a.are\n$\n", "#AREA Done~\n#VERSION 1000\n", "", "a.are"},
        {"a keyed header", "a.are\n$\n", "#AREADATA\n#VERSION 1000\n", "", "a.are"},
        {"CR LF lines", "* areas\r\na.are\r\n$\r\n", "#VERSION 1000\r\n#AREA Done~\r\n", "",
         "a.are"},
        {"a help file first", "a.are\nb.are\n$\n", help, v2, "b.are"},
        {"a Gralm 1.4 area first", "a.are\nb.are\n$\n", v14, v2, ""},
        {"version 0, no line", "a.are\n$\n", "#AREA Old~\n#AUTHOR x~\n", "", ""},
        {"another version", "a.are\n$\n", "#VERSION 213\n#AREA Later~\n", "", ""},
        {"a longer number", "a.are\n$\n", "#VERSION 10000\n#AREA Later~\n", "", ""},
        {"a version too far down", "a.are\n$\n", "#AREA Old~\n#AUTHOR x~\n#VERSION 1000\n", "", ""},
        {"no number", "a.are\n$\n", "#VERSION\n#AREA Odd~\n", "", ""},
        {"an empty area", "a.are\n$\n", "", "", ""},
        {"a first area missing", "gone.are\nb.are\n$\n", "", v2, ""},
        {"a list naming none", "* nothing\n$\nb.are\n", "", v2, ""},
        {"no list", "", v2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir / "old/area");
        // An empty text leaves its file out altogether, so the "no list" row has a.are on disk and
        // nothing that names it.
        if (!c.list.empty()) WriteFile(dir / "old/area/area.lst", c.list);
        if (!c.first.empty()) WriteFile(dir / "old/area/a.are", c.first);
        if (!c.second.empty()) WriteFile(dir / "old/area/b.are", c.second);
        const std::string found = AreasAlreadyKestrune2(dir / "old");
        EXPECT_EQ(found, *c.found ? dir / ("old/area/" + std::string(c.found)) : "");
        // Looking is no part of any file's account.
        EXPECT_TRUE(theMessages.Texts().empty());
    }
}

TEST(AreasAlreadyKestrune2, TheReasonNamesTheAreaAndHowToGoOn) {
    const std::string reason = AreasAlreadyKestrune2Reason("old", "old/area/a.are");
    EXPECT_EQ(reason,
              "the areas of old are Kestrune 2.xx files already (old/area/a.are holds "
              "#VERSION 1000): migrating them again converts them with warnings; --force "
              "migrates all the same");
    // The reason has to stay on one line, however its wording changes.
    EXPECT_EQ(reason.find('\n'), std::string::npos);
}

}  // namespace
