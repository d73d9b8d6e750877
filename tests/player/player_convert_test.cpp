/*
 * Builds old characters in memory, passes them through ConvertPlayerData and checks the new
 * character that comes back. The Convert helper hands over a copy, so a test can still compare the
 * result with the character it started from. The first tests take one translation each (class and
 * race names, the spoken language, affect masks, object flags) through tables of ordinary and
 * out-of-range values. The later ones check that the remaining fields arrive unchanged, and that
 * no character in means none out.
 */
#include "player/player_convert.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

#include "core/file_types.h"
#include "tests/player/player_test_support.h"

namespace {

// ConvertPlayerData takes over the character it is given, so a copy goes in. The caller's original
// stays whole, which the tests that compare with old after the call depend on.
std::unique_ptr<CCharacterV2> Convert(const CCharacterV1& ch) {
    return ConvertPlayerData(std::make_unique<CCharacterV1>(ch), TestRaces(), TestClasses());
}

// An index outside its table gives an empty name, not a fault. One index serves both fields, so 5
// shows that each table has its own limit: it is the last class, Druid, but already past the five
// races. The negative rows go down to the lowest 16-bit value.
TEST(PlayerConvert, NamesClassAndRaceOnlyInRange) {
    const struct {
        int16_t index;
        const char* className;  // six classes
        const char* raceName;   // five races
    } cases[] = {
        {0, "Mage", "Human"}, {4, "Vampire", "Pixie"}, {5, "Druid", ""}, {6, "", ""},
        {-1, "", ""},         {-32768, "", ""},
    };
    for (const auto& c : cases) {
        CCharacterV1 old;
        old.Class = c.index;
        old.Race = c.index;
        auto ch = Convert(old);
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->Class, c.className) << c.index;
        EXPECT_EQ(ch->Race, c.raceName) << c.index;
    }
}

// The spoken language comes from the second Languages number; the 7 in the first is there to show
// that it plays no part. Values 1 to 20 are kept. Anything else becomes 1, so 0, 21 and -5 all end
// as 1.
TEST(PlayerConvert, SpeaksALanguageOfTheTable) {
    const struct {
        int32_t spoken;
        int32_t speaking;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {20, 20}, {21, 1}, {-5, 1}};
    for (const auto& c : cases) {
        CCharacterV1 old;
        old.Languages[0] = 7;
        old.Languages[1] = c.spoken;
        EXPECT_EQ(Convert(old)->Speaking, c.speaking) << c.spoken;
    }
}

// A mask with exactly one bit set becomes the number of that bit: 512 is 2 to the 9th and gives 9,
// and INT32_MIN, the sign bit alone, gives 31. A mask with no bit or several has no single number
// and gives -1, as 0, 3 and -1 do.
TEST(PlayerConvert, TurnsAffectMasksIntoBitNumbers) {
    const struct {
        int32_t mask;
        int32_t bit;
    } cases[] = {{1, 0}, {512, 9}, {INT32_MIN, 31}, {3, -1}, {0, -1}, {-1, -1}};
    for (const auto& c : cases) {
        CCharacterV1 old;
        old.AffectList.push_back({55, 12, 1, 2, c.mask, ""});
        // Affects on carried objects need the same translation as the character's own, so each
        // mask is tried in both places. The other fields of the affect must come through
        // untouched.
        CObjData obj;
        obj.AffectList.push_back({0, -1, 18, 2, c.mask, "armor"});
        old.ObjectList.push_back(obj);
        auto ch = Convert(old);
        ASSERT_EQ(ch->AffectList.size(), 1u);
        EXPECT_EQ(ch->AffectList[0], (CAffectData{55, 12, 1, 2, c.bit, ""})) << c.mask;
        EXPECT_EQ(ch->ObjectList.at(0).AffectList.at(0),
                  (CAffectData{0, -1, 18, 2, c.bit, "armor"}))
            << c.mask;
    }
}

