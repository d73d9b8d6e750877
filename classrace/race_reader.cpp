#include "classrace/race_reader.h"

#include <cstdint>

#include "core/messages.h"
#include "core/text_reader.h"

namespace {

// A number kept in a 16-bit field keeps its low 16 bits.
int16_t Low16(int32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

void CRaceData::Read(TextReader& reader) {
    // Unlike class files, race file keys match only in their own letter case.
    struct ShortKey {
        const char* key;
        int16_t CRaceData::*field;
    };
    static constexpr ShortKey kShortKeys[] = {
        {"AC_Plus", &CRaceData::AC_Plus},
        {"Align", &CRaceData::Align},
        {"Min_Align", &CRaceData::Min_Align},
        {"Max_Align", &CRaceData::Max_Align},
        {"Exp_Mult", &CRaceData::Exp_Mult},
        {"Height", &CRaceData::Height},
        {"Weight", &CRaceData::Weight},
        {"Hunger_Mod", &CRaceData::Hunger_Mod},
        {"Thirst_mod", &CRaceData::Thirst_mod},
        {"Mana_Regen", &CRaceData::Mana_Regen},
        {"HP_Regen", &CRaceData::HP_Regen},
        {"Race_Recall", &CRaceData::Race_Recall},
        {"ShoveDrag", &CRaceData::ShoveDrag},
        {"Str_Plus", &CRaceData::Str_Plus},
        {"Dex_Plus", &CRaceData::Dex_Plus},
        {"Wis_Plus", &CRaceData::Wis_Plus},
        {"Int_Plus", &CRaceData::Int_Plus},
        {"Con_Plus", &CRaceData::Con_Plus},
        {"Cha_Plus", &CRaceData::Cha_Plus},
        {"Lck_Plus", &CRaceData::Lck_Plus},
        {"Hit", &CRaceData::Hit},
        {"Mana", &CRaceData::Mana},
    };
    struct FlagKey {
        const char* key;
        CBitVector CRaceData::*field;
    };
    static constexpr FlagKey kFlagKeys[] = {
        {"Affected", &CRaceData::Affected},
        {"Attacks", &CRaceData::Attacks},
        {"Defenses", &CRaceData::Defenses},
    };

    uint32_t lineCount = 0;
    for (;;) {
        // A last line without a line end has already been read whole: the record ends there.
        std::string key = "End";
        const char* cursor = "";
        if (!reader.HitEof()) {
            cursor = reader.ReadLine(lineCount, true);
            key = reader.ParseWord(cursor);
        }

        if (key[0] == '*') continue;  // comment line
        if (key == "End") return;

        bool matched = true;
        if (key == "Resist") {
            Resist = ParseNumber(cursor);
        } else if (key == "Suscept") {
            Suscept = ParseNumber(cursor);
        } else if (key == "Classes") {
            Classes = static_cast<uint32_t>(ParseNumber(cursor));
        } else if (key == "Language") {
            Language = ParseNumber(cursor);
        } else if (key == "Race") {
            ParseNumber(cursor);  // races are named, not numbered, in the new format
        } else if (key == "Name") {
            Name = reader.ParseString(cursor, lineCount);
        } else if (key == "WhereName") {
            WhereName.push_back(reader.ParseString(cursor, lineCount));
        } else if (key == "Skill") {
            CRaceSkill skill;
            skill.Name = reader.ParseWord(cursor);
            skill.Value1 = static_cast<uint16_t>(ParseNumber(cursor));
            skill.Value2 = static_cast<uint16_t>(ParseNumber(cursor));
            Skills.push_back(std::move(skill));
        } else {
            matched = false;
            for (const ShortKey& entry : kShortKeys) {
                if (key != entry.key) continue;
                this->*entry.field = Low16(ParseNumber(cursor));
                matched = true;
                break;
            }
            for (const FlagKey& entry : kFlagKeys) {
                if (matched || key != entry.key) continue;
                (this->*entry.field).Read(cursor);
                matched = true;
                break;
            }
        }
        if (!matched) {
            theMessages.PushFormat("CRaceData::Read: (%s) no match: %s", Name.c_str(), key.c_str());
            ++g_nWarnings;
        }
    }
}

std::unique_ptr<CRaceData> LoadV14RaceFile(const std::string& path) {
    TextReader reader;
    if (!reader.Open(path)) {
        theMessages.PushFormat("LoadV14RaceFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto record = std::make_unique<CRaceData>();
    record->Read(reader);
    return record;
}
