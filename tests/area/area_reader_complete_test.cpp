/*
 * Loads one fixture area through LoadV14AreaFile and compares the resulting records with literal
 * values written out here. The checks run from the header fields through mobiles, objects, rooms,
 * resets, shops and repairs to specials, and they share the one area object, which must stay alive
 * because the records are held by reference. Container sizes are asserted before elements are
 * taken, so a short list ends the test instead of being read past its end. A change to the fixture
 * needs the matching change in the literals.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "area/area_reader.h"
#include "core/messages.h"
#include "tests/support/test_files.h"

namespace {

// Walks from begin() with std::next, so it also works for containers that have no operator[]. The
// index must be below the list's size, because dereferencing the end is undefined; callers assert
// the size first.
template <typename List>
const typename List::value_type& At(const List& list, std::size_t index) {
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
}

// Builds the expected flag set from its first two 32-bit words. Words(0, 4) leaves the first word
// empty and sets bit 2 of the second, which a value passed in w0 alone could not express.
CBitVector Words(uint32_t w0, uint32_t w1 = 0) {
    CBitVector flags(w0);
    flags.SetWord(1, w1);
    return flags;
}

}  // namespace

// Every section of an area, read field by field.
TEST(AreaReaderComplete, LoadsEveryRecordOfTheArea) {
    // Declared ahead of the load because the checks that follow read theMessages, and a message
    // from elsewhere would make the Empty() check fail.
    MessageScope scope;
    std::unique_ptr<CAreaDataV2> area =
        LoadV14AreaFile(SourcePath("tests/fixtures/area/complete.are"));
    // A fatal assertion, since the rest of the test dereferences the pointer. The collected
    // messages are printed with it, so a failed load shows its reason.
    ASSERT_NE(area, nullptr) << theMessages.Joined();
    // A successful load must also be silent: a mere warning would not make the pointer null, but
    // it would show up here.
    EXPECT_TRUE(theMessages.Empty()) << theMessages.Joined();

    EXPECT_EQ(area->Name, "The Keeper's Hall");
    EXPECT_EQ(area->Version, 1);
    EXPECT_EQ(area->Author, "Tessa Quill");
    EXPECT_EQ(area->Range1Low, 5);
    EXPECT_EQ(area->Range1High, 30);
    EXPECT_EQ(area->Range2Low, 0);
    EXPECT_EQ(area->Range2High, 65);
    EXPECT_EQ(area->Flags, 8);
    EXPECT_EQ(area->ResetFrequency, 15);
    EXPECT_EQ(area->Economy1, 2);
    EXPECT_EQ(area->Economy2, 25000);
    EXPECT_EQ(area->ResetMessage, "A cold wind sweeps through the hall.");
    // The climate is kept as text, including the blank that leads it, and is not split into
    // numbers.
    EXPECT_EQ(area->Climate, " 2 1 3");
    // The first and highest vnums of the three record kinds agree with the records checked below,
    // for example 9001 and 9002 for the two mobiles.
    EXPECT_EQ(area->FirstMobileVnum, 9001);
    EXPECT_EQ(area->HighestMobileVnum, 9002);
    EXPECT_EQ(area->FirstObjectVnum, 9010);
    EXPECT_EQ(area->HighestObjectVnum, 9011);
    EXPECT_EQ(area->FirstRoomVnum, 9020);
    EXPECT_EQ(area->HighestRoomVnum, 9021);

    // Mobiles: a simple one with the defaults, a complex one with two programs.
    ASSERT_EQ(area->Mobiles.size(), 2u);
    const CMobileData& keeper = At(area->Mobiles, 0);
    EXPECT_EQ(keeper.Vnum, 9001);
    EXPECT_EQ(keeper.Keywords, "keeper guard");
    EXPECT_EQ(keeper.ShortDescription, "the keeper");
    // Line ends inside texts are expected as "\r\n", whatever the platform, and the closing line
    // break belongs to the text.
    EXPECT_EQ(keeper.LongDescription, "The keeper of the hall stands here.\r\n");
    EXPECT_EQ(keeper.Description, "A stout keeper, with a ring of keys\r\nat her belt.\r\n");
    // 65 is 64 + 1, so bits 0 and 6 are set in the first word and the second word is empty.
    EXPECT_EQ(keeper.ActFlags, Words(65));
    EXPECT_EQ(keeper.AffectedByFlags, Words(8));
    EXPECT_EQ(keeper.Alignment, 350);
    // This flag tells the two forms apart. For a simple mobile the attributes, race, class and the
    // like keep the values of a new record, which the next checks rely on.
    EXPECT_FALSE(keeper.Complex);
    EXPECT_EQ(keeper.Level, 12);
    EXPECT_EQ(keeper.Thac0, 8);
    EXPECT_EQ(keeper.ArmourClass, 4);
    EXPECT_EQ(keeper.HitDiceCount, 2);
    EXPECT_EQ(keeper.HitDiceSize, 6);
    EXPECT_EQ(keeper.HitDiceBonus, 30);
    EXPECT_EQ(keeper.DamageDiceCount, 1);
    EXPECT_EQ(keeper.DamageDiceSize, 8);
    EXPECT_EQ(keeper.DamageDiceBonus, 3);
    EXPECT_EQ(keeper.Gold, 150);
    EXPECT_EQ(keeper.Experience, 0);
    EXPECT_EQ(keeper.Position, 8);
    EXPECT_EQ(keeper.DefaultPosition, 8);
    EXPECT_EQ(keeper.Sex, 2);
    // 13 is the value a new CMobileData starts with, so this shows that reading a simple mobile
    // leaves the attributes alone.
    for (int16_t attribute : {keeper.Strength, keeper.Intelligence, keeper.Wisdom, keeper.Dexterity,
                              keeper.Constitution, keeper.Charisma, keeper.Luck})
        EXPECT_EQ(attribute, 13);
    for (int16_t save : {keeper.SavingThrow1, keeper.SavingThrow2, keeper.SavingThrow3,
                         keeper.SavingThrow4, keeper.SavingThrow5})
        EXPECT_EQ(save, 0);
    EXPECT_EQ(keeper.Race, 0);
    EXPECT_EQ(keeper.Class, 3);
    EXPECT_EQ(keeper.NumberOfAttacks, 0);
    EXPECT_EQ(keeper.XFlags, 0);
    // A default CBitVector stands for no bits set, so comparing with it checks the whole set and
    // not just one word.
    EXPECT_EQ(keeper.AttackFlags, CBitVector());
    EXPECT_EQ(keeper.DefenseFlags, CBitVector());
    EXPECT_TRUE(keeper.Programs.empty());
    EXPECT_EQ(keeper.ProgramTypes, CBitVector());

    const CMobileData& wizard = At(area->Mobiles, 1);
    EXPECT_EQ(wizard.Vnum, 9002);
    EXPECT_EQ(wizard.Keywords, "wizard old");
    EXPECT_EQ(wizard.Description, "He is very old.\r\n");
    EXPECT_EQ(wizard.ActFlags, Words(2));
    // The flag lies in the second word, so a reader that kept just the first 32 bits would fail
    // here.
    EXPECT_EQ(wizard.AffectedByFlags, Words(0, 4));
    EXPECT_EQ(wizard.Alignment, -500);
    EXPECT_TRUE(wizard.Complex);
    EXPECT_EQ(wizard.Level, 30);
    EXPECT_EQ(wizard.Thac0, 10);
    EXPECT_EQ(wizard.ArmourClass, -3);
    EXPECT_EQ(wizard.HitDiceCount, 6);
    EXPECT_EQ(wizard.HitDiceSize, 10);
    EXPECT_EQ(wizard.HitDiceBonus, 200);
    EXPECT_EQ(wizard.DamageDiceBonus, 4);
    EXPECT_EQ(wizard.Gold, 2000);
    EXPECT_EQ(wizard.Experience, 5000);
    EXPECT_EQ(wizard.Sex, 1);
    EXPECT_EQ(wizard.Strength, 11);
    EXPECT_EQ(wizard.Intelligence, 18);
    EXPECT_EQ(wizard.Wisdom, 16);
    EXPECT_EQ(wizard.Dexterity, 12);
    EXPECT_EQ(wizard.Constitution, 10);
    EXPECT_EQ(wizard.Charisma, 14);
    EXPECT_EQ(wizard.Luck, 9);
    EXPECT_EQ(wizard.SavingThrow1, 1);
    EXPECT_EQ(wizard.SavingThrow4, 4);
    // The negative value shows that the sign survives the reading of the saving throws.
    EXPECT_EQ(wizard.SavingThrow5, -5);
    EXPECT_EQ(wizard.Race, 4);
    EXPECT_EQ(wizard.Class, 7);
    EXPECT_EQ(wizard.Height, 70);
    EXPECT_EQ(wizard.Weight, 180);
    EXPECT_EQ(wizard.SpeaksAsRead, 3);
    EXPECT_EQ(wizard.SpeakingAsRead, 1);
    EXPECT_EQ(wizard.NumberOfAttacks, 2);
    EXPECT_EQ(wizard.HitRoll, 5);
    EXPECT_EQ(wizard.DamageRoll, 6);
    EXPECT_EQ(wizard.XFlags, 16);
    EXPECT_EQ(wizard.Resistant, 32);
    EXPECT_EQ(wizard.Immune, 64);
    EXPECT_EQ(wizard.Susceptible, 128);
    EXPECT_EQ(wizard.AttackFlags, Words(1));
    // Both words are in use: bits 0 and 1 of the first, bit 0 of the second.
    EXPECT_EQ(wizard.DefenseFlags, Words(3, 1));
    ASSERT_EQ(wizard.Programs.size(), 2u);
    EXPECT_EQ(wizard.Programs[0].TypeName, "greet_prog");
    // The code belongs to the type name and not to the position in the list: the first program has
    // code 7, the second code 1.
    EXPECT_EQ(wizard.Programs[0].TypeCode, 7);
    EXPECT_EQ(wizard.Programs[0].Arguments, "100");
    // The body is raw script text. Indentation and "$n" stay as written, and the lines are joined
    // with "\r\n".
    EXPECT_EQ(wizard.Programs[0].Body, "if ispc($n)\r\n  say Welcome, $n.\r\nendif\r\n");
    EXPECT_EQ(wizard.Programs[1].TypeName, "speech_prog");
    EXPECT_EQ(wizard.Programs[1].TypeCode, 1);
    EXPECT_EQ(wizard.Programs[1].Arguments, "p hello there");
    EXPECT_EQ(wizard.Programs[1].Body, "say Hello yourself.\r\n");
    // ProgramTypes gathers one bit for each type code among the programs. Codes 7 and 1 give bits
    // 7 and 1, that is 128 + 2 = 130 in the first word, whatever order the programs come in.
    CBitVector wizardPrograms;
    wizardPrograms.SetBit(7);
    wizardPrograms.SetBit(1);
    EXPECT_EQ(wizard.ProgramTypes, wizardPrograms);

    // Objects: a spell item of a version 1 area with every part, and a plain one.
    ASSERT_EQ(area->Objects.size(), 2u);
    const CAreaObjData& staff = At(area->Objects, 0);
    EXPECT_EQ(staff.Vnum, 9010);
    EXPECT_EQ(staff.Keywords, "staff oak");
    EXPECT_EQ(staff.ShortDescription, "an oak staff");
    EXPECT_EQ(staff.LongDescription, "An oak staff leans against the wall.");
    EXPECT_EQ(staff.ActionDescription, "");
    EXPECT_EQ(staff.ItemType, 10);
    EXPECT_EQ(staff.ExtraFlags, Words(65));
    // 16385 is 16384 + 1, bits 14 and 0; wear flags are compared as a plain number, unlike
    // ExtraFlags, which is a bit vector.
    EXPECT_EQ(staff.WearFlags, 16385);
    EXPECT_EQ(staff.Layers, 2);
    EXPECT_EQ(staff.Value0, 12);
    EXPECT_EQ(staff.Value1, 3);
    EXPECT_EQ(staff.Value2, 4);
    EXPECT_EQ(staff.Value3, 5);
    EXPECT_EQ(staff.Value4, 0);
    EXPECT_EQ(staff.Value5, 0);
    EXPECT_EQ(staff.Weight, 5);
    EXPECT_EQ(staff.Cost, 400);
    EXPECT_EQ(staff.TrailingWeightLineNumber, 0);
    // The spell line stays one string with its quotes and is not split into names. It is read here
    // because the area has version 1 and the item type is 10.
    EXPECT_EQ(staff.SpellNames, "'cure light' 'bless' 'armor'");
    ASSERT_EQ(staff.Affects.size(), 1u);
    EXPECT_EQ(staff.Affects[0].Location, 18);
    EXPECT_EQ(staff.Affects[0].Modifier, 2);
    ASSERT_EQ(staff.ExtraDescriptions.size(), 1u);
    EXPECT_EQ(staff.ExtraDescriptions[0].Keyword, "staff oak");
    EXPECT_EQ(staff.ExtraDescriptions[0].Description, "The staff is carved with runes.\r\n");
    ASSERT_EQ(staff.Programs.size(), 1u);
    EXPECT_EQ(staff.Programs[0].TypeName, "wear_prog");
    EXPECT_EQ(staff.Programs[0].TypeCode, 13);
    EXPECT_EQ(staff.Programs[0].Arguments, "100");
    EXPECT_EQ(staff.Programs[0].Body, "mpecho The staff glows.\r\n");
    EXPECT_TRUE(staff.ProgramTypes.IsSet(13));
    EXPECT_TRUE(staff.AntiClassNames.empty());

    const CAreaObjData& bread = At(area->Objects, 1);
    EXPECT_EQ(bread.Vnum, 9011);
    EXPECT_EQ(bread.ItemType, 19);
    EXPECT_EQ(bread.ExtraFlags, CBitVector());
    EXPECT_EQ(bread.WearFlags, 1);
    EXPECT_EQ(bread.Layers, 0);
    EXPECT_EQ(bread.Value0, 10);
    EXPECT_EQ(bread.Weight, 1);
    EXPECT_EQ(bread.Cost, 5);
    // The same version 1 area, but item type 19 has no spell line, so the names stay empty.
    EXPECT_EQ(bread.SpellNames, "");
    ASSERT_EQ(bread.ExtraDescriptions.size(), 1u);
    EXPECT_EQ(bread.ExtraDescriptions[0].Keyword, "bread");
    // No line break at the end, in contrast to the staff's description, so the reader must not add
    // one of its own.
    EXPECT_EQ(bread.ExtraDescriptions[0].Description, "It smells fresh.");
    ASSERT_EQ(bread.Affects.size(), 1u);
    EXPECT_EQ(bread.Affects[0].Location, 1);
    EXPECT_EQ(bread.Affects[0].Modifier, -1);
    EXPECT_TRUE(bread.Programs.empty());

    // Rooms: exits, an extra description, a program, an "M" line passed over.
    ASSERT_EQ(area->Rooms.size(), 2u);
    const CRoomData& hall = At(area->Rooms, 0);
    EXPECT_EQ(hall.Vnum, 9020);
    EXPECT_EQ(hall.Name, "The Great Hall");
    EXPECT_EQ(hall.Description,
              "A vaulted hall of grey stone.\r\nBanners hang from the rafters.\r\n");
    EXPECT_EQ(hall.RoomFlags, 12);
    EXPECT_EQ(hall.SectorType, 1);
    EXPECT_EQ(hall.TeleportDelay, 5);
    EXPECT_EQ(hall.TeleportVnum, 9021);
    EXPECT_EQ(hall.Tunnel, 1);
    ASSERT_EQ(hall.Exits.size(), 2u);
    // Exits are indexed by their place in the list, not by direction: the exit at index 1 has
    // direction 5.
    const CExitData& north = hall.Exits[0];
    EXPECT_EQ(north.Direction, 0);
    // RoomVnum is the room that owns the exit, here the hall itself, while DestinationVnum is the
    // room it leads to.
    EXPECT_EQ(north.RoomVnum, 9020);
    EXPECT_EQ(north.Description, "A heavy door leads north.\r\n");
    EXPECT_EQ(north.Keyword, "door heavy");
    EXPECT_EQ(north.ExitFlags, 1);
    EXPECT_EQ(north.KeyVnum, 9030);
    EXPECT_EQ(north.DestinationVnum, 9021);
    EXPECT_EQ(north.Distance, 2);
    const CExitData& down = hall.Exits[1];
    EXPECT_EQ(down.Direction, 5);
    EXPECT_EQ(down.Description, "");
    EXPECT_EQ(down.Keyword, "");
    // This exit has no key, and the value -1 must come through with its sign.
    EXPECT_EQ(down.KeyVnum, -1);
    EXPECT_EQ(down.DestinationVnum, 9021);
    ASSERT_EQ(hall.ExtraDescriptions.size(), 1u);
    EXPECT_EQ(hall.ExtraDescriptions[0].Keyword, "banners rafters");
    EXPECT_EQ(hall.ExtraDescriptions[0].Description, "The banners show a silver tree.\r\n");
    ASSERT_EQ(hall.Programs.size(), 1u);
    EXPECT_EQ(hall.Programs[0].TypeName, "entry_prog");
    EXPECT_EQ(hall.Programs[0].TypeCode, 6);
    EXPECT_EQ(hall.Programs[0].Body, "mpecho Dust swirls.\r\n");
    EXPECT_TRUE(hall.ProgramTypes.IsSet(6));
    // The area's reset list holds entries that name room 9020, yet the room's own list is empty:
    // loading leaves the resets with the area.
    EXPECT_TRUE(hall.Resets.empty());

    const CRoomData& vault = At(area->Rooms, 1);
    EXPECT_EQ(vault.Vnum, 9021);
    EXPECT_EQ(vault.Name, "The Vault");
    EXPECT_TRUE(vault.Exits.empty());
    EXPECT_TRUE(vault.Programs.empty());

    // Resets: every letter, in file order, comments left out.
    struct Reset {
        char command;
        // The order follows the fields of CResetData, so a row can be compared with the numbers
        // after the letter of a reset line.
        int32_t extra, argument1, argument2, argument3;
    };
    // The rows for 'G' and 'R' expect 0 as the third argument, since the reader stores no third
    // argument for these two letters.
    const Reset resets[] = {
        {'M', 0, 9001, 1, 9020}, {'G', 1, 9011, 5, 0},    {'E', 1, 9010, 0, 16},
        {'O', 0, 9010, 1, 9021}, {'P', 1, 9011, 1, 9010}, {'T', 0, 1, 9021, 0},
        {'H', 0, 9010, 0, 0},    {'B', 0, 9020, 0, 1},    {'D', 0, 9020, 0, 2},
        {'R', 0, 9020, 6, 0},
    };
    // Must be fatal: the loop below takes one table row per reset, and a longer list would index
    // past the table.
    ASSERT_EQ(area->Resets.size(), std::size(resets));
    std::size_t index = 0;
    for (const CResetData& reset : area->Resets) {
        const Reset& expected = resets[index++];
        EXPECT_EQ(reset.Command, expected.command);
        // MobileVnum stays 0 even for 'M', whose mobile 9001 is found in Argument1.
        EXPECT_EQ(reset.MobileVnum, 0);
        EXPECT_EQ(reset.Extra, expected.extra);
        EXPECT_EQ(reset.Argument1, expected.argument1);
        EXPECT_EQ(reset.Argument2, expected.argument2);
        EXPECT_EQ(reset.Argument3, expected.argument3);
    }

    ASSERT_EQ(area->Shops.size(), 1u);
    const CShopData& shop = area->Shops.front();
    EXPECT_EQ(shop.KeeperVnum, 9001);
    EXPECT_EQ(shop.BuyType1, 19);
    EXPECT_EQ(shop.BuyType2, 10);
    EXPECT_EQ(shop.BuyType5, 0);
    EXPECT_EQ(shop.BuyProfit, 120);
    EXPECT_EQ(shop.SellProfit, 80);
    EXPECT_EQ(shop.OpenHour, 6);
    EXPECT_EQ(shop.CloseHour, 22);
    // What follows the numbers is kept as the comment, with its leading blanks and the semicolon.
    EXPECT_EQ(shop.Comment, "   ; the keeper");

    ASSERT_EQ(area->Repairs.size(), 1u);
    const CRepairData& repair = area->Repairs.front();
    EXPECT_EQ(repair.KeeperVnum, 9002);
    EXPECT_EQ(repair.FixType1, 5);
    EXPECT_EQ(repair.FixType2, 9);
    EXPECT_EQ(repair.FixType3, 0);
    EXPECT_EQ(repair.Profit, 100);
    EXPECT_EQ(repair.ShopType, 1);
    EXPECT_EQ(repair.OpenHour, 0);
    EXPECT_EQ(repair.CloseHour, 23);
    EXPECT_EQ(repair.Comment, "; the wizard mends");

    ASSERT_EQ(area->Specials.size(), 2u);
    // 9002 comes before 9001, so the specials are not sorted by vnum.
    EXPECT_EQ(At(area->Specials, 0).MobileVnum, 9002);
    EXPECT_EQ(At(area->Specials, 0).FunctionName, "spec_cast_mage");
    EXPECT_EQ(At(area->Specials, 1).MobileVnum, 9001);
    EXPECT_EQ(At(area->Specials, 1).FunctionName, "spec_guard");
}
