/*
 * Builds the new skill table from either of two sources, with one ConvertSkillList overload for
 * each. Records of the first kind are carried over field by field, their flag word split in two,
 * their position renumbered and their affect masks turned into bit numbers. Records of the second
 * kind already have the target's type and are copied whole, with only the position adjusted. Both
 * overloads append to the target and turn each skill's affect list round.
 */
#include "skill/skill_convert.h"

#include <bit>
#include <memory>

#include "core/positions.h"

namespace {

// Bits 11 to 13 of "Info" hold how the skill is aimed.
constexpr uint32_t kInfoKeptBits = 0x7FF;
constexpr uint32_t kAimShift = 11;
// Three bits, 0x3800 in place, so an aim ranges from 0 to 7.
constexpr uint32_t kAimMask = 7u << kAimShift;
constexpr uint32_t kOldBit18 = 1u << 18;
constexpr uint32_t kOldBit19 = 1u << 19;

// The old aim is cleared first, so the addition cannot carry. An aim above 7 would spill into bit
// 14 and up.
void PutAim(uint32_t& info, uint32_t aim) {
    info = (info & ~kAimMask) + (aim << kAimShift);
}

// Walking the source from its head and putting every copy in front turns the list round.
template <typename Copy>
CSkillAffectList ReverseAffects(const CSkillAffectList& source, Copy copy) {
    CSkillAffectList result;
    // Affects a, b, c come out as c, b, a; the source list is left as it was.
    for (const CSkillAffect& affect : source) result.push_front(copy(affect));
    return result;
}

}  // namespace

// The low 11 bits go to Info and the rest, moved down by 11, to Flags. Bits 18 and 19 become the
// aim instead: both give 3, 19 alone 1, 18 alone 4, neither 0. For example 0xC0805 gives Info
// 0x1805 (5 plus aim 3) and Flags 1.
SplitFlags SplitV1SkillFlags(uint32_t flags) {
    uint32_t info = flags & kInfoKeptBits;
    if (flags & kOldBit19) {
        if (flags & kOldBit18) {
            PutAim(info, 3);
            flags &= ~kOldBit18;
        } else {
            PutAim(info, 1);
        }
        // Bits turned into an aim are cleared, or the shift would bring them back as bits 7 and 8
        // of Flags.
        flags &= ~kOldBit19;
    } else if (flags & kOldBit18) {
        PutAim(info, 4);
        flags &= ~kOldBit18;
    }
    // The shift copies the sign bit, as the game's own 32-bit flag word does.
    const int32_t shifted = static_cast<int32_t>(flags) >> kAimShift;
    // With bit 31 set, bits 20 to 31 of Flags all come out set: 0x80000000 gives 0xFFF00000.
    return {info, static_cast<uint32_t>(shifted)};
}

uint16_t RenumberV1Position(uint16_t position) {
    return static_cast<uint16_t>(RenumberOldPosition(position));
}

// Gives the lowest set bit: 8 becomes 3, and 12 becomes 2 with its higher bit dropped. Zero needs
// its own case, as the count of trailing zeros would be 32.
int32_t AffectMaskToBitNumber(int32_t mask) {
    if (mask == 0) return -1;
    return std::countr_zero(static_cast<uint32_t>(mask));
}

// Skills keep their order and are added behind whatever the target already holds.
void ConvertSkillList(const CSkillV1List& source, CSkillV14List& target) {
    for (const std::unique_ptr<CSkillV1>& old : source) {
        auto& skill = *target.emplace_back(std::make_unique<CSkillV14>());
        skill.Name = old->Name;
        skill.Type = static_cast<int16_t>(old->Type);
        skill.Target = static_cast<int16_t>(old->Target);
        skill.Saves = static_cast<int8_t>(old->Saves);
        skill.Slot = static_cast<int16_t>(old->Slot);
        skill.Mana = old->Mana;
        skill.Rounds = static_cast<int16_t>(old->Rounds);
        skill.Guild = old->Guild;
        skill.Value = old->Value;
        skill.Difficulty = static_cast<int8_t>(old->Difficulty);
        skill.Participants = static_cast<int8_t>(old->Participants);
        skill.Minlevel = old->Minlevel;
        skill.Code = old->Code;
        skill.Components = old->Components;
        skill.Dammsg = old->Dammsg;
        skill.Wearoff = old->Wearoff;
        skill.Hitchar = old->Hitchar;
        skill.Hitvict = old->Hitvict;
        skill.Hitroom = old->Hitroom;
        skill.Misschar = old->Misschar;
        skill.Missvict = old->Missvict;
        skill.Missroom = old->Missroom;
        skill.Diechar = old->Diechar;
        skill.Dievict = old->Dievict;
        skill.Dieroom = old->Dieroom;
        skill.Immchar = old->Immchar;
        skill.Immvict = old->Immvict;
        skill.Immroom = old->Immroom;
        skill.Teachers = old->Teachers;
        skill.Dice = old->Dice;

        const SplitFlags split = SplitV1SkillFlags(old->Flags);
        skill.Info = split.Info;
        skill.Flags = split.Flags;
        skill.Minpos = static_cast<int16_t>(RenumberV1Position(old->Minpos));
        // Only Bits changes; the rest of each affect is copied as it is.
        skill.Affects = ReverseAffects(old->Affects, [](const CSkillAffect& affect) {
            CSkillAffect copy = affect;
            copy.Bits = AffectMaskToBitNumber(affect.Bits);
            return copy;
        });
        // The per-class levels and adepts have no place in the new table.
    }
}

// Source and target have the same type but must be different lists, since the loop appends to one
// while walking the other. A position of 112 becomes 12, while 99 stays.
void ConvertSkillList(const CSkillV14List& source, CSkillV14List& target) {
    for (const std::unique_ptr<CSkillV14>& old : source) {
        auto& skill = *target.emplace_back(std::make_unique<CSkillV14>());
        skill = *old;
        // The new table has no positions above 99: such a position loses its hundred.
        if (skill.Minpos > 99) skill.Minpos = static_cast<int16_t>(skill.Minpos - 100);
        // Replaces the list that the whole-record copy brought along in its old order.
        skill.Affects =
            ReverseAffects(old->Affects, [](const CSkillAffect& affect) { return affect; });
    }
}
