#include "classrace/race_writer.h"

#include "core/messages.h"
#include "core/name_tables.h"
#include "core/output_file.h"

namespace {

constexpr int kFormatVersion = 1000;
constexpr int32_t kCommonLanguage = 1;

// Racial skills past level 50, and entries without any numbers, mean nothing to the new game.
bool KeepsSkill(const CRaceSkill& skill) {
    return skill.Value1 < 51 && !(skill.Value1 == 0 && skill.Value2 == 0);
}

}  // namespace

void CRaceData::Write(OutputFile& out) {
    // The conversion leaves the language between 1 and 20; anything else must not index
    // past the table.
    const int32_t language =
        Language >= 0 && Language < kLanguageCount ? Language : kCommonLanguage;

    out.Printf("Version     %d           Kestrune V2\n\n", kFormatVersion);
    out.Printf("Name        %s~\n", Name.c_str());
    out.Printf("Affected    %s\n", Affected.ToString().c_str());
    out.Printf("Str_Plus    %d\n", Str_Plus);
    out.Printf("Dex_Plus    %d\n", Dex_Plus);
    out.Printf("Wis_Plus    %d\n", Wis_Plus);
    out.Printf("Int_Plus    %d\n", Int_Plus);
    out.Printf("Con_Plus    %d\n", Con_Plus);
    out.Printf("Cha_Plus    %d\n", Cha_Plus);
    out.Printf("Lck_Plus    %d\n", Lck_Plus);
    out.Printf("Hit         %d\n", Hit);
    out.Printf("Mana        %d\n", Mana);
    out.Printf("Resist      %d\n", Resist);
    out.Printf("Suscept     %d\n", Suscept);
    out.Printf("Languages   %s~\n", LanguageNames[language]);
    for (const std::string& className : RestrictClass)
        out.Printf("RestrictClass  %s~\n", className.c_str());
    RestrictClass.clear();
    out.Printf("Align       %d\n", Align);
    out.Printf("Min_Align   %d\n", Min_Align);
    out.Printf("Max_Align   %d\n", Max_Align);
    out.Printf("AC_Plus     %d\n", AC_Plus);
    out.Printf("Exp_Mult    %d\n", Exp_Mult);
    out.Printf("Attacks     %s\n", Attacks.ToString().c_str());
    out.Printf("Defenses    %s\n", Defenses.ToString().c_str());
    out.Printf("Height      %d\n", Height);
    out.Printf("Weight      %d\n", Weight);
    out.Printf("Hunger_Mod  %d\n", Hunger_Mod);
    out.Printf("Thirst_mod  %d\n", Thirst_mod);
    out.Printf("ShoveDrag   %d\n", ShoveDrag);
    if (Mana_Regen != 0) out.Printf("Mana_Regen  %d\n", Mana_Regen);
    if (HP_Regen != 0) out.Printf("HP_Regen    %d\n", HP_Regen);
    if (Race_Recall != 0) out.Printf("Race_Recall %d\n", Race_Recall);
    if (SavingPoisonDeath != 0) out.Printf("SavingPoisonDeath %d\n", SavingPoisonDeath);
    if (SavingWand != 0) out.Printf("SavingWand        %d\n", SavingWand);
    if (SavingParaPetri != 0) out.Printf("SavingParaPetri   %d\n", SavingParaPetri);
    if (SavingBreath != 0) out.Printf("SavingBreath      %d\n", SavingBreath);
    if (SavingSpellstaff != 0) out.Printf("SavingSpellstaff  %d\n", SavingSpellstaff);
    for (const std::string& whereName : WhereName)
        out.Printf("WhereName  %s~\n", whereName.c_str());
    WhereName.clear();
    for (const CRaceSkill& skill : Skills) {
        if (KeepsSkill(skill))
            out.Printf("Skill  '%s'  %d %d\n", skill.Name.c_str(), skill.Value1, skill.Value2);
    }
    Skills.clear();
    out.Printf("End\n");
}

std::optional<std::string> WriteV2RaceFile(const OutputFolder& folder,
                                           std::unique_ptr<CRaceData> record) {
    if (!record) return std::nullopt;
    OutputFile out;
    if (!out.Open(folder, record->Name, ".race")) return std::nullopt;
    record->Write(out);
    if (!out.Commit()) return std::nullopt;
    theMessages.Push("Race File Created:");
    theMessages.Push(out.Path());
    return out.Path();
}
