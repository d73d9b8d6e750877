#include <gtest/gtest.h>

#include <memory>

#include "area/area_reader.h"
#include "area/area_references.h"
#include "tests/support/test_files.h"

namespace {

// An area that defines mobile 10, object 20 and room 30, and holds the given resets, one per
// line from line 100 on.
std::unique_ptr<CAreaDataV2> AreaWith(const std::vector<CResetData>& resets) {
    auto area = std::make_unique<CAreaDataV2>("Test", 1);
    area->Mobiles.emplace_back(10);
    area->Objects.emplace_back(20);
    area->Rooms.emplace_back(30);
    uint32_t line = 100;
    for (CResetData reset : resets) {
        reset.LineNumber = line++;
        area->Resets.push_back(reset);
    }
    return area;
}

std::vector<std::string> Texts(const std::vector<RunFinding>& findings) {
    std::vector<std::string> texts;
    for (const RunFinding& finding : findings) texts.push_back(finding.text);
    return texts;
}

// Every reset letter is judged by what it names; forms that name nothing by vnum are passed.
TEST(AreaReferences, EachResetLetterNamesWhatItPlaces) {
    struct Case {
        CResetData reset;
        std::vector<std::string> found;  // the finding texts after "a.are:100: "
    };
    const Case cases[] = {
        {{'M', 0, 10, 1, 30}, {}},
        {{'M', 0, 11, 1, 31}, {"reset 'M' names mobile 11", "reset 'M' names room 31"}},
        {{'O', 0, 21, 1, 30}, {"reset 'O' names object 21"}},
        {{'O', 0, 20, 1, 31}, {"reset 'O' names room 31"}},
        {{'G', 1, 21, 0, 0}, {"reset 'G' names object 21"}},
        {{'E', 1, 21, 0, 16}, {"reset 'E' names object 21"}},
        {{'P', 0, 21, 1, 22}, {"reset 'P' names object 21", "reset 'P' names container object 22"}},
        {{'P', 1, 20, 1, 0}, {}},  // into the last object
        {{'H', 0, 21, 0, 0}, {"reset 'H' names object 21"}},
        {{'H', 0, 0, 0, 0}, {}},
        {{'D', 0, 31, 0, 1}, {"reset 'D' names room 31"}},
        {{'R', 0, 31, 4, 0}, {"reset 'R' names room 31"}},
        {{'T', 0, 1, 5, 31}, {"reset 'T' names room 31"}},
        {{'T', 2, 1, 5, 99}, {}},  // an object trap
        {{'B', 0, 31, 0, 1}, {"reset 'B' names room 31"}},
        {{'B', 0, 31, 3, 1}, {"reset 'B' names room 31"}},
        {{'B', 0, 21, 1 | 256, 1}, {"reset 'B' names object 21"}},
        {{'B', 0, 99, 2, 1}, {}},  // the mobile form takes the last mobile
        {{'B', 0, 99, 4, 1}, {}},
    };
    for (const Case& c : cases) {
        AreaReferenceIndex index;
        index.Add("a.are", *AreaWith({c.reset}));
        std::vector<std::string> expected;
        for (const std::string& text : c.found)
            expected.push_back("a.are:100: " + text + ", which no area of this run defines");
        EXPECT_EQ(Texts(index.FindDangling()), expected) << c.reset.Command;
    }
}

// One index over every area: what one area defines satisfies another's references, whatever
// order they were added in; the listing goes by file, then by line.
TEST(AreaReferences, OneIndexOverEveryAreaListsByFileThenLine) {
    std::unique_ptr<CAreaDataV2> first = AreaWith({{'M', 0, 40, 1, 30}, {'O', 0, 77, 1, 30}});
    CExitData& exit = first->Rooms.front().Exits.emplace_back();
    exit.Direction = 2;
    exit.DestinationVnum = 50;
    exit.LineNumber = 12;
    CExitData& nowhere = first->Rooms.front().Exits.emplace_back();
    nowhere.DestinationVnum = -1;  // leads nowhere by design
    nowhere.LineNumber = 13;
    first->Shops.emplace_back().KeeperVnum = 88;
    first->Shops.back().LineNumber = 200;
    first->Specials.emplace_back(89, "spec_fido").LineNumber = 5;

    CAreaDataV2 second("Second", 1);
    second.Mobiles.emplace_back(40);
    second.Rooms.emplace_back(50);
    second.Repairs.emplace_back().KeeperVnum = 10;  // the first area's mobile
    second.Repairs.back().LineNumber = 3;
    second.Specials.emplace_back(91, "spec_thief").LineNumber = 4;

    AreaReferenceIndex index;
    index.Add("zones/first.are", *first);
    index.Add("zones/second.are", second);
    std::vector<RunFinding> found = index.FindDangling();
    EXPECT_EQ(Texts(found),
              (std::vector<std::string>{
                  "zones/first.are:5: special spec_fido names mobile 89, which no area of this run "
                  "defines",
                  "zones/first.are:101: reset 'O' names object 77, which no area of this run "
                  "defines",
                  "zones/first.are:200: shop names keeper mobile 88, which no area of this run "
                  "defines",
                  "zones/second.are:4: special spec_thief names mobile 91, which no area of this "
                  "run defines",
              }));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[1].file, "zones/first.are");
    EXPECT_EQ(found[1].line, 101u);
}

// The reader gives resets, exits, shops, repair shops and specials the line they start on.
TEST(AreaReferences, ReaderKeepsTheLinesOfWhatRefers) {
    MessageScope scope;
    std::unique_ptr<CAreaDataV2> area =
        LoadV14AreaFile(SourcePath("tests/fixtures/area/world/east.are"));
    ASSERT_TRUE(area);
    ASSERT_EQ(area->Rooms.size(), 1u);
    ASSERT_EQ(area->Rooms.front().Exits.size(), 2u);
    EXPECT_EQ(area->Rooms.front().Exits.front().LineNumber, 10u);
    EXPECT_EQ(area->Rooms.front().Exits.back().LineNumber, 15u);
    std::vector<uint32_t> resetLines;
    for (const CResetData& reset : area->Resets) resetLines.push_back(reset.LineNumber);
    EXPECT_EQ(resetLines, (std::vector<uint32_t>{24, 25, 26}));
    ASSERT_EQ(area->Repairs.size(), 1u);
    EXPECT_EQ(area->Repairs.front().LineNumber, 29u);
    ASSERT_EQ(area->Specials.size(), 1u);
    EXPECT_EQ(area->Specials.front().LineNumber, 32u);

    std::unique_ptr<CAreaDataV2> north =
        LoadV14AreaFile(SourcePath("tests/fixtures/area/world/north.are"));
    ASSERT_TRUE(north);
    ASSERT_EQ(north->Shops.size(), 1u);
    EXPECT_EQ(north->Shops.front().LineNumber, 44u);
}

}  // namespace
