/*
 * Turns a race read from a Gralm 1.4 file into a fresh record for the V2 writer. Plain values are
 * copied field by field, while the shove-and-drag value, the language and the class restrictions
 * are worked out from tables and the class list passed in. The function owns the old record, which
 * is freed on return. Warnings go to the shared message list and warning count.
 */
#include "classrace/race_convert.h"

#include <strings.h>

#include <utility>

#include "core/messages.h"
#include "core/name_tables.h"

namespace {

constexpr int32_t kCommonLanguage = 1;

}  // namespace

std::unique_ptr<CRaceData> ConvertRaceData(std::unique_ptr<CRaceData> oldRace,
                                           const NameList& classes) {
    if (!oldRace) return nullptr;

    auto newRace = std::make_unique<CRaceData>();
    // Set before the steps below, because the RaceShoveDrag lookup and the class warning read the
    // name from the new record.
    newRace->Name = oldRace->Name;
    newRace->Affected = oldRace->Affected;
    newRace->Attacks = oldRace->Attacks;
    newRace->Defenses = oldRace->Defenses;
    newRace->AC_Plus = oldRace->AC_Plus;
    newRace->Align = oldRace->Align;
    newRace->Min_Align = oldRace->Min_Align;
    newRace->Max_Align = oldRace->Max_Align;
    newRace->Exp_Mult = oldRace->Exp_Mult;
    newRace->Height = oldRace->Height;
    newRace->Weight = oldRace->Weight;
    newRace->Hunger_Mod = oldRace->Hunger_Mod;
    newRace->Thirst_mod = oldRace->Thirst_mod;
    newRace->SavingPoisonDeath = oldRace->SavingPoisonDeath;
    newRace->SavingWand = oldRace->SavingWand;
    newRace->SavingParaPetri = oldRace->SavingParaPetri;
    newRace->SavingBreath = oldRace->SavingBreath;
    newRace->SavingSpellstaff = oldRace->SavingSpellstaff;
    newRace->Mana_Regen = oldRace->Mana_Regen;
    newRace->HP_Regen = oldRace->HP_Regen;
    newRace->Race_Recall = oldRace->Race_Recall;
    newRace->Str_Plus = oldRace->Str_Plus;
    newRace->Dex_Plus = oldRace->Dex_Plus;
    newRace->Wis_Plus = oldRace->Wis_Plus;
    newRace->Int_Plus = oldRace->Int_Plus;
    newRace->Con_Plus = oldRace->Con_Plus;
    newRace->Cha_Plus = oldRace->Cha_Plus;
    newRace->Lck_Plus = oldRace->Lck_Plus;
    newRace->Hit = oldRace->Hit;
    newRace->Mana = oldRace->Mana;
    newRace->Resist = oldRace->Resist;
    newRace->Suscept = oldRace->Suscept;

    // The file's own shove-and-drag value is not carried: it comes from the race's name.
    for (const RaceShoveDragRow& row : RaceShoveDrag) {
        // The names in the table are distinct even without regard to case, so at most one row
        // matches; with no match ShoveDrag keeps its initial 0.
        if (::strcasecmp(row.raceName, newRace->Name.c_str()) == 0)
            newRace->ShoveDrag = row.shoveDrag;
    }

    // Language 0 ("all") and numbers beyond the table are spoken as common.
    newRace->Language = oldRace->Language;
    if (newRace->Language < 1) newRace->Language = kCommonLanguage;
    if (newRace->Language >= kLanguageCount) newRace->Language = kCommonLanguage;

    // With Classes = 5, bits 0 and 2 are set, so classes[0] and classes[2] are added in that
    // order. If the list holds just two names, bit 2 fails the size test and is reported as #2.
    // The unsigned 1u keeps the shift to bit 31 well defined.
    for (uint32_t bit = 0; bit < 32; ++bit) {
        if (!(oldRace->Classes & (1u << bit))) continue;
        if (classes.size() > bit) {
            newRace->RestrictClass.push_back(classes[bit]);
            continue;
        }
        theMessages.PushFormat("%s: No Class #%d in Class List.", newRace->Name.c_str(),
                               static_cast<int>(bit));
        ++g_nWarnings;
        theMessages.EndLogBlock();  // written to the log at once
    }

    newRace->WhereName = oldRace->WhereName;
    newRace->Skills = std::move(oldRace->Skills);
    oldRace->Skills.clear();
    return newRace;
}
