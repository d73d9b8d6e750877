#include "player/player_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "core/key_table.h"
#include "core/messages.h"
#include "core/number_fields.h"
#include "core/text_reader.h"

namespace {

// The first `count` scanned values into the fields, each kept in the field's width.
template <IntegerField Field, std::size_t N>
void StoreScanned(const int32_t (&values)[N], int count, Field (&fields)[N]) {
    for (int i = 0; i < count; ++i) fields[i] = LowBits<Field>(values[i]);
}

// A new entry at the end of the list, made in the list's memory. A list starts with room for
// several entries: most of a player's lists hold a few or many, and growing each from one entry
// up made a third of the reader's allocations.
template <class List>
typename List::value_type& NewEntry(List& list) {
    constexpr std::size_t kFirstRoom = 8;
    if (list.capacity() == 0) list.reserve(kFirstRoom);
    return list.emplace_back();
}

void ReadAffect(const char*& cursor, CAffectData& affect) {
    ReadNumber(cursor, affect.Type);
    ReadNumber(cursor, affect.Duration);
    ReadNumber(cursor, affect.Modifier);
    ReadNumber(cursor, affect.Location);
    ReadNumber(cursor, affect.BitVector);
}

void ReadAffectData(TextReader& file, const char*& cursor, CAffectData& affect) {
    affect.Name = file.ParseWord(cursor);
    ReadNumber(cursor, affect.Duration);
    ReadNumber(cursor, affect.Modifier);
    ReadNumber(cursor, affect.Location);
    ReadNumber(cursor, affect.BitVector);
}

void ReadSkill(TextReader& file, const char*& cursor, CPlayerSkill& skill) {
    ReadNumber(cursor, skill.Value);
    skill.Name = file.ParseWord(cursor);
}

// Rows that the character and the object sections share, each into the record's own list.
template <auto List>
constexpr auto AffectInto =
    [](auto& line) { ReadAffect(line.cursor, NewEntry(line.record.*List)); };

template <auto List>
constexpr auto AffectDataInto =
    [](auto& line) { ReadAffectData(line.file, line.cursor, NewEntry(line.record.*List)); };

template <auto List>
constexpr auto SkillInto =
    [](auto& line) { ReadSkill(line.file, line.cursor, NewEntry(line.record.*List)); };

// As TextReader::ParseString, and also tells where the text went on after its "~" (on the line
// where the string ended), so a second string may follow on the same line.
void ParseStringWithEnd(TextReader& file, const char* cursor, uint32_t& lineCount,
                        const char*& after, std::pmr::string& text) {
    text.clear();
    cursor = SkipBlanks(cursor);
    if (*cursor == '~') {
        after = cursor + 1;
        return;
    }
    const bool discard = *cursor == '\0';
    for (;;) {
        char c = *cursor;
        if (c == '~') {
            after = cursor + 1;
            break;
        }
        if (text.size() >= TextReader::kMaxString) {
            theMessages.PushFormat("ParseString (%d): string too long",
                                   static_cast<int>(lineCount));
            // What is left of a cut string up to its tilde on this line is not a second string.
            while (*cursor != '\0' && *cursor != '~') ++cursor;
            after = *cursor == '~' ? cursor + 1 : cursor;
            break;
        }
        if (c == '\0') {
            text.push_back('\r');
            if (text.size() >= TextReader::kMaxString) {
                theMessages.PushFormat("ParseString (%d): string too long",
                                       static_cast<int>(lineCount));
                after = cursor;
                break;
            }
            text.push_back('\n');
            cursor = file.ReadLine(lineCount, false);
            continue;
        }
        text.push_back(c);
        ++cursor;
    }
    if (discard) text.clear();
}

// ---- object lines ----

using ObjectLine = KeyLine<CObjData>;

void ReadExtraDescr(ObjectLine& line) {
    // The description starts right after the keyword's tilde, on the same line.
    CExtraDescData& extra = NewEntry(line.record.ExtraDescrList);
    const char* after = nullptr;
    ParseStringWithEnd(line.file, line.cursor, line.lineCount, after, extra.Keyword);
    extra.Description = line.file.TildeString(after, line.lineCount);
}

void ReadValues(ObjectLine& line) {
    // Values the line does not give keep what an earlier line set.
    int32_t values[6];
    const int read = ScanNumbers(line.cursor, values, 6);
    std::copy_n(values, read, line.record.Values);
}

// Player file keys, of objects and characters alike, match in any letter case.
constexpr KeyRow<ObjectLine> kObjectRows[] = {
    {"Affect", AffectInto<&CObjData::AffectList>},
    {"AffectData", AffectDataInto<&CObjData::AffectList>},
    {"Cost", NumberInto<&CObjData::Cost>},
    {"Count", NumberInto<&CObjData::Count>},
    {"Description", StringInto<&CObjData::Description>},
    {"ExtraFlags", NumberInto<&CObjData::ExtraFlags>},
    {"ExtraDescr", ReadExtraDescr},
    {"ItemType", NumberInto<&CObjData::ItemType>},
    {"Level", NumberInto<&CObjData::Level>},
    {"Name", StringInto<&CObjData::Name>},
    {"Nest", NumberInto<&CObjData::Nest>},
    {"Room", NumberInto<&CObjData::Room>},
    {"ShortDescr", StringInto<&CObjData::ShortDescr>},
    {"Spell", SkillInto<&CObjData::SpellList>},
    {"Timer", NumberInto<&CObjData::Timer>},
    {"Values", ReadValues},
    {"Vnum", NumberInto<&CObjData::Vnum>},
    {"WearFlags", NumberInto<&CObjData::WearFlags>},
    {"WearLoc", NumberInto<&CObjData::WearLoc>},
    {"Weight", NumberInto<&CObjData::Weight>},
};
constexpr KeyTable kObjectKeys(KeyCase::Any, kObjectRows);

// ---- character lines ----

struct CharacterLine : KeyLine<CCharacterV1> {
    int& killedCount;
};

constexpr auto kPlayerData = &CCharacterV1::PlayerData;

constexpr auto PassOver = [](CharacterLine&) {};

void ReadObject(CharacterLine& line) {
    // An object with a key the reader does not know is worthless and goes.
    if (!NewEntry(line.record.ObjectList).Read(line.file)) line.record.ObjectList.pop_back();
}

void ReadAttrMod(CharacterLine& line) {
    int32_t values[7];
    const int read = ScanNumbers(line.cursor, values, 7);
    std::fill(values + read, std::end(values), 13);  // numbers missing at the end count as 13
    StoreScanned(values, 7, line.record.AttrMod);
}

void ReadAttrPerm(CharacterLine& line) {
    int32_t values[7];
    ScanNumbers(line.cursor, values, 7);  // numbers missing at the end count as 0
    // The number read decides, not its low 16 bits: 65536 is kept as 0.
    if (values[6] == 0) values[6] = 13;
    StoreScanned(values, 7, line.record.AttrPerm);
}

void ReadCondition(CharacterLine& line) {
    // Values the line does not give stay as they were.
    int32_t values[4];
    const int read = ScanNumbers(line.cursor, values, 4);
    StoreScanned(values, read, line.record.PlayerData.Condition);
}

void ReadHelled(CharacterLine& line) {
    CPlayerDataV1& pd = line.record.PlayerData;
    pd.Helled = CTimeValue::FromSeconds(ParseNumber(line.cursor));
    pd.HelledBy = line.file.TildeString(line.cursor, line.lineCount);
}

void ReadKilled(CharacterLine& line) {
    if (line.killedCount >= kMaxKilled) return;  // a full list takes no more
    CKilledEntry& entry = line.record.PlayerData.Killed[line.killedCount++];
    ReadNumber(line.cursor, entry.Vnum);
    ReadNumber(line.cursor, entry.Count);
}

void ReadSavingThrow(CharacterLine& line) {
    int16_t value = 0;
    ReadNumber(line.cursor, value);
    for (int16_t& save : line.record.SavingThrows) save = value;
}

constexpr KeyRow<CharacterLine> kCharacterRows[] = {
    {"#PLAYER", PassOver},
    {"#OBJECT", ReadObject},
    {"#COMMENT", PassOver},
    {"Act", NumberInto<&CCharacterV1::Act>},
    {"AffectedBy", NumberInto<&CCharacterV1::AffectedBy>},
    {"Alignment", NumberInto<&CCharacterV1::Alignment>},
    {"Armor", NumberInto<&CCharacterV1::Armor>},
    {"Affect", AffectInto<&CCharacterV1::AffectList>},
    {"AffectData", AffectDataInto<&CCharacterV1::AffectList>},
    {"AttrMod", ReadAttrMod},
    {"AttrPerm", ReadAttrPerm},
    {"AuthedBy", StringInto<kPlayerData, &CPlayerDataV1::AuthedBy>},
    {"Bamfin", StringInto<kPlayerData, &CPlayerDataV1::Bamfin>},
    {"Bamfout", StringInto<kPlayerData, &CPlayerDataV1::Bamfout>},
    {"Bestowments", StringInto<kPlayerData, &CPlayerDataV1::Bestowments>},
    {"Bio", StringInto<kPlayerData, &CPlayerDataV1::Bio>},
    {"Clan", StringInto<kPlayerData, &CPlayerDataV1::Clan>},
    {"Class", NumberInto<&CCharacterV1::Class>},
    {"Council", StringInto<kPlayerData, &CPlayerDataV1::Council>},
    {"Condition", ReadCondition},
    {"Damroll", NumberInto<&CCharacterV1::Damroll>},
    {"Deaf", NumberInto<&CCharacterV1::Deaf>},
    {"Deity", StringInto<kPlayerData, &CPlayerDataV1::Deity>},
    {"Description", StringInto<&CCharacterV1::Description>},
    {"Exp", NumberInto<&CCharacterV1::Exp>},
    {"End", PassOver},  // the character
                        // section's end
                        // closes nothing
    {"Favor", NumberInto<kPlayerData, &CPlayerDataV1::Favor>},
    {"Flags", NumberInto<kPlayerData, &CPlayerDataV1::Flags>},
    {"Glory", NumberInto<kPlayerData, &CPlayerDataV1::Glory>},
    {"Gold", NumberInto<&CCharacterV1::Gold>},
    {"Guild", StringInto<kPlayerData, &CPlayerDataV1::Clan>},
    {"Helled", ReadHelled},
    {"Hitroll", NumberInto<&CCharacterV1::Hitroll>},
    {"Homepage", StringInto<kPlayerData, &CPlayerDataV1::Homepage>},
    {"HpManaMove", NumbersInto<&CCharacterV1::HpManaMove>},
    {"IllegalPK", NumberInto<kPlayerData, &CPlayerDataV1::IllegalPK>},
    {"Immune", NumberInto<&CCharacterV1::Immune>},
    {"Killed", ReadKilled},
    {"Level", NumberInto<&CCharacterV1::Level>},
    {"LongDescr", StringInto<&CCharacterV1::LongDescr>},
    {"Languages", NumbersInto<&CCharacterV1::Languages>},
    {"MDeaths", NumberInto<kPlayerData, &CPlayerDataV1::MDeaths>},
    {"Mentalstate", NumberInto<&CCharacterV1::Mentalstate>},
    {"MGlory", NumberInto<kPlayerData, &CPlayerDataV1::MGlory>},
    {"Minsnoop", NumberInto<kPlayerData, &CPlayerDataV1::Minsnoop>},
    {"MKills", NumberInto<kPlayerData, &CPlayerDataV1::MKills>},
    {"Mobinvis", NumberInto<&CCharacterV1::Mobinvis>},
    {"MobRange", NumbersInto<kPlayerData, &CPlayerDataV1::MobRange>},
    {"Name", StringInto<&CCharacterV1::Name>},
    {"Outcast_time", NumberInto<kPlayerData, &CPlayerDataV1::Outcast_time>},
    {"ObjRange", NumbersInto<kPlayerData, &CPlayerDataV1::ObjRange>},
    {"Pagerlen", NumberInto<kPlayerData, &CPlayerDataV1::Pagerlen>},
    {"Password", StringInto<kPlayerData, &CPlayerDataV1::Password>},
    {"PDeaths", NumberInto<kPlayerData, &CPlayerDataV1::PDeaths>},
    {"PKills", NumberInto<kPlayerData, &CPlayerDataV1::PKills>},
    {"Played", NumberInto<&CCharacterV1::Played>},
    {"Position", NumberInto<&CCharacterV1::Position>},
    {"Practice", NumberInto<&CCharacterV1::Practice>},
    {"Prompt", StringInto<kPlayerData, &CPlayerDataV1::Prompt>},
    {"PTimer",
     [](CharacterLine& line) {
         line.record.PkTimer.Type = kPkTimerSet;
         ReadNumber(line.cursor, line.record.PkTimer.Count);
     }},
    {"Race", NumberInto<&CCharacterV1::Race>},
    {"Rank", StringInto<kPlayerData, &CPlayerDataV1::Rank>},
    {"Resistant", NumberInto<&CCharacterV1::Resistant>},
    {"Restore_time",
     [](CharacterLine& line) {
         line.record.PlayerData.Restore_time = CTimeValue::FromSeconds(ParseNumber(line.cursor));
     }},
    {"Room", NumberInto<&CCharacterV1::Room>},
    {"RoomRange", NumbersInto<kPlayerData, &CPlayerDataV1::RoomRange>},
    {"Sex", NumberInto<&CCharacterV1::Sex>},
    {"ShortDescr", StringInto<&CCharacterV1::ShortDescr>},
    // The site is the rest of the
    // line as it stands; no tilde
    // ends it.
    {"Site", [](CharacterLine& line) { line.record.Site = SkipBlanks(line.cursor); }},
    {"Susceptible", NumberInto<&CCharacterV1::Susceptible>},
    {"SavingThrow", ReadSavingThrow},
    {"SavingThrows", NumbersInto<&CCharacterV1::SavingThrows>},
    {"Skill", SkillInto<&CCharacterV1::SkillList>},
    {"Spell", SkillInto<&CCharacterV1::SpellList>},
    {"Tongue", SkillInto<&CCharacterV1::TongueList>},
    {"Trust", NumberInto<&CCharacterV1::Trust>},
    {"Title", StringInto<kPlayerData, &CPlayerDataV1::Title>},
    {"Version", [](CharacterLine& line) { ParseNumber(line.cursor); }},
    {"Vnum", NumberInto<&CCharacterV1::Vnum>},
    {"Weapon", SkillInto<&CCharacterV1::WeaponList>},
    {"Wimpy", NumberInto<&CCharacterV1::Wimpy>},
    {"WizInvis", NumberInto<kPlayerData, &CPlayerDataV1::WizInvis>},
};
constexpr KeyTable kCharacterKeys(KeyCase::Any, kCharacterRows);

}  // namespace