TEST(PlayerConvert, MovesAntiClassBitsIntoClassNames) {
    CCharacterV1 old;
    CObjData ring;
    // Bits 24 and 14 stand for classes and turn into the two names. Bits 6 and 31 do not, and must
    // stay behind as flags. INT32_MIN supplies bit 31, which makes the number negative and shows
    // that the sign bit survives the move into the bit set.
    ring.ExtraFlags = (1 << 24) | (1 << 14) | (1 << 6) | INT32_MIN;
    CObjData plain;
    // The object without flags comes second, so class names or flags carried over from the ring
    // before it would show.
    old.ObjectList = {ring, plain};
    auto ch = Convert(old);
    ASSERT_EQ(ch->ObjectList.size(), 2u);
    EXPECT_EQ(ch->ObjectList[0].AntiClassList,
              (std::pmr::vector<std::pmr::string>{"Mage", "Druid"}));
    CBitVector rest;
    rest.SetBit(6);
    rest.SetBit(31);
    EXPECT_EQ(ch->ObjectList[0].ExtraFlagSet, rest);
    EXPECT_TRUE(ch->ObjectList[1].AntiClassList.empty());
    EXPECT_EQ(ch->ObjectList[1].ExtraFlagSet, CBitVector());
}

TEST(PlayerConvert, CarriesFieldsAndSetsTheFixedOnes) {
    CCharacterV1 old;
    old.Name = "Brannoc";
    old.Level = 24;
    old.Position = 8;
    // As 32 bits this is 0x80000001, so bits 0 and 31 must both be set in the converted bit
    // vector.
    old.Act = -2147483647;
    old.AffectedBy = 512;
    old.Vnum = 77;
    old.PkTimer = {5, 3};
    old.HpManaMove[5] = 250;
    old.AttrPerm[6] = 13;
    old.PlayerData.Password = "hash";
    old.PlayerData.Helled = CTimeValue::FromSeconds(1699990000);
    old.PlayerData.HelledBy = "Orvath";
    // Every slot gets its own Vnum, so an entry that is dropped or shifted by one shows up at its
    // index.
    for (int i = 0; i < kMaxKilled; ++i) old.PlayerData.Killed[i] = {1000 + i, 1};
    old.SkillList = {{"parry", 60}, {"second attack", 85}};
    old.SpellList = {{"armor", 1}};
    old.WeaponList = {{"long blades", 75}};
    old.TongueList = {{"common", 100}};
    CObjData first, second;
    first.Nest = 0;
    first.Vnum = 1;
    second.Nest = 1;
    second.Vnum = 2;
    second.Count = 3;
    second.ExtraDescrList = {{"ring", "Carved"}};
    old.ObjectList = {first, second};

    auto ch = Convert(old);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Name, "Brannoc");
    EXPECT_EQ(ch->Level, 24);
    // Position is not carried as it is: 8 arrives as 12. Style, Height and Weight are not set on
    // the old character here and come out as 2, 0 and 0.
    EXPECT_EQ(ch->Position, 12);
    EXPECT_EQ(ch->Style, 2);
    EXPECT_EQ(ch->Height, 0);
    EXPECT_EQ(ch->Weight, 0);
    EXPECT_EQ(ch->Act, CBitVector(0x80000001u));
    EXPECT_EQ(ch->AffectedBy, CBitVector(512));
    EXPECT_EQ(ch->NoAffectedBy, CBitVector());
    EXPECT_EQ(ch->PkTimer, (CPkTimer{5, 3}));
    EXPECT_EQ(ch->HpManaMove[5], 250);
    EXPECT_EQ(ch->AttrPerm[6], 13);
    EXPECT_TRUE(ch->PlayerData.Password == "hash");
    EXPECT_EQ(ch->PlayerData.Helled.ToSeconds(), 1699990000);
    EXPECT_EQ(ch->PlayerData.HelledBy, "Orvath");
    for (int i = 0; i < kMaxKilled; ++i)
        EXPECT_EQ(ch->PlayerData.Killed[i], (CKilledEntry{1000 + i, 1})) << i;
    // These compare with old itself, which still holds its lists because only a copy of it was
    // converted.
    EXPECT_EQ(ch->SkillList, old.SkillList);
    EXPECT_EQ(ch->SpellList, old.SpellList);
    EXPECT_EQ(ch->WeaponList, old.WeaponList);
    EXPECT_EQ(ch->TongueList, old.TongueList);
    ASSERT_EQ(ch->ObjectList.size(), 2u);
    EXPECT_EQ(ch->ObjectList[1].Nest, 1);
    EXPECT_EQ(ch->ObjectList[1].Count, 3);
    EXPECT_EQ(ch->ObjectList[1].ExtraDescrList, second.ExtraDescrList);
    EXPECT_EQ(ch->PlayerData.IMC, 0);
    EXPECT_TRUE(ch->PlayerData.ICEListen.empty());
}

