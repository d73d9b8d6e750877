/*
 * Pins down the conversion of a loaded area, first piece by piece and then as a whole. Positions,
 * race languages, mobiles, objects, the room index and the distribution of resets have tests of
 * their own, and ConvertArea is then run on small areas built by hand. Many tests are tables of
 * cases in which input and expected result share a row. Messages and the warning count are global,
 * so tests that read them open a MessageScope first and rely on nothing being held over from the
 * case before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "area/area_convert.h"
#include "core/file_types.h"
#include "core/gralm_exception.h"
#include "core/name_tables.h"
#include "skill/skill_slot_table.h"
#include "tests/support/test_files.h"

namespace {

TEST(MapPosition, RenumbersTheGralmPositions) {
    // Values 5 to 11 are renumbered and the other cases below 100 stay. From 100 up, 100 is taken
    // off and the rest is not renumbered: 105 gives 5, not 6.
    const std::pair<int, int> cases[] = {
        {-3, -3}, {0, 0},   {4, 4},   {5, 6},   {6, 8},   {7, 9},   {8, 12},   {9, 13},
        {10, 14}, {11, 15}, {12, 12}, {99, 99}, {100, 0}, {105, 5}, {112, 12}, {32767, 32667},
    };
    for (auto [gralm, kestrune] : cases) EXPECT_EQ(MapPosition(gralm), kestrune) << gralm;
}

// The races of every language, as the game's race list groups them.
TEST(RaceLanguageTable, GivesEveryRaceTheLanguageOfItsGroup) {
    const std::map<int, std::vector<int>> racesByLanguage = {
        {1, {0, 5, 15, 16, 17, 18, 51, 88}},
        {2, {1, 9, 11, 12, 37}},
        {3, {2, 14, 38}},
        {4, {4}},
        {5, {6}},
        {6, {7, 44, 53}},
        {7, {8, 19}},
        {8, {54, 58, 77}},
        {9, {20, 25, 26, 33, 46, 63, 83}},
        {10, {21, 22, 23, 24, 27, 29, 30, 32, 42, 48, 50, 62, 69,
              70, 72, 73, 74, 75, 76, 78, 80, 81, 82, 86, 87}},
        {11, {13, 45, 79}},
        {12, {31}},
        {13, {84}},
        {14, {28, 34, 35, 36, 40, 41, 47, 49, 52, 55, 56, 57,
              59, 60, 61, 64, 65, 66, 67, 68, 71, 85, 89}},
        {15, {39, 43}},
        {16, {90}},
        {18, {3}},
        {20, {10}},
    };
    // Counts how often a race is listed, so the lists and the table are checked in both
    // directions: a wrong language shows in the loop, a race left out or listed twice shows
    // afterwards.
    std::vector<int> seen(kRaceCount, 0);
    for (const auto& [language, races] : racesByLanguage) {
        for (int race : races) {
            ASSERT_LT(race, kRaceCount);
            ++seen[static_cast<std::size_t>(race)];
            EXPECT_EQ(RaceLanguageTable[race], language) << "race " << race;
        }
    }
    for (int race = 0; race < kRaceCount; ++race)
        EXPECT_EQ(seen[static_cast<std::size_t>(race)], 1) << race;
}

struct LanguageCase {
    int race;
    // The two AsRead fields are bit sets, while speaking is the number of a single language, so a
    // 4 as read becomes 3.
    int32_t speaksAsRead;
    int32_t speakingAsRead;
    std::string speaks;  // as the writer names the set
    int32_t speaking;
    int expectedRace;
    uint32_t warnings;
};

TEST(ConvertMobile, BuildsTheLanguagesAndChecksTheRace) {
    // In the row {2, 5, 4 | 16} the 5 holds bits 0 and 2, which are languages 1 and 3, common and
    // dwarven; race 2 adds dwarven again. The spoken bits 2 and 4 mean languages 3 and 5, and 5 is
    // not known, so 3 is spoken. In the row of race 53 the spoken 8 is bit 3, language 4, which
    // orcish does not admit; the result is 1 although common is not in the set.
    const LanguageCase cases[] = {
        // Gralm language bit k is language k + 1; the race adds its own language.
        {1, 1, 1, "common elvish", 1, 1, 0},
        {1, 1, 2, "common elvish", 2, 1, 0},
        // No language bits at all: "all", which admits any spoken language.
        {0, 0, 4, "all common", 3, 0, 0},
        {82, 0, 0, "all mammal", 1, 82, 0},
        // A spoken language the mobile does not know falls back to common.
        {53, 32, 8, "orcish", 1, 53, 0},
        // The lowest spoken language that is known wins.
        {2, 5, 5, "common dwarven", 1, 2, 0},
        {2, 5, 4 | 16, "common dwarven", 3, 2, 0},
        // The top Gralm bit is shifted out of the set.
        {90, static_cast<int32_t>(0x80000000u), -1, "god", 16, 90, 0},
        // Races outside 0 to 90 become human, with one counted warning.
        {91, 0, 0, "all common", 1, 0, 1},
        {-1, 2, 2, "common elvish", 2, 0, 1},
        {90, 0, 0, "all god", 1, 90, 0},
    };
    // In the top bit row the value read is not zero, so losing its one bit to the shift does not
    // turn the set into "all". What remains is language 16, the one race 90 adds.
    for (const LanguageCase& c : cases) {
        MessageScope scope;
        CMobileData mobile(3001);
        mobile.Complex = true;
        mobile.Race = static_cast<int16_t>(c.race);
        mobile.SpeaksAsRead = c.speaksAsRead;
        mobile.SpeakingAsRead = c.speakingAsRead;
        ConvertMobile(mobile);
        SCOPED_TRACE(c.race);
        EXPECT_EQ(mobile.Speaks.ToNames(LanguageNames, kLanguageCount), c.speaks);
        EXPECT_EQ(mobile.Speaking, c.speaking);
        EXPECT_EQ(mobile.Race, c.expectedRace);
        EXPECT_EQ(g_nWarnings, c.warnings);
        if (c.warnings) {
            ASSERT_EQ(theMessages.Texts().size(), 1u);
            EXPECT_EQ(theMessages.Texts()[0], "Warning: Invalid Mob race (" +
                                                  std::to_string(c.race) +
                                                  ") for #3001. Set to HUMAN.");
        } else {
            EXPECT_TRUE(theMessages.Empty());
        }
    }
}

TEST(ConvertMobile, MapsBothPositionsOfASimpleMobile) {
    CMobileData mobile(10);
    mobile.Position = 112;
    mobile.DefaultPosition = 5;
    ConvertMobile(mobile);
    EXPECT_EQ(mobile.Position, 12);
    EXPECT_EQ(mobile.DefaultPosition, 6);
    EXPECT_EQ(mobile.Speaks.ToNames(LanguageNames, kLanguageCount), "all common");
    EXPECT_EQ(mobile.Speaking, 1);
}

// The table sorts these into armor, cure light, fireball, kick and parry, at indexes 0 to 4.
// FindSlot(26) thus gives 2, the spell, and FindSlot(0) gives 3, kick.
CSkillSlotTable SampleSkills() {
    CSkillSlotTable table;
    table.Insert({"fireball", 1, 26});
    table.Insert({"armor", 1, 1});
    table.Insert({"cure light", 1, 16});
    table.Insert({"kick", 2, 0});    // a skill without a slot
    table.Insert({"parry", 2, 26});  // loses slot 26 to the spell
    return table;
}

struct SpellCase {
    int16_t itemType;
    int32_t values[6];
    const char* spellNames;
};

TEST(ConvertObject, NamesTheSpellsOfVersionZeroObjectsBySlot) {
    const CSkillSlotTable skills = SampleSkills();
    // The item type chooses which values are slots: Value1 to Value3 for types 2, 10 and 26,
    // Value3 for 3 and 4, Value4 and Value5 for 60, none for 5 and 9. In the first row 1 gives
    // armor, 26 gives fireball, and 999 matches no entry and gives 'NONE'. Slot 0 is looked up
    // like the rest and finds kick, while -1 finds nothing.
    const SpellCase cases[] = {
        {10, {5, 1, 26, 999, 0, 0}, "'armor' 'fireball' 'NONE'\n"},
        {2, {5, 16, 16, 16, 26, 26}, "'cure light' 'cure light' 'cure light'\n"},
        {26, {5, -1, 0, 1, 0, 0}, "'NONE' 'kick' 'armor'\n"},
        {3, {5, 1, 1, 26, 1, 1}, "'fireball'\n"},
        {4, {5, 1, 1, 7, 1, 1}, "'NONE'\n"},
        {60, {1, 1, 1, 1, 16, 999}, "'cure light' 'NONE'\n"},
        {5, {1, 1, 1, 1, 1, 1}, ""},
        {9, {0, 0, 0, 0, 0, 0}, ""},
    };
    for (const SpellCase& c : cases) {
        CAreaObjData object(3010);
        object.ItemType = c.itemType;
        object.Value0 = c.values[0];
        object.Value1 = c.values[1];
        object.Value2 = c.values[2];
        object.Value3 = c.values[3];
        object.Value4 = c.values[4];
        object.Value5 = c.values[5];
        ConvertObject(object, skills);
        EXPECT_EQ(object.SpellNames, c.spellNames) << "item type " << c.itemType;
        // The values are left for the writer.
        EXPECT_EQ(object.Value3, c.values[3]);
    }
}

TEST(ConvertObject, KeepsTheSpellLineOfAVersionOneObject) {
    CAreaObjData object(1);
    object.ItemType = 10;
    // Slot 1 would name armor if the values were looked up. A spell line already present prevents
    // that, and it gains no newline either.
    object.Value1 = 1;
    object.SpellNames = "'bless' 'NONE' 'NONE'";
    ConvertObject(object, SampleSkills());
    EXPECT_EQ(object.SpellNames, "'bless' 'NONE' 'NONE'");
}

TEST(ConvertObject, MovesTheAntiClassFlagsIntoClassNames) {
    CAreaObjData object(1);
    object.ExtraFlags.SetBit(3);
    object.ExtraFlags.SetBit(14);
    object.ExtraFlags.SetBit(23);
    object.ExtraFlags.SetBit(40);
    ConvertObject(object, SampleSkills());
    EXPECT_EQ(std::vector<std::string>(object.AntiClassNames.begin(), object.AntiClassNames.end()),
              (std::vector<std::string>{"Mage", "Vampire"}));
    // Bits 14 and 23 became names and left the flags. Bits 3 and 40 stay: bit 3 is 8 in the first
    // 32-bit word, and bit 40 is bit 8 of the second, which is 256.
    EXPECT_EQ(object.ExtraFlags.ToString(), "8&256");
}

// One reset as the room lists show it after the walk: room, letter, mobile vnum.
struct Placed {
    int32_t room;
    char command;
    int32_t mobile;
    int32_t argument1;
    // Needed to compare whole vectors of placements; a failed comparison prints them through the
    // operator below.
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.room << ' ' << p.command << ' ' << p.mobile << ' ' << p.argument1;
}

struct ResetCase {
    const char* name;
    std::vector<CResetData> resets;
    std::vector<Placed> placed;  // by room in list order, then in file order
    std::vector<std::string> messages;
};

// Runs the walk on a copy of the input and flattens the rooms into one vector, so that a case can
// be compared as a whole. The input must end up empty even when resets were dropped, with a
// message or without one.
std::vector<Placed> Distribute(std::vector<CResetData> input, std::pmr::list<CRoomData>& rooms) {
    std::pmr::deque<CResetData> resets(input.begin(), input.end());
    DistributeResets(resets, rooms);
    EXPECT_TRUE(resets.empty());
    std::vector<Placed> placed;
    for (const CRoomData& room : rooms)
        for (const CResetData& reset : room.Resets)
            placed.push_back({room.Vnum, reset.Command, reset.MobileVnum, reset.Argument1});
    return placed;
}

std::pmr::list<CRoomData> Rooms(std::initializer_list<int32_t> vnums) {
    std::pmr::list<CRoomData> rooms;
    for (int32_t vnum : vnums) rooms.emplace_back(vnum);
    return rooms;
}

// Rooms are found by a table when their vnums fill a range and by hashing when they are
// scattered; both must find the first of two rooms sharing a vnum and nothing outside.
TEST(RoomIndex, FindsTheFirstRoomOfAVnumWhetherVnumsAreDenseOrScattered) {
    // The dense row spreads four different vnums over the five numbers 20 to 24, with one gap at
    // 22. The scattered row runs from the lowest to the highest int32_t, so the distance between
    // its ends does not fit an int32_t.
    const struct {
        const char* name;
        std::initializer_list<int32_t> vnums;  // the last vnum is given twice
    } cases[] = {
        {"dense", {20, 21, 23, 24, 24}},
        {"scattered", {INT32_MIN, -5, 1, 1000000, INT32_MAX, INT32_MAX}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::pmr::list<CRoomData> rooms = Rooms(c.vnums);
        const RoomIndex index(rooms);
        ASSERT_EQ(index.Size(), rooms.size());
        uint32_t ordinal = 0;
        for (CRoomData& room : rooms) {
            // The last room repeats the vnum of the one before it, so the lookup must give that
            // earlier room, two places from the end.
            const bool repeated = ordinal + 1 == rooms.size();
            EXPECT_EQ(index.Find(room.Vnum), repeated ? &*std::prev(rooms.end(), 2) : &room);
            if (!repeated) {
                EXPECT_EQ(&index.Room(index.Ordinal(room.Vnum)), &room);
            }
            ++ordinal;
        }
        // Missing from both rows: 22 is the gap in the dense range, 19 and 25 lie just outside it,
        // and the last four sit next to scattered vnums.
        for (int32_t missing : {22, 19, 25, 0, -4, INT32_MIN + 1, INT32_MAX - 1})
            EXPECT_EQ(FindRoom(index, missing), nullptr) << missing;
    }
    std::pmr::list<CRoomData> none;
    EXPECT_EQ(RoomIndex(none).Find(0), nullptr);
}

TEST(DistributeResets, MovesEveryResetIntoItsRoom) {
    // The last three numbers of a reset are its arguments 1 to 3. The walk carries a current room
    // and a current mobile from one reset to the next. In the first row 'M' gives mobile 3000 in
    // argument 1 and room 20 in argument 3, so 'E' and 'G', which name neither, land in room 20
    // with mobile 3000.
    const ResetCase cases[] = {
        {"a mobile and what it carries and wears",
         {{'M', 0, 3000, 1, 20}, {'E', 1, 3016, 0, 16}, {'G', 1, 3010, 0, 0}},
         {{20, 'M', 3000, 3000}, {20, 'E', 3000, 3016}, {20, 'G', 3000, 3010}},
         {}},
        {"an object forgets the current mobile",
         {{'M', 0, 3000, 1, 20}, {'O', 0, 3017, 1, 21}, {'E', 1, 3016, 0, 16}},
         {{20, 'M', 3000, 3000}, {21, 'O', 0, 3017}},
         {"ResetError: No Mob for reset 'E' 1 3016 0 16."}},
        {"doors and randomised exits name their room in argument 1",
         {{'D', 0, 21, 2, 1}, {'R', 0, 20, 4, 0}, {'P', 1, 3014, 1, 3017}},
         {{20, 'R', 0, 20}, {20, 'P', 0, 3014}, {21, 'D', 0, 21}},
         {}},
        {"traps name a room unless bit 2 puts them on the current object",
         {{'T', 0, 5, 3, 21}, {'T', 2, 1, 2, 3}, {'H', 0, 3018, 0, 0}},
         {{21, 'T', 0, 5}, {21, 'T', 0, 1}, {21, 'H', 0, 3018}},
         {}},
        {"bit resets by their kind in argument 2",
         {{'M', 0, 3000, 1, 20},
          {'B', 0, 5, 2, 0},    // mobile form: current room, carries the mobile
          {'B', 0, 5, 258, 0},  // only the low byte counts
          {'B', 0, 6, 260, 0},  // kind 4: dropped without a word
          {'B', 0, 9, 1, 0},    // object form: current room, forgets the mobile
          {'B', 0, 5, 2, 0},    // so this one has no mobile
          {'B', 0, 21, 3, 0},   // room form: argument 1 names the room
          {'B', 0, 20, 0, 0}},
         {{20, 'M', 3000, 3000},
          {20, 'B', 3000, 5},
          {20, 'B', 3000, 5},
          {20, 'B', 0, 9},
          {20, 'B', 0, 20},
          {21, 'B', 0, 21}},
         {"ResetError: No Mob for reset 'B' 0 5 2 0."}},
        {"resets before the first room are dropped",
         {{'H', 0, 3018, 0, 0},
          {'P', 1, 3014, 1, 3017},
          {'T', 2, 1, 2, 3},
          {'B', 0, 9, 1, 0},
          {'G', 1, 3010, 0, 0},
          {'O', 0, 3017, 1, 21},
          {'P', 1, 3014, 1, 3017}},
         {{21, 'O', 0, 3017}, {21, 'P', 0, 3014}},
         {"ResetError: No Room for reset 'H' 0 3018 0 0.",
          "ResetError: No Room for reset 'P' 1 3014 1 3017.",
          "ResetError: No Room for reset 'T' 2 1 2 3.",
          "ResetError: No Room for reset 'B' 0 9 1 0.",
          "ResetError: No Mob for reset 'G' 1 3010 0 0."}},
        {"a mobile of vnum 0 is no mobile",
         {{'M', 0, 0, 1, 20}, {'G', 1, 3010, 0, 0}},
         {{20, 'M', 0, 0}},
         {"ResetError: No Mob for reset 'G' 1 3010 0 0."}},
    };
    // In the row with doors, 'R' makes 20 the current room and 'P' follows it there; both come
    // before 'D' in the result because room 20 is first in the list. In the row of bit resets, 258
    // is 256 + 2 and counts as kind 2, while 260 is 256 + 4 and counts as kind 4.
    for (const ResetCase& c : cases) {
        MessageScope scope;
        std::pmr::list<CRoomData> rooms = Rooms({20, 21});
        EXPECT_EQ(Distribute(c.resets, rooms), c.placed) << c.name;
        EXPECT_EQ(theMessages.Texts(), c.messages) << c.name;
        // Reset errors are messages alone and do not raise the warning count.
        EXPECT_EQ(g_nWarnings, 0u) << c.name;
    }
}

TEST(DistributeResets, FailsTheAreaOnAResetNamingAMissingRoom) {
    // The room is named by argument 3 for 'M', 'O' and a 'T' without bit 2, and by argument 1 for
    // 'D' and a 'B' of kind 3. Room 0 is looked up like the others and is missing.
    const std::pair<CResetData, int32_t> cases[] = {
        {{'M', 0, 3000, 1, 0}, 0}, {{'O', 0, 3017, 1, 99}, 99}, {{'D', 0, 98, 0, 1}, 98},
        {{'T', 0, 1, 2, 97}, 97},  {{'B', 0, 96, 3, 0}, 96},
    };
    for (const auto& [reset, vnum] : cases) {
        MessageScope scope;
        std::pmr::list<CRoomData> rooms = Rooms({20});
        // The first reset is valid, so a current room exists and the failure must come from the
        // room the second one names.
        std::pmr::deque<CResetData> resets{{'M', 0, 3000, 1, 20}, reset};
        try {
            DistributeResets(resets, rooms);
            ADD_FAILURE() << "no failure for room " << vnum;
        } catch (const CGralmException& e) {
            // A reset that lacks a current room or mobile is dropped and the walk goes on; a named
            // room that does not exist ends it with an exception.
            EXPECT_EQ(e.m_nCode, 113u);
        }
        EXPECT_EQ(theMessages.Texts(),
                  std::vector<std::string>{"ResetError: Room " + std::to_string(vnum) +
                                           " does not exist."});
    }
}

TEST(DistributeResets, PutsResetsOfASharedVnumIntoTheFirstRoom) {
    std::pmr::list<CRoomData> rooms = Rooms({7, 5, 7});
    rooms.back().Name = "second seven";
    auto placed = Distribute({{'O', 0, 1, 1, 7}, {'O', 0, 2, 1, 5}, {'O', 0, 3, 1, 7}}, rooms);
    EXPECT_EQ(placed, (std::vector<Placed>{{7, 'O', 0, 1}, {7, 'O', 0, 3}, {5, 'O', 0, 2}}));
    // Both sevens show as 7 in the comparison above, so this is what tells them apart.
    EXPECT_TRUE(rooms.back().Resets.empty());
}

TEST(DistributeResets, PlacesResetsOfRoomsInAnyOrder) {
    std::pmr::list<CRoomData> rooms;
    std::pmr::deque<CResetData> resets;
    for (int32_t vnum = 1; vnum <= 500; ++vnum) rooms.emplace_back(vnum);
    for (int32_t i = 0; i < 500; ++i) {
        // 211 and 500 share no factor, so the remainders do not repeat within 500 steps: i = 0, 1,
        // 2, 3 give the vnums 1, 212, 423, 134.
        int32_t vnum = (i * 211) % 500 + 1;  // every room once, far from file order
        resets.emplace_back('M', 0, 10000 + vnum, 1, vnum);
        // Names no room and no mobile of its own, so it must follow the 'M' just before it.
        resets.emplace_back('G', 1, 20000 + vnum, 0, 0);
    }
    DistributeResets(resets, rooms);
    for (const CRoomData& room : rooms) {
        ASSERT_EQ(room.Resets.size(), 2u);
        EXPECT_EQ(room.Resets.front().MobileVnum, 10000 + room.Vnum);
        EXPECT_EQ(room.Resets.back().MobileVnum, 10000 + room.Vnum);
        EXPECT_EQ(room.Resets.back().Argument1, 20000 + room.Vnum);
    }
}

// Areas of other versions never reach the conversion: their row reads none (file_kinds_test).
TEST(ConvertArea, NoAreaGivesNone) {
    EXPECT_EQ(ConvertArea(nullptr, SampleSkills()), nullptr);
}

TEST(ConvertArea, CarriesTheHeaderAndEveryListOver) {
    MessageScope scope;
    auto area = std::make_unique<CAreaDataV2>("Forest", 1);
    area->Flags = 4;
    area->ResetFrequency = 12;
    area->FirstRoomVnum = 20;
    area->HighestRoomVnum = 21;
    area->Range1Low = 1;
    area->Range2High = 40;
    area->Economy2 = 5000;
    area->Author = "Tessaly";
    area->ResetMessage = "Leaves fall.";
    area->Climate = " 1 2 3";
    area->Shops.push_back({});
    area->Shops.back().KeeperVnum = 3000;
    area->Repairs.push_back({});
    area->Specials.emplace_back(3000, "spec_thief");
    area->Rooms.emplace_back(20);
    area->Rooms.emplace_back(21);
    area->Objects.emplace_back(3010);
    // Type 3 takes its slot from Value3, and the object has no spell line of its own, so the
    // conversion has to name the skill of slot 16, cure light.
    area->Objects.back().ItemType = 3;
    area->Objects.back().Value3 = 16;
    area->Mobiles.emplace_back(3000);
    area->Mobiles.back().Position = 8;
    area->Resets.emplace_back('M', 0, 3000, 1, 21);

    // The area is given away here and must not be used below; the checks read the result.
    auto converted = ConvertArea(std::move(area), SampleSkills());
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->Name, "Forest");
    EXPECT_EQ(converted->Version, 1);
    EXPECT_EQ(converted->Flags, 4);
    EXPECT_EQ(converted->ResetFrequency, 12);
    EXPECT_EQ(converted->FirstRoomVnum, 20);
    EXPECT_EQ(converted->HighestRoomVnum, 21);
    EXPECT_EQ(converted->Range1Low, 1);
    EXPECT_EQ(converted->Range1High, 65);
    EXPECT_EQ(converted->Range2High, 40);
    EXPECT_EQ(converted->Economy2, 5000);
    EXPECT_EQ(converted->Author, "Tessaly");
    EXPECT_EQ(converted->ResetMessage, "Leaves fall.");
    EXPECT_EQ(converted->Climate, " 1 2 3");
    ASSERT_EQ(converted->Shops.size(), 1u);
    EXPECT_EQ(converted->Shops.front().KeeperVnum, 3000);
    EXPECT_EQ(converted->Repairs.size(), 1u);
    ASSERT_EQ(converted->Specials.size(), 1u);
    EXPECT_EQ(converted->Specials.front().FunctionName, "spec_thief");
    ASSERT_EQ(converted->Objects.size(), 1u);
    EXPECT_EQ(converted->Objects.front().SpellNames, "'cure light'\n");
    ASSERT_EQ(converted->Mobiles.size(), 1u);
    EXPECT_EQ(converted->Mobiles.front().Position, 12);
    // The reset has left the area's own list for that of room 21, the second room.
    EXPECT_TRUE(converted->Resets.empty());
    ASSERT_EQ(converted->Rooms.size(), 2u);
    EXPECT_TRUE(converted->Rooms.front().Resets.empty());
    ASSERT_EQ(converted->Rooms.back().Resets.size(), 1u);
    EXPECT_EQ(converted->Rooms.back().Resets.front().MobileVnum, 3000);
}

// What the conversion says comes in its order: the mobiles' warnings, then the resets' errors;
// and a reset naming no room gives the area up.
TEST(ConvertArea, SpeaksOfTheMobilesBeforeTheResets) {
    // The two passes differ in one last reset, which names a room that does not exist. Being last,
    // it leaves the earlier messages in place, so both passes expect the same beginning.
    for (bool missingRoom : {false, true}) {
        SCOPED_TRACE(missingRoom ? "a reset names no room" : "every room exists");
        MessageScope scope;
        auto area = std::make_unique<CAreaDataV2>("Moor", 1);
        for (int32_t vnum = 1; vnum <= 10; ++vnum) area->Rooms.emplace_back(vnum);
        area->Objects.emplace_back(3010);
        area->Objects.back().ItemType = 3;
        area->Objects.back().Value3 = 16;
        for (int32_t vnum : {3000, 3001}) {
            area->Mobiles.emplace_back(vnum);
            area->Mobiles.back().Race = 200;
        }
        area->Resets.emplace_back('G', 1, 3010, 0, 0);  // no mobile yet
        area->Resets.emplace_back('M', 0, 3000, 1, 7);
        if (missingRoom) area->Resets.emplace_back('O', 0, 3010, 1, 99999);
        const std::vector<std::string> warnings = {
            "Warning: Invalid Mob race (200) for #3000. Set to HUMAN.",
            "Warning: Invalid Mob race (200) for #3001. Set to HUMAN.",
            "ResetError: No Mob for reset 'G' 1 3010 0 0.",
        };
        std::unique_ptr<CAreaDataV2> converted;
        std::vector<std::string> expected = warnings;
        if (missingRoom) {
            try {
                ConvertArea(std::move(area), SampleSkills());
                ADD_FAILURE() << "no failure";
            } catch (const CGralmException& e) {
                EXPECT_EQ(e.m_nCode, 113u);
            }
            expected.push_back("ResetError: Room 99999 does not exist.");
        } else {
            converted = ConvertArea(std::move(area), SampleSkills());
            ASSERT_NE(converted, nullptr);
            EXPECT_EQ(converted->Objects.front().SpellNames, "'cure light'\n");
            EXPECT_EQ(converted->Mobiles.back().Race, 0);
            // Vnums run from 1, so six steps from the first room lead to room 7. The dropped 'G'
            // must not appear there.
            auto room = std::next(converted->Rooms.begin(), 6);
            ASSERT_EQ(room->Resets.size(), 1u);
            EXPECT_EQ(room->Resets.front().MobileVnum, 3000);
        }
        EXPECT_EQ(theMessages.Texts(), expected);
        EXPECT_EQ(g_nWarnings, 2u);
    }
}

}  // namespace