bool CObjData::Read(TextReader& file) {
    Count = 1;
    WearLoc = -1;
    Weight = 1;
    uint32_t lineCount = 0;  // messages inside an object count from the line after "#OBJECT"
    bool known = true;
    for (;;) {
        // An object whose file ends before its "End" line is cut short, however the last line
        // ends: the next line is missing, and the file with it.
        const char* cursor = file.ReadLine(lineCount, true);
        const std::string_view key = NextWord(cursor);
        if (key.starts_with('*')) continue;
        if (kObjectKeys.Is(key, "End")) break;

        const KeyRow<ObjectLine>* row = kObjectKeys.Find(key);
        if (!row) {
            // The object is lost, but its lines stay its own: they are read on up to its
            // "End", so none of them is taken for a line of the character.
            theMessages.PushFormat("CObjData::Read: no match: %s", std::string(key).c_str());
            known = false;
            continue;
        }
        ObjectLine line{file, cursor, lineCount, *this};
        row->action(line);
    }
    return known;
}

bool CCharacterV1::Read(TextReader& file) {
    uint32_t lineCount = 0;
    int killedCount = 0;
    for (;;) {
        // A character whose file ends before its "#End" line is cut short, however the last
        // line ends: the next line is missing, and the file with it.
        const char* cursor = file.ReadLine(lineCount, true);
        const std::string_view key = NextWord(cursor);
        if (key.starts_with('*')) continue;
        if (kCharacterKeys.Is(key, "#End")) return true;

        const KeyRow<CharacterLine>* row = kCharacterKeys.Find(key);
        if (!row) {
            theMessages.PushFormat("CCharacterV1::Read: (%s) no match: %s", Name.c_str(),
                                   std::string(key).c_str());
            ++g_nWarnings;
            continue;
        }
        CharacterLine line{{file, cursor, lineCount, *this}, killedCount};
        row->action(line);
    }
}

bool BeginsAsAPlayerFile(TextReader& file) {
    if (!file.IsOpen()) return true;
    const uint64_t start = file.Tell();
    uint32_t lineCount = 0;
    const char* cursor = file.ReadLineOrEnd(lineCount, true);
    bool known = false;
    if (cursor) {
        const std::string_view key = NextWord(cursor);
        known = key.starts_with('*') || kCharacterKeys.Is(key, "#End") ||
                kCharacterKeys.Find(key) != nullptr;
    }
    file.Seek(start);
    return known;
}

std::unique_ptr<CCharacterV1> LoadV1pFile(const std::string& path) {
    TextReader file;  // as the other loaders do: a reader made by make_unique is zeroed whole
    file.Open(path);
    return LoadV1pFile(file, path);
}

std::unique_ptr<CCharacterV1> LoadV1pFile(TextReader& file, const std::string& path) {
    if (!file.IsOpen()) {
        theMessages.PushFormat("LoadV1pFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto character = std::make_unique<CCharacterV1>();
    if (!character->Read(file)) {
        theMessages.PushFormat("LoadV1pFile: Can not read: %s", path.c_str());
        return nullptr;
    }
    return character;
}