// Every field the two models share arrives as it was, whichever it is: the shared parts are
// compared whole.
TEST(PlayerConvert, CarriesEverySharedFieldWhole) {
    CCharacterV1 old;
    // Writing through the base reference fills old itself and keeps the test to the fields both
    // models share. The numbers count upward and the texts follow the alphabet, so a value that
    // lands in the neighbouring field makes the comparison fail.
    CCharacterCommon& shared = old;
    shared.Sex = 1;
    shared.Level = 2;
    shared.Trust = 3;
    shared.Played = 4;
    shared.HpManaMove[0] = 5;
    shared.Gold = 6;
    shared.Exp = 7;
    shared.Practice = 8;
    shared.Alignment = -9;
    shared.Hitroll = 10;
    shared.Damroll = 11;
    shared.Armor = 12;
    shared.Wimpy = 13;
    shared.Resistant = 14;
    shared.Immune = 15;
    shared.Susceptible = 16;
    shared.Room = 17;
    shared.SavingThrows[4] = 18;
    shared.Deaf = 19;
    shared.AttrPerm[6] = 20;
    shared.AttrMod[0] = 21;
    shared.Mentalstate = 22;
    shared.PkTimer = {5, 23};
    shared.AffectList = {{1, 2, 3, 4, 0, ""}};  // a mask of 0 is bit -1 once converted
    shared.SkillList = {{"parry", 24}};
    shared.SpellList = {{"armor", 25}};
    shared.TongueList = {{"common", 26}};
    shared.WeaponList = {{"swords", 27}};
    shared.ObjectList.emplace_back().Vnum = 28;  // without flags or affects: nothing to convert
    shared.Description = "a";
    shared.Name = "b";
    shared.ShortDescr = "c";
    shared.LongDescr = "d";
    shared.Site = "e";
    CPlayerDataCommon& sharedData = old.PlayerData;
    sharedData.Flags = 1;
    sharedData.PKills = 2;
    sharedData.PDeaths = 3;
    sharedData.MKills = 4;
    sharedData.MDeaths = 5;
    sharedData.IllegalPK = 6;
    sharedData.Outcast_time = 7;
    sharedData.RoomRange[1] = 8;
    sharedData.MobRange[1] = 9;
    sharedData.ObjRange[1] = 10;
    sharedData.WizInvis = 11;
    sharedData.Minsnoop = 12;
    sharedData.Condition[3] = 13;
    sharedData.Killed[24] = {14, 15};
    sharedData.Glory = 16;
    sharedData.MGlory = 17;
    sharedData.Favor = 18;
    sharedData.Pagerlen = 19;
    sharedData.Restore_time = CTimeValue::FromSeconds(1700000000);
    sharedData.Helled = CTimeValue::FromSeconds(1700000001);
    sharedData.Password = "f";
    sharedData.Bamfin = "g";
    sharedData.Bamfout = "h";
    sharedData.Title = "i";
    sharedData.AuthedBy = "j";
    sharedData.Bestowments = "k";
    sharedData.Bio = "l";
    sharedData.Clan = "m";
    sharedData.Council = "n";
    sharedData.Deity = "o";
    sharedData.HelledBy = "p";
    sharedData.Homepage = "q";
    sharedData.Prompt = "r";
    sharedData.Rank = "s";

    // The expected state is a copy of the shared part alone, and the affect's mask is the one
    // value in it that the conversion changes. PlayerData is a member of its own outside this
    // part, so it needs its own copy and its own comparison.
    CCharacterCommon expected = shared;
    expected.AffectList[0].BitVector = -1;
    const CPlayerDataCommon expectedData = sharedData;

    auto ch = Convert(old);
    ASSERT_NE(ch, nullptr);
    // The casts pick the comparison of the shared base, leaving out what only the new model has.
    EXPECT_TRUE(static_cast<const CCharacterCommon&>(*ch) == expected);
    EXPECT_TRUE(static_cast<const CPlayerDataCommon&>(ch->PlayerData) == expectedData);
}

// Characters of other versions never reach the conversion: their row reads none
// (file_kinds_test).
TEST(PlayerConvert, NoCharacterGivesNone) {
    // Called directly, since Convert needs a character to copy and cannot pass a null pointer.
    EXPECT_EQ(ConvertPlayerData(nullptr, TestRaces(), TestClasses()), nullptr);
}

}  // namespace
