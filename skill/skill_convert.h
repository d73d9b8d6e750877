#pragma once

#include <cstdint>

#include "skill/skill_records.h"

// Appends one Kestrune V2 record to the target for every record of the source, in order.
// Affects come out in the order of their "Affect" lines again.
void ConvertSkillList(const CSkillV1List& source, CSkillV14List& target);
void ConvertSkillList(const CSkillV14List& source, CSkillV14List& target);

// The packed 1.02a flag word as the V2 "Info" and "Flags" words.
struct SplitFlags {
    uint32_t Info;
    uint32_t Flags;
};
SplitFlags SplitV1SkillFlags(uint32_t flags);

// A 1.02a position number in the V2 numbering.
uint16_t RenumberV1Position(uint16_t position);

// The number (0 to 31) of the lowest bit of an affect mask, -1 for no bit.
int32_t AffectMaskToBitNumber(int32_t mask);
