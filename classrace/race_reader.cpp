/*
 * Loads a Gralm 1.4 race file into a CRaceData. The path overload opens a reader and hands it to
 * the other overload, which makes the record and calls Read; Read runs the shared line loop, and
 * the loop looks up each line's key in kRaceRows and calls that row's action. An action takes its
 * values from the line's cursor and stores them in the record the line refers to.
 */
#include "classrace/race_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "classrace/record_lines.h"
#include "core/key_table.h"
#include "core/messages.h"
#include "core/text_reader.h"

namespace {

using RaceLine = KeyLine<CRaceData>;

// The field is a template argument, so each flag field gets a plain function of its own that can
// stand in the key table without captured state.
template <CBitVector CRaceData::*Field>
void ReadFlags(RaceLine& line) {
    (line.record.*Field).Read(line.cursor);
}

// The calls must follow the order of the words on the line, since each goes on from the cursor the
// one before has moved. Every Skill line appends, so repeated skills are kept in file order.
void ReadSkill(RaceLine& line) {
    CRaceSkill skill;
    skill.Name = line.file.ParseWord(line.cursor);
    ReadNumber(line.cursor, skill.Value1);
    ReadNumber(line.cursor, skill.Value2);
    line.record.Skills.push_back(std::move(skill));
}

// Unlike class files, race file keys match only in their own letter case.
constexpr KeyRow<RaceLine> kRaceRows[] = {
    {"Resist", NumberInto<&CRaceData::Resist>},
    {"Suscept", NumberInto<&CRaceData::Suscept>},
    {"Classes", NumberInto<&CRaceData::Classes>},
    {"Language", NumberInto<&CRaceData::Language>},
    // Races are named, not numbered, in the new format.
    {"Race", [](RaceLine& line) { ParseNumber(line.cursor); }},
    {"Name", StringInto<&CRaceData::Name>},
    {"WhereName",
     [](RaceLine& line) {
         // Appends instead of replacing: several WhereName lines give several entries, in file
         // order.
         line.record.WhereName.push_back(line.file.ParseString(line.cursor, line.lineCount));
     }},
    {"Skill", ReadSkill},
    {"AC_Plus", NumberInto<&CRaceData::AC_Plus>},
    {"Align", NumberInto<&CRaceData::Align>},
    {"Min_Align", NumberInto<&CRaceData::Min_Align>},
    {"Max_Align", NumberInto<&CRaceData::Max_Align>},
    {"Exp_Mult", NumberInto<&CRaceData::Exp_Mult>},
    {"Height", NumberInto<&CRaceData::Height>},
    {"Weight", NumberInto<&CRaceData::Weight>},
    {"Hunger_Mod", NumberInto<&CRaceData::Hunger_Mod>},
    {"Thirst_mod", NumberInto<&CRaceData::Thirst_mod>},
    {"Mana_Regen", NumberInto<&CRaceData::Mana_Regen>},
    {"HP_Regen", NumberInto<&CRaceData::HP_Regen>},
    {"Race_Recall", NumberInto<&CRaceData::Race_Recall>},
    {"ShoveDrag", NumberInto<&CRaceData::ShoveDrag>},
    {"Str_Plus", NumberInto<&CRaceData::Str_Plus>},
    {"Dex_Plus", NumberInto<&CRaceData::Dex_Plus>},
    {"Wis_Plus", NumberInto<&CRaceData::Wis_Plus>},
    {"Int_Plus", NumberInto<&CRaceData::Int_Plus>},
    {"Con_Plus", NumberInto<&CRaceData::Con_Plus>},
    {"Cha_Plus", NumberInto<&CRaceData::Cha_Plus>},
    {"Lck_Plus", NumberInto<&CRaceData::Lck_Plus>},
    {"Hit", NumberInto<&CRaceData::Hit>},
    {"Mana", NumberInto<&CRaceData::Mana>},
    {"Affected", ReadFlags<&CRaceData::Affected>},
    {"Attacks", ReadFlags<&CRaceData::Attacks>},
    {"Defenses", ReadFlags<&CRaceData::Defenses>},
};
constexpr KeyTable kRaceKeys(KeyCase::Exact, kRaceRows);

// The name is the one read so far, so a bad key above the Name line is reported with an empty
// name. The key is copied into a std::string because a string_view need not end in the zero that
// %s relies on.
void NoRaceKey(const CRaceData& record, std::string_view key) {
    theMessages.PushFormat("CRaceData::Read: (%s) no match: %s", record.Name.c_str(),
                           std::string(key).c_str());
    ++g_nWarnings;
}

}  // namespace

// Meant for a fresh record: the Skill and WhereName actions add to what the lists already hold.
void CRaceData::Read(TextReader& reader) {
    ReadRecordLines(reader, *this, kRaceKeys, NoRaceKey,
                    [&](const char* cursor, uint32_t& lineCount) {
                        return RaceLine{reader, cursor, lineCount, *this};
                    });
}

std::unique_ptr<CRaceData> LoadV14RaceFile(const std::string& path) {
    TextReader reader;
    // The result of opening is tested in the other overload, through IsOpen.
    reader.Open(path);
    return LoadV14RaceFile(reader, path);
}

std::unique_ptr<CRaceData> LoadV14RaceFile(TextReader& reader, const std::string& path) {
    if (!reader.IsOpen()) {
        theMessages.PushFormat("LoadV14RaceFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto record = std::make_unique<CRaceData>();
    // If this throws, the unique_ptr frees the half-filled record on the way out.
    record->Read(reader);
    return record;
}
