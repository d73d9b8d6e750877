/*
 * Fills areas in memory, has them written to a temporary folder and compares the resulting file
 * byte by byte with the expected text. Forest gives an empty area, Expected wraps section bodies
 * in the fixed header and end marks, and Written does the writing and reading back. Tests
 * therefore spell out only the sections they fill, and a change to the header or to the blank
 * lines between sections is made in one place. The last tests look at the messages, at refused
 * names and folders, and at what is left in the folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area/area_writer.h"
#include "core/name_tables.h"
#include "tests/support/test_files.h"

namespace {

// What an area with untouched defaults gives. The version line is 1000 even though Forest makes
// its area with version 0, so the number does not come from the record. FLAGS holds a single
// number because a reset frequency of 0 is left out.
const char* const kEmptyHeader =
    "#VERSION   1000\n"
    "#AREA      Forest~\n"
    "#AUTHOR    unknown~\n"
    "\n"
    "#RANGES\n"
    "0 65 0 65\n"
    "$\n"
    "\n"
    "#FLAGS\n"
    "0\n"
    "\n"
    "#ECONOMY 0 0\n"
    "\n";

// The file an area with the given section bodies gives.
std::string Expected(const std::string& mobiles, const std::string& objects = "",
                     const std::string& rooms = "", const std::string& shops = "",
                     const std::string& repairs = "", const std::string& tail = "#$\n") {
    // Mobiles, objects and rooms end with "#0", shops and repairs with a bare "0". The specials
    // have no argument of their own: a test that has some passes them in `tail`, which must then
    // also hold the closing "#$".
    return std::string(kEmptyHeader) + "#MOBILES\n" + mobiles + "#0\n\n\n" + "#OBJECTS\n" +
           objects + "#0\n\n\n" + "#ROOMS\n" + rooms + "#0\n\n\n" + "#SHOPS\n" + shops + "0\n\n\n" +
           "#REPAIRS\n" + repairs + "0\n\n\n" + tail;
}

// Writes the area into a fresh folder and gives back the file's bytes.
std::string Written(std::unique_ptr<CAreaDataV2> area) {
    MessageScope scope;
    TempDir dir;
    // Copied before the call, because the area is moved into the writer and cannot be asked for
    // its name afterwards.
    const std::string name(area->Name);
    EXPECT_TRUE(WriteV2AreaFile(dir.Path(), std::move(area)));
    // The folder was empty, so this also shows that the writer leaves no second file behind.
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{name + ".are"});
    return ReadFile(dir / (name + ".are"));
}

// An area named Forest with every other field at its default, which makes the file name
// Forest.are.
std::unique_ptr<CAreaDataV2> Forest() {
    return std::make_unique<CAreaDataV2>("Forest", 0);
}

// The five other sections are written with just their end mark, while the "#SPECIALS" heading is
// missing altogether when there are none.
TEST(WriteV2AreaFile, WritesAnEmptyAreaWithEverySectionButSpecials) {
    EXPECT_EQ(Written(Forest()), Expected(""));
}

TEST(WriteV2AreaFile, WritesTheOptionalHeaderLinesOnlyWhenSet) {
    // ResetMessage gets its line only because it is not empty, and the frequency 12 joins the
    // flags only because it is not 0. Negative numbers such as -1 and -5 are written as they are.
    auto area = Forest();
    area->Author = "Tessaly";
    area->ResetMessage = "Leaves fall.";
    area->Flags = -1;
    area->ResetFrequency = 12;
    area->Range1Low = 1;
    area->Range1High = 15;
    area->Range2Low = -5;
    area->Range2High = 20;
    area->Economy1 = 2;
    area->Economy2 = 150000;
    // The climate and the weather neighbours are never written.
    area->Climate = " 2 2 2";
    area->Neighbors.emplace_back(" Gods~");
    EXPECT_EQ(Written(std::move(area)),
              "#VERSION   1000\n"
              "#AREA      Forest~\n"
              "#AUTHOR    Tessaly~\n"
              "\n"
              "#RANGES\n"
              "1 15 -5 20\n"
              "$\n"
              "\n"
              "#RESETMSG Leaves fall.~\n"
              "\n"
              "#FLAGS\n"
              "-1 12\n"
              "\n"
              "#ECONOMY 2 150000\n"
              "\n"
              "#MOBILES\n#0\n\n\n#OBJECTS\n#0\n\n\n#ROOMS\n#0\n\n\n#SHOPS\n0\n\n\n"
              "#REPAIRS\n0\n\n\n#$\n");
}

// Gives most fields a value of their own, so that a swapped pair shows up in the text. The long
// texts hold "\r\n" and end with a line break: the file has only "\n", and the closing "~" stands
// on a line by itself.
CMobileData Miller(bool complex) {
    CMobileData mobile(3000);
    mobile.Complex = complex;
    mobile.Keywords = "miller old";
    mobile.ShortDescription = "the old miller";
    mobile.LongDescription = "The old miller is here.\r\n";
    mobile.Description = "Covered in flour.\r\nHe smiles.\r\n";
    // Flags are set as whole 32-bit words. Words 0 and 1 are written joined by "&", here "67&2";
    // when only word 0 is set, as with 128 below, there is no "&".
    mobile.ActFlags.SetWord(0, 67);
    mobile.ActFlags.SetWord(1, 2);
    mobile.AffectedByFlags.SetWord(0, 128);
    mobile.Alignment = -350;
    mobile.Level = 5;
    mobile.Thac0 = 20;
    mobile.ArmourClass = -8;
    mobile.HitDiceCount = 1;
    mobile.HitDiceSize = 8;
    mobile.HitDiceBonus = 40;
    mobile.DamageDiceCount = 1;
    mobile.DamageDiceSize = 4;
    mobile.DamageDiceBonus = 1;
    mobile.Gold = 30;
    mobile.Experience = 7;
    mobile.Position = 12;
    mobile.DefaultPosition = 6;
    mobile.Sex = 1;
    return mobile;
}

// Must be kept in step with Miller. "%c" marks the place of the kind letter and is filled in by
// MillerLines through a plain text replacement, not by printf.
const char* const kMillerLines =
    "#3000\n"
    "miller old~\n"
    "the old miller~\n"
    "The old miller is here.\n~\n"
    "Covered in flour.\nHe smiles.\n~\n"
    "67&2 128 -350 %c\n"
    "5 20 -8 1d8+40 1d4+1\n"
    "30 7\n"
    "12 6 1\n";

std::string MillerLines(char kind) {
    std::string text = kMillerLines;
    text.replace(text.find("%c"), 2, std::string(1, kind));
    return text;
}

TEST(WriteV2AreaFile, WritesASimpleMobileInEightLinesWithoutLanguages) {
    auto area = Forest();
    area->Mobiles.push_back(Miller(false));
    area->Mobiles.back().Speaks.SetBit(0);  // held, but a simple mobile has no language lines
    area->Mobiles.back().Speaking = 1;
    EXPECT_EQ(Written(std::move(area)), Expected(MillerLines('S')));
}

// The four extra lines of numbers and the two language lines come before the programs, and the
// simple mobile that follows shows that none of this carries over to the next record.
TEST(WriteV2AreaFile, WritesAComplexMobileWithItsLanguageLinesAndPrograms) {
    auto area = Forest();
    CMobileData mobile = Miller(true);
    // Only the first and last attributes are set, so the line reads "16 13 13 13 13 13 9": the
    // five between show the default 13. The saving throws are checked the same way, with 0 in the
    // middle.
    mobile.Strength = 16;
    mobile.Luck = 9;
    mobile.SavingThrow1 = -1;
    mobile.SavingThrow5 = 2;
    mobile.Race = 2;
    mobile.Class = 1;
    mobile.Height = 48;
    mobile.Weight = 180;
    mobile.NumberOfAttacks = 2;
    mobile.SpeaksAsRead = 99;  // the Gralm numbers are not written
    mobile.Speaks.SetBit(0);
    mobile.Speaks.SetBit(1);
    mobile.Speaking = 1;
    mobile.HitRoll = 1;
    mobile.DamageRoll = -2;
    mobile.XFlags = 3;
    mobile.Resistant = 4;
    mobile.Immune = 5;
    mobile.Susceptible = 6;
    // Bit 33 is bit 1 of the second word, so the text is "0&2": an empty first word is still
    // written.
    mobile.AttackFlags.SetBit(33);
    // Bit 31 is the top bit of word 0. Words are written as signed numbers, which gives
    // -2147483648.
    mobile.DefenseFlags.SetBit(31);
    // The name in the file comes from the last member, with its case kept as in "Rand_Prog". Every
    // program ends with its own "~", and one "|" closes the whole list.
    mobile.Programs.push_back({1, "p hello", "say Hi.\r\n  smile\r\n", "speech_prog"});
    mobile.Programs.push_back({2, "10", "mpecho Ah.\r\n", "Rand_Prog"});
    area->Mobiles.push_back(mobile);
    area->Mobiles.push_back(Miller(false));
    area->Mobiles.back().Vnum = 3001;
    std::string simple = MillerLines('S');
    // "#3000" is five characters long, so just the vnum line changes.
    simple.replace(0, 5, "#3001");
    EXPECT_EQ(Written(std::move(area)), Expected(MillerLines('C') +
                                                 "16 13 13 13 13 13 9\n"
                                                 "-1 0 0 0 2\n"
                                                 "2 1 48 180 2\n"
                                                 "all common~\n"
                                                 "common~\n"
                                                 "1 -2 3 4 5 6 0&2 -2147483648\n"
                                                 "> speech_prog p hello~\n"
                                                 "say Hi.\n  smile\n~\n"
                                                 "> Rand_Prog 10~\n"
                                                 "mpecho Ah.\n~\n"
                                                 "|\n" +
                                                 simple));
}

// One object's type, its six values and spell text, with the text expected between the flags line
// and the weight line.
struct ValuesCase {
    int16_t itemType;
    int32_t values[6];
    const char* spellNames;
    const char* lines;  // the values line and the spell line, when there is one
};

TEST(WriteV2AreaFile, WritesTheValuesLineWithTheSpellPositionsBlanked) {
    // Values that stand for spells are written as -1: the second to fourth for types 10, 2 and 26,
    // the fourth for 3 and 4, the last two for 60. Otherwise the last two appear only as a pair
    // and only if one of them is not 0, so 0 7 is written and 0 0 is not. These types also get a
    // spell line, the held text plus a line break: type 26 with no text gives an empty line, and a
    // text that already ends in a break gives an extra one.
    const ValuesCase cases[] = {
        {9, {0, 0, 0, 0, 0, 0}, "", "0 0 0 0\n"},
        {9, {1, 2, 3, 4, 0, 7}, "", "1 2 3 4 0 7\n"},
        {9, {1, 2, 3, 4, -5, 0}, "", "1 2 3 4 -5 0\n"},
        {10,
         {5, 16, 81, 3, 0, 0},
         "'cure light' 'refresh' 'NONE'\n",
         "5 -1 -1 -1\n'cure light' 'refresh' 'NONE'\n\n"},
        {2, {5, 1, 1, 1, 0, 9}, "'a' 'b' 'c'", "5 -1 -1 -1 0 9\n'a' 'b' 'c'\n"},
        {26, {5, 1, 1, 1, 0, 0}, "", "5 -1 -1 -1\n\n"},
        {3, {5, 6, 7, 8, 0, 0}, "'fireball'", "5 6 7 -1\n'fireball'\n"},
        {4, {5, 6, 7, 8, 0, 0}, "'identify'", "5 6 7 -1\n'identify'\n"},
        {60, {1, 2, 3, 4, 0, 0}, "'bless' 'armor'", "1 2 3 4 -1 -1\n'bless' 'armor'\n"},
        {5, {0, 1, 6, 7, 0, 0}, "", "0 1 6 7\n"},
    };
    for (const ValuesCase& c : cases) {
        auto area = Forest();
        CAreaObjData& object = area->Objects.emplace_back(3010);
        object.ItemType = c.itemType;
        object.Value0 = c.values[0];
        object.Value1 = c.values[1];
        object.Value2 = c.values[2];
        object.Value3 = c.values[3];
        object.Value4 = c.values[4];
        object.Value5 = c.values[5];
        object.SpellNames = c.spellNames;
        object.Weight = 1;
        object.Cost = 250;
        // The four "~" lines are the empty texts, and the three zeros after the type are the extra
        // flags, wear flags and layers. The last 0 on the weight line is TrailingWeightLineNumber,
        // which is not set here.
        EXPECT_EQ(Written(std::move(area)),
                  Expected("", "#3010\n~\n~\n~\n~\n" + std::to_string(c.itemType) + " 0 0 0\n" +
                                   c.lines + "1 250 0\n"))
            << "item type " << c.itemType;
    }
}

TEST(WriteV2AreaFile, WritesAnObjectWithExtraDescriptionsBeforeAffects) {
    auto area = Forest();
    CAreaObjData& object = area->Objects.emplace_back(3016);
    object.Keywords = "hammer";
    object.ShortDescription = "a hammer";
    object.LongDescription = "A hammer\r\nlies here.";  // written as held
    object.ActionDescription = "You swing.";
    object.ItemType = 5;
    object.ExtraFlags.SetWord(0, 1);
    // Word 1 is never set but is written as 0 to hold its place, giving "1&0&5".
    object.ExtraFlags.SetWord(2, 5);
    object.WearFlags = 8193;
    object.Layers = 2;
    object.Weight = -8;
    object.Cost = 400;
    object.TrailingWeightLineNumber = 3;
    // Each class name gets its own line, between the values and the weight line.
    object.AntiClassNames = {"Mage", "Vampire"};
    // Affects and extra descriptions are added in turn to show that the file groups them: both E
    // blocks come first, then both A blocks, each group in the order it was added.
    object.Affects.push_back({18, 1});
    // The keyword keeps its "\r\n" as held, while the description below it loses the "\r".
    object.ExtraDescriptions.push_back({"hammer\r\nhead", "Worn smooth\r\nby use.\r\n"});
    object.Affects.push_back({19, -2});
    object.ExtraDescriptions.push_back({"handle", "Leather.\r\n"});
    object.Programs.push_back({13, "100", "mpecho Heavy.\r\n", "wear_prog"});
    EXPECT_EQ(Written(std::move(area)), Expected("",
                                                 "#3016\n"
                                                 "hammer~\n"
                                                 "a hammer~\n"
                                                 "A hammer\r\nlies here.~\n"
                                                 "You swing.~\n"
                                                 "5 1&0&5 8193 2\n"
                                                 "0 0 0 0\n"
                                                 "AntiClass    Mage~\n"
                                                 "AntiClass    Vampire~\n"
                                                 "-8 400 3\n"
                                                 "E\nhammer\r\nhead~\nWorn smooth\nby use.\n~\n"
                                                 "E\nhandle~\nLeather.\n~\n"
                                                 "A\n18 1\n"
                                                 "A\n19 -2\n"
                                                 "> wear_prog 100~\n"
                                                 "mpecho Heavy.\n~\n"
                                                 "|\n"));
}

TEST(WriteV2AreaFile, WritesRoomsWithExitsProgramsAndTheirResets) {
    auto area = Forest();
    CRoomData& room = area->Rooms.emplace_back(3020);
    room.Name = "The Yard\r\nof the mill";  // written as held
    room.Description = "Muddy.\r\n";
    room.RoomFlags = 4;
    room.SectorType = 14;
    room.TeleportDelay = 10;
    room.TeleportVnum = 3021;
    room.Tunnel = 2;
    // The distance is written only when it is above 1. For 0, 1 and -4 the line ends after the
    // destination, and only 2 gives a fourth number.
    const std::pair<int16_t, const char*> distances[] = {
        {0, "0 0 3021\n"}, {1, "0 0 3021\n"}, {2, "0 0 3021 2\n"}, {-4, "0 0 3021\n"}};
    std::string exits;
    for (auto [distance, line] : distances) {
        CExitData& exit = room.Exits.emplace_back();
        exit.Direction = 10;
        exit.DestinationVnum = 3021;
        exit.Distance = distance;
        exits += std::string("D10\n~\n~\n") + line;
    }
    // Direction 0 is added last and is also written last, so exits keep the order they are held in
    // and are not sorted by direction.
    CExitData& door = room.Exits.emplace_back();
    door.Direction = 0;
    door.Description = "A door.\r\n";
    // Unlike the room's name, an exit keyword loses its "\r" when written.
    door.Keyword = "door\r\nwooden";
    door.ExitFlags = 1;
    door.KeyVnum = 3018;
    door.DestinationVnum = -1;
    room.ExtraDescriptions.push_back({"wheel", "Mossy.\r\n"});
    room.Programs.push_back({1, "hello", "mpecho Creak.\r\n", "speech_prog"});
    // A reset line has MobileVnum between the first number and the three arguments, so this one
    // becomes "R M 0 3000 3000 1 3020". The D reset below leaves it unset and shows 0 in that
    // place. Resets follow the programs, directly before the closing S.
    room.Resets.emplace_back('M', 0, 3000, 1, 3020).MobileVnum = 3000;
    room.Resets.emplace_back('G', 1, 3010, 0, 0).MobileVnum = 3000;
    room.Resets.emplace_back('D', 0, 3020, 0, 1);
    // `room` is not used after this, so it does not matter whether adding a second room moves the
    // first.
    area->Rooms.emplace_back(3021).Name = "Inside";
    EXPECT_EQ(Written(std::move(area)), Expected("", "",
                                                 "#3020\n"
                                                 "The Yard\r\nof the mill~\n"
                                                 "Muddy.\n~\n"
                                                 "4 14 10 3021 2\n" +
                                                     exits +
                                                     "D0\nA door.\n~\ndoor\nwooden~\n1 3018 -1\n"
                                                     "E\nwheel~\nMossy.\n~\n"
                                                     "> speech_prog hello~\nmpecho Creak.\n~\n"
                                                     "|\n"
                                                     "R M 0 3000 3000 1 3020\n"
                                                     "R G 1 3000 3010 0 0\n"
                                                     "R D 0 0 3020 0 1\n"
                                                     "S\n"
                                                     "#3021\nInside~\n~\n0 0 0 0 0\nS\n"));
}

TEST(WriteV2AreaFile, WritesShopsRepairsAndSpecials) {
    auto area = Forest();
    CShopData& shop = area->Shops.emplace_back();
    shop.KeeperVnum = 3002;
    shop.BuyType1 = 2;
    shop.BuyType2 = 10;
    // The columns have a least width, not a fixed one: 260 takes three places where the other
    // types take two, and pushes the rest of the line to the right. The profit of 1000 below does
    // the same.
    shop.BuyType3 = 260;
    shop.BuyProfit = 120;
    shop.SellProfit = 8;
    shop.OpenHour = 6;
    shop.CloseHour = 20;
    // The comment is written as held after a "; " of the writer's own, so one that brings its own
    // semicolon shows two. An empty comment still leaves "; " at the end of the line.
    shop.Comment = "   ; the miller";
    CShopData& silent = area->Shops.emplace_back();
    silent.KeeperVnum = 7;
    silent.BuyProfit = 1000;
    CRepairData& repair = area->Repairs.emplace_back();
    repair.KeeperVnum = 3002;
    repair.FixType1 = 5;
    repair.FixType2 = -9;
    repair.Profit = 100;
    repair.ShopType = 1;
    repair.OpenHour = 0;
    repair.CloseHour = 23;
    repair.Comment = "; mends tools";
    // Each special becomes an M line with vnum and function name. The vnum is not checked against
    // the area's mobiles, since this area has none, and -3 is written unchanged.
    area->Specials.emplace_back(3001, "spec_poison");
    area->Specials.emplace_back(-3, "spec_thief");
    EXPECT_EQ(Written(std::move(area)),
              Expected("", "", "",
                       " 3002    2 10 260  0  0   120   8         6 20    ;    ; the miller\n"
                       " 7    0  0  0  0  0   1000   0         0  0    ; \n",
                       " 3002    5 -9  0         100   1         0 23    ; ; mends tools\n",
                       "#SPECIALS\n"
                       "M  3001 spec_poison\n"
                       "M  -3 spec_thief\n"
                       "S\n\n\n"
                       "#$\n"));
}

TEST(WriteV2AreaFile, AnnouncesTheFileItWrote) {
    MessageScope scope;
    TempDir dir;
    EXPECT_TRUE(WriteV2AreaFile(dir.Path(), Forest()));
    // Two separate messages, the second being the full path: folder, slash, area name and ".are".
    EXPECT_EQ(theMessages.Texts(),
              (std::vector<std::string>{"Area File Created:", dir.Path() + "/Forest.are"}));
    EXPECT_EQ(g_nWarnings, 0u);
}

TEST(WriteV2AreaFile, WritesNothingWhereTheFileCannotBeMade) {
    struct Case {
        const char* areaName;
        const char* folder;  // inside the temporary folder
    };
    // The first three names contain a slash or a line break and are refused although the folder
    // exists. The last name is good but its folder is missing, and the writer does not create it.
    // All four give the same message.
    const Case cases[] = {
        {"../Forest", ""},
        {"sub/Forest", ""},
        {"For\nest", ""},
        {"Forest", "/missing"},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        TempDir dir;
        const std::string folder = dir.Path() + c.folder;
        EXPECT_FALSE(WriteV2AreaFile(folder, std::make_unique<CAreaDataV2>(c.areaName, 0)));
        EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"Cannot open " + folder + "/" +
                                                                c.areaName + ".are for writing"});
        EXPECT_TRUE(ListDir(dir.Path()).empty()) << c.areaName;
    }
}

TEST(WriteV2AreaFile, ReplacesAnEarlierFileOfTheSameName) {
    MessageScope scope;
    TempDir dir;
    // Old content that is longer than the new would leave a tail if the file were overwritten
    // without being cut to length.
    WriteFile(dir / "Forest.are", "old bytes that are longer than the new file ...........\n");
    EXPECT_TRUE(WriteV2AreaFile(dir.Path(), Forest()));
    EXPECT_EQ(ReadFile(dir / "Forest.are"), Expected(""));
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Forest.are"});
}

// A null area returns false without a message, unlike a file that cannot be made, so a caller has
// only the return value to go by.
TEST(WriteV2AreaFile, DoesNothingWithoutAnArea) {
    MessageScope scope;
    TempDir dir;
    EXPECT_FALSE(WriteV2AreaFile(dir.Path(), nullptr));
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_TRUE(ListDir(dir.Path()).empty());
}

}  // namespace
