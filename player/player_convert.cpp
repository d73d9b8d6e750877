#include "player/player_convert.h"

#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "core/name_tables.h"

namespace {

constexpr int16_t kConvertedPosition = 12;
constexpr int16_t kConvertedStyle = 2;
constexpr int32_t kCommonLanguage = 1;
constexpr int32_t kLastSpokenLanguage = 20;

// An index that names no entry of the list gives an empty name.
std::string_view NameAt(const NameList& names, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
    return names[static_cast<std::size_t>(index)];
}

// The number of the one bit set in an affect's mask; -1 for 0 or for several bits.
int32_t MaskToBitNumber(int32_t mask) {
    for (int32_t n = 0; n < 32; ++n)
        if (static_cast<uint32_t>(mask) == (1u << n)) return n;
    return -1;
}

void ConvertAffectBits(std::pmr::vector<CAffectData>& affects) {
    for (CAffectData& affect : affects) affect.BitVector = MaskToBitNumber(affect.BitVector);
}

void ConvertObject(CObjData& obj) {
    obj.ExtraFlagSet = CBitVector(static_cast<uint32_t>(obj.ExtraFlags));
    AntiClassToClassNames(obj.ExtraFlagSet, obj.AntiClassList);
    ConvertAffectBits(obj.AffectList);
}

// Carries everything the two models share in one assignment, so that no shared field can be
// left behind; the strings and lists are moved.
template <class Shared>
void CarryShared(Shared& from, Shared& to) {
    to = std::move(from);
}

}  // namespace

std::unique_ptr<CCharacterV2> ConvertPlayerData(std::unique_ptr<CCharacterV1> character,
                                                const NameList& races, const NameList& classes) {
    if (!character) return nullptr;
    CCharacterV1& old = *character;
    // In the old character's arena, so that what the two share is moved, not copied.
    auto result = std::make_unique<CCharacterV2>(old.arena);
    CCharacterV2& ch = *result;

    CarryShared<CCharacterCommon>(old, ch);
    CarryShared<CPlayerDataCommon>(old.PlayerData, ch.PlayerData);

    ch.Class = NameAt(classes, old.Class);
    ch.Race = NameAt(races, old.Race);
    ch.Act = CBitVector(static_cast<uint32_t>(old.Act));
    ch.AffectedBy = CBitVector(static_cast<uint32_t>(old.AffectedBy));
    ch.Position = kConvertedPosition;
    ch.Height = 0;
    ch.Weight = 0;
    ch.Style = kConvertedStyle;
    const int32_t spoken = old.Languages[1];
    ch.Speaking =
        spoken >= kCommonLanguage && spoken <= kLastSpokenLanguage ? spoken : kCommonLanguage;

    // The affects and objects came over with the shared fields: their bits are converted here.
    ConvertAffectBits(ch.AffectList);
    for (CObjData& obj : ch.ObjectList) ConvertObject(obj);
    return result;
}
