/*
 * Prints a race record as a Kestrune V2 text file and hands back the path of the finished file.
 * WriteV2RaceFile opens the output under the race's name, has Write print the keys in a fixed
 * order, and commits before it logs success. Some keys are left out when their value is 0, and
 * skills pass through a filter. The lists are emptied as they are printed, so a record can be
 * written in full just once.
 */
#include "classrace/race_writer.h"

#include "core/messages.h"
#include "core/name_tables.h"
#include "core/output_file.h"

namespace {

constexpr int kFormatVersion = 1000;
constexpr int32_t kCommonLanguage = 1;

// Racial skills past level 50, and entries without any numbers, mean nothing to the new game.
bool KeepsSkill(const CRaceSkill& skill) {
    // Values 50 and 3 are kept, 51 and 3 dropped; 0 and 5 are kept, 0 and 0 dropped. Value1 is
    // unsigned, so a -1 in the file, held as 65535, counts as past the limit and is dropped too.
    return skill.Value1 < 51 && !(skill.Value1 == 0 && skill.Value2 == 0);
}

}  // namespace

// Expects a converted record: the class bits in Classes are not printed, just the names in
// RestrictClass. A record straight from the reader would lose its class restrictions without any
// message.
void CRaceData::Write(OutputFile& out) {
    // The conversion leaves the language between 1 and 20; anything else must not index
    // past the table.
    const int32_t language =
        Language >= 0 && Language < kLanguageCount ? Language : kCommonLanguage;

    out.Print<"Version     %d           Kestrune V2\n\n">(kFormatVersion);
    out.Print<"Name        %s~\n">(Name);
    out.Print<"Affected    %s\n">(Affected.ToString());
    out.Print<"Str_Plus    %d\n">(Str_Plus);
    out.Print<"Dex_Plus    %d\n">(Dex_Plus);
    out.Print<"Wis_Plus    %d\n">(Wis_Plus);
    out.Print<"Int_Plus    %d\n">(Int_Plus);
    out.Print<"Con_Plus    %d\n">(Con_Plus);
    out.Print<"Cha_Plus    %d\n">(Cha_Plus);
    out.Print<"Lck_Plus    %d\n">(Lck_Plus);
    out.Print<"Hit         %d\n">(Hit);
    out.Print<"Mana        %d\n">(Mana);
    out.Print<"Resist      %d\n">(Resist);
    out.Print<"Suscept     %d\n">(Suscept);
    // Index 0 passes the range test above and would print the table's first entry; a converted
    // race never has it, as the conversion turns 0 into 1.
    out.Print<"Languages   %s~\n">(LanguageNames[language]);
    for (const std::string& className : RestrictClass) out.Print<"RestrictClass  %s~\n">(className);
    RestrictClass.clear();
    out.Print<"Align       %d\n">(Align);
    out.Print<"Min_Align   %d\n">(Min_Align);
    out.Print<"Max_Align   %d\n">(Max_Align);
    out.Print<"AC_Plus     %d\n">(AC_Plus);
    out.Print<"Exp_Mult    %d\n">(Exp_Mult);
    out.Print<"Attacks     %s\n">(Attacks.ToString());
    out.Print<"Defenses    %s\n">(Defenses.ToString());
    out.Print<"Height      %d\n">(Height);
    out.Print<"Weight      %d\n">(Weight);
    out.Print<"Hunger_Mod  %d\n">(Hunger_Mod);
    out.Print<"Thirst_mod  %d\n">(Thirst_mod);
    out.Print<"ShoveDrag   %d\n">(ShoveDrag);
    // From here to the saving throws a 0 leaves the whole line out, unlike the keys above,
    // ShoveDrag among them, which are printed even at 0.
    if (Mana_Regen != 0) out.Print<"Mana_Regen  %d\n">(Mana_Regen);
    if (HP_Regen != 0) out.Print<"HP_Regen    %d\n">(HP_Regen);
    if (Race_Recall != 0) out.Print<"Race_Recall %d\n">(Race_Recall);
    if (SavingPoisonDeath != 0) out.Print<"SavingPoisonDeath %d\n">(SavingPoisonDeath);
    if (SavingWand != 0) out.Print<"SavingWand        %d\n">(SavingWand);
    if (SavingParaPetri != 0) out.Print<"SavingParaPetri   %d\n">(SavingParaPetri);
    if (SavingBreath != 0) out.Print<"SavingBreath      %d\n">(SavingBreath);
    if (SavingSpellstaff != 0) out.Print<"SavingSpellstaff  %d\n">(SavingSpellstaff);
    for (const std::string& whereName : WhereName) out.Print<"WhereName  %s~\n">(whereName);
    WhereName.clear();
    for (const CRaceSkill& skill : Skills) {
        // A skill that fails the test is left out silently: no message, and the warning count
        // stays as it was.
        if (KeepsSkill(skill))
            out.Print<"Skill  '%s'  %d %d\n">(skill.Name, skill.Value1, skill.Value2);
    }
    Skills.clear();
    out.Print<"End\n">();
}

std::optional<std::string> WriteV2RaceFile(const OutputFolder& folder,
                                           std::unique_ptr<CRaceData> record) {
    // The conversion gives a null record for an input version it does not take, so its result can
    // be passed on here untested.
    if (!record) return std::nullopt;
    OutputFile out;
    if (!out.Open(folder, record->Name, ".race")) return std::nullopt;
    record->Write(out);
    // The success messages wait for the commit; when it fails, the caller gets no path and nothing
    // is logged as created.
    if (!out.Commit()) return std::nullopt;
    theMessages.Push("Race File Created:");
    theMessages.Push(out.Path());
    return out.Path();
}
