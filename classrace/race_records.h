#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bit_vector.h"

class OutputFile;
class TextReader;

// One racial skill: the name without quotes and two numbers, each kept as its low 16 bits.
struct CRaceSkill {
    std::string Name;
    uint16_t Value1 = 0;
    uint16_t Value2 = 0;
};

// One race. The same record holds a race before and after conversion; the conversion turns
// the class bits into class names and the language number into a valid index.
class CRaceData {
  public:
    CBitVector Affected;
    CBitVector Attacks;
    CBitVector Defenses;
    int16_t AC_Plus = 0;
    int16_t Align = 0;
    int16_t Min_Align = 0;
    int16_t Max_Align = 0;
    int16_t Exp_Mult = 0;
    int16_t Height = 0;
    int16_t Weight = 0;
    int16_t Hunger_Mod = 0;
    int16_t Thirst_mod = 0;
    // No Gralm 1.4 key sets the saving throws; they are written only when not 0.
    int16_t SavingPoisonDeath = 0;
    int16_t SavingWand = 0;
    int16_t SavingParaPetri = 0;
    int16_t SavingBreath = 0;
    int16_t SavingSpellstaff = 0;
    int16_t Mana_Regen = 0;
    int16_t HP_Regen = 0;
    int16_t Race_Recall = 0;
    int16_t ShoveDrag = 0;
    int16_t Str_Plus = 0;
    int16_t Dex_Plus = 0;
    int16_t Wis_Plus = 0;
    int16_t Int_Plus = 0;
    int16_t Con_Plus = 0;
    int16_t Cha_Plus = 0;
    int16_t Lck_Plus = 0;
    int16_t Hit = 0;
    int16_t Mana = 0;
    int32_t Resist = 0;
    int32_t Suscept = 0;
    uint32_t Classes = 0;  // bit n: class number n; becomes RestrictClass
    int32_t Language = 0;  // index into LanguageNames
    std::vector<CRaceSkill> Skills;
    std::string Name;  // also the output file's base name
    std::vector<std::string> WhereName;
    std::vector<std::string> RestrictClass;

    // Fills the record from a Gralm 1.4 race file (race_reader.cpp).
    void Read(TextReader& reader);
    // Writes the Kestrune V2 race file and empties the three lists (race_writer.cpp).
    void Write(OutputFile& out);
};
