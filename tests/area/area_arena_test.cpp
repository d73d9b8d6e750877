/*
 * Checks that an area's records, with their strings and lists, live in the memory resource the
 * area itself holds. One test loads and converts area files under an allocation counter; the other
 * adds records built outside an area and compares the resource that their strings and lists report
 * with the area's own. Where the counter starts matters, since what is allocated after that point
 * counts against the expected zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <memory_resource>
#include <string>
#include <utility>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_records.h"
#include "core/file_types.h"
#include "skill/skill_slot_table.h"
#include "tests/support/counting_resource.h"
#include "tests/support/test_files.h"

namespace {

// Reading and converting make every string and list of every record in the area's arena. (The
// complete area names rooms it does not have, so it is only read.)
TEST(AreaArena, ReadingAndConvertingTakeNoMemoryOutsideTheArea) {
    // Left empty: object slots then find no skill, which is enough for a test that looks at
    // memory, not at names.
    const CSkillSlotTable skills;
    const std::pair<const char*, bool> files[] = {{"tests/fixtures/area/complete.are", false},
                                                  {"examples/area/millbrook.are", true},
                                                  {"examples/area/harbor.are", true}};
    for (auto [file, converts] : files) {
        SCOPED_TRACE(file);
        MessageScope scope;
        // Started before the load, so that reading and converting fall under one count.
        CountingDefaultResource counting;
        std::unique_ptr<CAreaDataV2> area = LoadV14AreaFile(SourcePath(file));
        ASSERT_NE(area, nullptr) << theMessages.Joined();
        // An area without records would pass the count without having tested it.
        ASSERT_FALSE(area->Mobiles.empty() || area->Objects.empty() || area->Rooms.empty());
        if (converts) {
            area = ConvertArea(std::move(area), skills);
            ASSERT_NE(area, nullptr) << theMessages.Joined();
        }
        EXPECT_EQ(counting.Allocations(), 0);
    }
}

// A short text could sit in the string's own buffer, need no memory and hide an allocation in the
// wrong place.
const char* const kLong = "a text too long to be held inside the string itself";

// Records made on their own (on the heap) and added to an area, by copy or by move, are made
// again in the area's arena, down to the strings of their sub-records.
TEST(AreaArena, RecordsAddedToAnAreaAreMadeInItsArena) {
    CMobileData mobile(1);
    mobile.Keywords = mobile.ShortDescription = mobile.LongDescription = mobile.Description = kLong;
    mobile.Programs.push_back({0, kLong, kLong, kLong});
    CAreaObjData object(2);
    object.Keywords = object.ShortDescription = object.SpellNames = kLong;
    object.LongDescription = object.ActionDescription = kLong;
    object.ExtraDescriptions.push_back({kLong, kLong});
    object.Programs.push_back({0, kLong, kLong, kLong});
    object.AntiClassNames.emplace_back(kLong);
    object.Affects.push_back({18, 1});
    CRoomData room(3);
    room.Name = room.Description = kLong;
    room.Exits.emplace_back().Keyword = kLong;
    room.Exits.back().Description = kLong;
    room.ExtraDescriptions.push_back({kLong, kLong});
    room.Programs.push_back({0, kLong, kLong, kLong});
    room.Resets.emplace_back('M', 0, 1, 1, 3);
    CShopData shop;
    shop.Comment = kLong;
    CRepairData repair;
    repair.Comment = kLong;

    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "copied");
        // Made anew for each pass and before the counter, so building the area is not counted.
        CAreaDataV2 area("Test", 1);
        CountingDefaultResource counting;
        auto add = [moved](auto& list, auto& record) {
            if (moved) {
                // The copy takes its memory from the default resource, not from the arena. Buffers
                // cannot be handed over between different resources, so the move into the list
                // must make the texts again.
                auto copy = record;  // the heap record itself, moved in
                list.push_back(std::move(copy));
            } else {
                list.push_back(record);
            }
        };
        add(area.Mobiles, mobile);
        add(area.Objects, object);
        add(area.Rooms, room);
        add(area.Shops, shop);
        add(area.Repairs, repair);
        area.Specials.emplace_back(1, kLong);
        // In the moved pass the copy made inside add allocates by itself, so zero can be expected
        // just for copying.
        if (!moved) {
            EXPECT_EQ(counting.Allocations(), 0);
        }

        std::pmr::memory_resource* const arena = area.get_allocator().resource();
        // Compares addresses: an equal but separate resource would not do.
        auto in = [arena](const auto& held) { return held.get_allocator().resource() == arena; };
        const CMobileData& m = area.Mobiles.back();
        EXPECT_TRUE(in(m.Keywords) && in(m.Description) && in(m.Programs));
        EXPECT_TRUE(in(m.Programs[0].Body) && in(m.Programs[0].TypeName));
        const CAreaObjData& o = area.Objects.back();
        EXPECT_TRUE(in(o.SpellNames) && in(o.ActionDescription) && in(o.Affects));
        EXPECT_TRUE(in(o.ExtraDescriptions[0].Description) && in(o.Programs[0].Arguments));
        EXPECT_TRUE(in(o.AntiClassNames) && in(o.AntiClassNames[0]));
        const CRoomData& r = area.Rooms.back();
        EXPECT_TRUE(in(r.Name) && in(r.Exits[0].Keyword) && in(r.Exits[0].Description));
        EXPECT_TRUE(in(r.ExtraDescriptions[0].Keyword) && in(r.Programs[0].Body));
        EXPECT_TRUE(in(r.Resets));
        EXPECT_TRUE(in(area.Shops.back().Comment) && in(area.Repairs.back().Comment));
        EXPECT_TRUE(in(area.Specials.back().FunctionName));
        // Being in the arena is not enough: the contents must have survived the transfer.
        EXPECT_EQ(m.Programs[0].Body, kLong);
        EXPECT_EQ(o.ExtraDescriptions[0].Keyword, kLong);
        EXPECT_EQ(r.Exits[0].Description, kLong);
        EXPECT_EQ(r.Resets[0].Argument3, 3);
    }
}

}  // namespace
