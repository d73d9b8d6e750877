#include "core/list_files.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using namespace std::string_literals;

// A race or class list's bytes in memory give the names the file holding them gives.
TEST(ReadListFile, BytesInMemoryReadAsTheFileHoldingThem) {
    const struct Case {
        std::string text;
        NameList names;
    } cases[] = {
        {"human.race\nelf.race\n$\ndwarf.race\n", {"human", "elf"}},
        {"* races\r\nhuman.race\r\n\r\n.hidden\r\npixie.race", {"human", "pixie"}},
        {"  gith.race  \nnodot\n", {"gith"}},  // blanks before a line are passed over
        {"hu\0man.race\nelf.race\n"s, {"elf"}},
        {"$\nhuman.race\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "race.lst", c.text);
        NameList fromFile;
        NameList fromBytes;
        EXPECT_EQ(ReadListFile(ListFileKind::RaceList, fromFile, dir / "human.race"),
                  !c.names.empty())
            << c.text;
        EXPECT_EQ(ReadListFileBytes(fromBytes, c.text), !c.names.empty()) << c.text;
        EXPECT_EQ(fromFile, c.names) << c.text;
        EXPECT_EQ(fromBytes, c.names) << c.text;
    }
}

}  // namespace
