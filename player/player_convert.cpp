#include "player/player_convert.h"

#include <algorithm>
#include <iterator>

#include "core/file_types.h"
#include "core/name_tables.h"

namespace {

constexpr int16_t kConvertedPosition = 12;
constexpr int16_t kConvertedStyle = 2;
constexpr int32_t kCommonLanguage = 1;
constexpr int32_t kLastSpokenLanguage = 20;

// An index that names no entry of the list gives an empty name.
std::string NameAt(const NameList& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
    return names[static_cast<std::size_t>(index)];
}

// The number of the one bit set in an affect's mask; -1 for 0 or for several bits.
int32_t MaskToBitNumber(int32_t mask) {
    for (int32_t n = 0; n < 32; ++n)
        if (static_cast<uint32_t>(mask) == (1u << n)) return n;
    return -1;
}

void ConvertAffectBits(std::vector<CAffectData>& affects) {
    for (CAffectData& affect : affects) affect.BitVector = MaskToBitNumber(affect.BitVector);
}

template <class List>
void MoveAll(List& from, List& to) {
    std::move(from.begin(), from.end(), std::back_inserter(to));
    from.clear();
}

template <class Field, std::size_t N>
void CopyArray(const Field (&from)[N], Field (&to)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

void ConvertObject(CObjData& obj) {
    obj.ExtraFlagSet = CBitVector(static_cast<uint32_t>(obj.ExtraFlags));
    AntiClassToClassNames(obj.ExtraFlagSet, obj.AntiClassList);
    ConvertAffectBits(obj.AffectList);
}

void ConvertPlayerFields(CPlayerDataV1& from, CPlayerDataV2& to) {
    to.Flags = from.Flags;
    to.PKills = from.PKills;
    to.PDeaths = from.PDeaths;
    to.MKills = from.MKills;
    to.MDeaths = from.MDeaths;
    to.IllegalPK = from.IllegalPK;
    to.Outcast_time = from.Outcast_time;
    CopyArray(from.RoomRange, to.RoomRange);
    CopyArray(from.MobRange, to.MobRange);
    CopyArray(from.ObjRange, to.ObjRange);
    to.WizInvis = from.WizInvis;
    to.Minsnoop = from.Minsnoop;
    CopyArray(from.Condition, to.Condition);
    for (int i = 0; i < kMaxKilled; ++i) to.Killed[i] = from.Killed[i];
    to.Glory = from.Glory;
    to.MGlory = from.MGlory;
    to.Favor = from.Favor;
    to.Pagerlen = from.Pagerlen;
    to.Restore_time = from.Restore_time;
    to.Helled = from.Helled;
    to.Password = std::move(from.Password);
    to.Bamfin = std::move(from.Bamfin);
    to.Bamfout = std::move(from.Bamfout);
    to.Title = std::move(from.Title);
    to.AuthedBy = std::move(from.AuthedBy);
    to.Bestowments = std::move(from.Bestowments);
    to.Bio = std::move(from.Bio);
    to.Clan = std::move(from.Clan);
    to.Council = std::move(from.Council);
    to.Deity = std::move(from.Deity);
    to.HelledBy = std::move(from.HelledBy);
    to.Homepage = std::move(from.Homepage);
    to.Prompt = std::move(from.Prompt);
    to.Rank = std::move(from.Rank);
}

}  // namespace

std::unique_ptr<CCharacterV2> ConvertPlayerData(std::unique_ptr<CCharacterV1> character,
                                                int inputVersion, bool /*interactive*/,
                                                const NameList& races, const NameList& classes) {
    if (!character || (inputVersion != kGralm102a && inputVersion != kKestrune1)) return nullptr;
    CCharacterV1& old = *character;
    auto result = std::make_unique<CCharacterV2>();
    CCharacterV2& ch = *result;

    ch.Sex = old.Sex;
    ch.Level = old.Level;
    ch.Trust = old.Trust;
    ch.Played = old.Played;
    CopyArray(old.HpManaMove, ch.HpManaMove);
    ch.Gold = old.Gold;
    ch.Exp = old.Exp;
    ch.Act = CBitVector(static_cast<uint32_t>(old.Act));
    ch.AffectedBy = CBitVector(static_cast<uint32_t>(old.AffectedBy));
    ch.Position = kConvertedPosition;
    ch.Practice = old.Practice;
    ch.Alignment = old.Alignment;
    ch.Hitroll = old.Hitroll;
    ch.Damroll = old.Damroll;
    ch.Armor = old.Armor;
    ch.Wimpy = old.Wimpy;
    ch.Resistant = old.Resistant;
    ch.Immune = old.Immune;
    ch.Susceptible = old.Susceptible;
    ch.Room = old.Room;
    CopyArray(old.SavingThrows, ch.SavingThrows);
    ch.Height = 0;
    ch.Weight = 0;
    ch.Style = kConvertedStyle;
    ch.Deaf = old.Deaf;
    const int32_t spoken = old.Languages[1];
    ch.Speaking =
        spoken >= kCommonLanguage && spoken <= kLastSpokenLanguage ? spoken : kCommonLanguage;
    CopyArray(old.AttrPerm, ch.AttrPerm);
    CopyArray(old.AttrMod, ch.AttrMod);
    ch.Mentalstate = old.Mentalstate;
    ch.PkTimer = old.PkTimer;
    ch.Description = std::move(old.Description);
    ch.Name = std::move(old.Name);
    ch.ShortDescr = std::move(old.ShortDescr);
    ch.LongDescr = std::move(old.LongDescr);
    ch.Site = std::move(old.Site);
    ch.Class = NameAt(classes, old.Class);
    ch.Race = NameAt(races, old.Race);

    ConvertPlayerFields(old.PlayerData, ch.PlayerData);

    MoveAll(old.SkillList, ch.SkillList);
    MoveAll(old.SpellList, ch.SpellList);
    MoveAll(old.WeaponList, ch.WeaponList);
    MoveAll(old.TongueList, ch.TongueList);
    ConvertAffectBits(old.AffectList);
    MoveAll(old.AffectList, ch.AffectList);
    for (CObjData& obj : old.ObjectList) ConvertObject(obj);
    MoveAll(old.ObjectList, ch.ObjectList);
    return result;
}
