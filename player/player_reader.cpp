#include "player/player_reader.h"

#include <strings.h>

#include <cctype>
#include <string_view>
#include <unordered_map>

#include "core/messages.h"
#include "core/text_reader.h"

namespace {

// Keys are matched as whole words in any letter case: tables hold them in lower case.
std::string LowerCase(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

template <class Field>
void ReadNumber(const char*& cursor, Field& field) {
    field = static_cast<Field>(ParseNumber(cursor));
}

template <class Field, std::size_t N>
void ReadNumbers(const char*& cursor, Field (&fields)[N]) {
    for (Field& field : fields) field = static_cast<Field>(ParseNumber(cursor));
}

// Whole decimal numbers with an optional sign, separated by white space, as a scanf of "%d %d"
// takes them: the scan stops at the first text that is no such number. No "|" sums here.
int ScanNumbers(const char* text, int32_t* values, int count) {
    int filled = 0;
    while (filled < count) {
        const char* p = SkipBlanks(text);
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        if (*p < '0' || *p > '9') break;
        uint32_t value = 0;  // wraps like ParseNumber
        while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<uint32_t>(*p++ - '0');
        values[filled++] = static_cast<int32_t>(negative ? 0u - value : value);
        text = p;
    }
    return filled;
}

template <std::size_t N>
void StoreScanned(const int32_t (&values)[N], int16_t (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i) fields[i] = static_cast<int16_t>(values[i]);
}

CAffectData ReadAffect(const char*& cursor) {
    CAffectData affect;
    ReadNumber(cursor, affect.Type);
    ReadNumber(cursor, affect.Duration);
    ReadNumber(cursor, affect.Modifier);
    ReadNumber(cursor, affect.Location);
    ReadNumber(cursor, affect.BitVector);
    return affect;
}

CAffectData ReadAffectData(TextReader& file, const char*& cursor) {
    CAffectData affect;
    affect.Name = file.ParseWord(cursor);
    ReadNumber(cursor, affect.Duration);
    ReadNumber(cursor, affect.Modifier);
    ReadNumber(cursor, affect.Location);
    ReadNumber(cursor, affect.BitVector);
    return affect;
}

CPlayerSkill ReadSkill(TextReader& file, const char*& cursor) {
    CPlayerSkill skill;
    ReadNumber(cursor, skill.Value);
    skill.Name = file.ParseWord(cursor);
    return skill;
}

// As TextReader::ParseString, and also tells where the text went on after its "~" (on the line
// where the string ended), so a second string may follow on the same line.
std::string ParseStringWithEnd(TextReader& file, const char* cursor, uint32_t& lineCount,
                               const char*& after) {
    cursor = SkipBlanks(cursor);
    if (*cursor == '~') {
        after = cursor + 1;
        return {};
    }
    const bool discard = *cursor == '\0';
    std::string text;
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
    if (discard) return {};
    return text;
}

// ---- character lines ----

struct CharacterLine {
    TextReader& file;
    const char* cursor;
    uint32_t& lineCount;
    CCharacterV1& ch;
    int& killedCount;

    std::string String() { return file.ParseString(cursor, lineCount); }
    CPlayerDataV1& pd() { return ch.PlayerData; }
};

using CharacterKey = void (*)(CharacterLine&);

const std::unordered_map<std::string, CharacterKey>& CharacterKeys() {
    using L = CharacterLine;
    static const std::unordered_map<std::string, CharacterKey> keys = {
        {"#player", [](L&) {}},
        {"#comment", [](L&) {}},
        {"act", [](L& l) { ReadNumber(l.cursor, l.ch.Act); }},
        {"affectedby", [](L& l) { ReadNumber(l.cursor, l.ch.AffectedBy); }},
        {"alignment", [](L& l) { ReadNumber(l.cursor, l.ch.Alignment); }},
        {"armor", [](L& l) { ReadNumber(l.cursor, l.ch.Armor); }},
        {"affect", [](L& l) { l.ch.AffectList.push_back(ReadAffect(l.cursor)); }},
        {"affectdata", [](L& l) { l.ch.AffectList.push_back(ReadAffectData(l.file, l.cursor)); }},
        {"attrmod",
         [](L& l) {
             int32_t values[7] = {13, 13, 13, 13, 13, 13, 13};
             ScanNumbers(l.cursor, values, 7);
             StoreScanned(values, l.ch.AttrMod);
         }},
        {"attrperm",
         [](L& l) {
             int32_t values[7] = {};
             ScanNumbers(l.cursor, values, 7);
             // The number read decides, not its low 16 bits: 65536 is kept as 0.
             if (values[6] == 0) values[6] = 13;
             StoreScanned(values, l.ch.AttrPerm);
         }},
        {"authedby", [](L& l) { l.pd().AuthedBy = l.String(); }},
        {"bamfin", [](L& l) { l.pd().Bamfin = l.String(); }},
        {"bamfout", [](L& l) { l.pd().Bamfout = l.String(); }},
        {"bestowments", [](L& l) { l.pd().Bestowments = l.String(); }},
        {"bio", [](L& l) { l.pd().Bio = l.String(); }},
        {"clan", [](L& l) { l.pd().Clan = l.String(); }},
        {"class", [](L& l) { ReadNumber(l.cursor, l.ch.Class); }},
        {"council", [](L& l) { l.pd().Council = l.String(); }},
        {"condition",
         [](L& l) {
             // Values the line does not give stay as they were.
             int32_t values[4];
             for (int i = 0; i < 4; ++i) values[i] = l.pd().Condition[i];
             ScanNumbers(l.cursor, values, 4);
             StoreScanned(values, l.pd().Condition);
         }},
        {"damroll", [](L& l) { ReadNumber(l.cursor, l.ch.Damroll); }},
        {"deaf", [](L& l) { ReadNumber(l.cursor, l.ch.Deaf); }},
        {"deity", [](L& l) { l.pd().Deity = l.String(); }},
        {"description", [](L& l) { l.ch.Description = l.String(); }},
        {"exp", [](L& l) { ReadNumber(l.cursor, l.ch.Exp); }},
        {"end", [](L&) {}},  // the character section's end closes nothing
        {"favor", [](L& l) { ReadNumber(l.cursor, l.pd().Favor); }},
        {"flags", [](L& l) { ReadNumber(l.cursor, l.pd().Flags); }},
        {"glory", [](L& l) { ReadNumber(l.cursor, l.pd().Glory); }},
        {"gold", [](L& l) { ReadNumber(l.cursor, l.ch.Gold); }},
        {"guild", [](L& l) { l.pd().Clan = l.String(); }},
        {"helled",
         [](L& l) {
             l.pd().Helled = CTimeValue::FromSeconds(ParseNumber(l.cursor));
             l.pd().HelledBy = l.String();
         }},
        {"hitroll", [](L& l) { ReadNumber(l.cursor, l.ch.Hitroll); }},
        {"homepage", [](L& l) { l.pd().Homepage = l.String(); }},
        {"hpmanamove", [](L& l) { ReadNumbers(l.cursor, l.ch.HpManaMove); }},
        {"illegalpk", [](L& l) { ReadNumber(l.cursor, l.pd().IllegalPK); }},
        {"immune", [](L& l) { ReadNumber(l.cursor, l.ch.Immune); }},
        {"killed",
         [](L& l) {
             if (l.killedCount >= kMaxKilled) return;  // a full list takes no more
             CKilledEntry& entry = l.pd().Killed[l.killedCount++];
             ReadNumber(l.cursor, entry.Vnum);
             ReadNumber(l.cursor, entry.Count);
         }},
        {"level", [](L& l) { ReadNumber(l.cursor, l.ch.Level); }},
        {"longdescr", [](L& l) { l.ch.LongDescr = l.String(); }},
        {"languages", [](L& l) { ReadNumbers(l.cursor, l.ch.Languages); }},
        {"mdeaths", [](L& l) { ReadNumber(l.cursor, l.pd().MDeaths); }},
        {"mentalstate", [](L& l) { ReadNumber(l.cursor, l.ch.Mentalstate); }},
        {"mglory", [](L& l) { ReadNumber(l.cursor, l.pd().MGlory); }},
        {"minsnoop", [](L& l) { ReadNumber(l.cursor, l.pd().Minsnoop); }},
        {"mkills", [](L& l) { ReadNumber(l.cursor, l.pd().MKills); }},
        {"mobinvis", [](L& l) { ReadNumber(l.cursor, l.ch.Mobinvis); }},
        {"mobrange", [](L& l) { ReadNumbers(l.cursor, l.pd().MobRange); }},
        {"name", [](L& l) { l.ch.Name = l.String(); }},
        {"outcast_time", [](L& l) { ReadNumber(l.cursor, l.pd().Outcast_time); }},
        {"objrange", [](L& l) { ReadNumbers(l.cursor, l.pd().ObjRange); }},
        {"pagerlen", [](L& l) { ReadNumber(l.cursor, l.pd().Pagerlen); }},
        {"password", [](L& l) { l.pd().Password = l.String(); }},
        {"pdeaths", [](L& l) { ReadNumber(l.cursor, l.pd().PDeaths); }},
        {"pkills", [](L& l) { ReadNumber(l.cursor, l.pd().PKills); }},
        {"played", [](L& l) { ReadNumber(l.cursor, l.ch.Played); }},
        {"position", [](L& l) { ReadNumber(l.cursor, l.ch.Position); }},
        {"practice", [](L& l) { ReadNumber(l.cursor, l.ch.Practice); }},
        {"prompt", [](L& l) { l.pd().Prompt = l.String(); }},
        {"ptimer",
         [](L& l) {
             l.ch.PkTimer.Type = kPkTimerSet;
             ReadNumber(l.cursor, l.ch.PkTimer.Count);
         }},
        {"race", [](L& l) { ReadNumber(l.cursor, l.ch.Race); }},
        {"rank", [](L& l) { l.pd().Rank = l.String(); }},
        {"resistant", [](L& l) { ReadNumber(l.cursor, l.ch.Resistant); }},
        {"restore_time",
         [](L& l) { l.pd().Restore_time = CTimeValue::FromSeconds(ParseNumber(l.cursor)); }},
        {"room", [](L& l) { ReadNumber(l.cursor, l.ch.Room); }},
        {"roomrange", [](L& l) { ReadNumbers(l.cursor, l.pd().RoomRange); }},
        {"sex", [](L& l) { ReadNumber(l.cursor, l.ch.Sex); }},
        {"shortdescr", [](L& l) { l.ch.ShortDescr = l.String(); }},
        // The site is the rest of the line as it stands; no tilde ends it.
        {"site", [](L& l) { l.ch.Site = SkipBlanks(l.cursor); }},
        {"susceptible", [](L& l) { ReadNumber(l.cursor, l.ch.Susceptible); }},
        {"savingthrow",
         [](L& l) {
             int16_t value = 0;
             ReadNumber(l.cursor, value);
             for (int16_t& save : l.ch.SavingThrows) save = value;
         }},
        {"savingthrows", [](L& l) { ReadNumbers(l.cursor, l.ch.SavingThrows); }},
        {"skill", [](L& l) { l.ch.SkillList.push_back(ReadSkill(l.file, l.cursor)); }},
        {"spell", [](L& l) { l.ch.SpellList.push_back(ReadSkill(l.file, l.cursor)); }},
        {"tongue", [](L& l) { l.ch.TongueList.push_back(ReadSkill(l.file, l.cursor)); }},
        {"trust", [](L& l) { ReadNumber(l.cursor, l.ch.Trust); }},
        {"title", [](L& l) { l.pd().Title = l.String(); }},
        {"version", [](L& l) { ParseNumber(l.cursor); }},
        {"vnum", [](L& l) { ReadNumber(l.cursor, l.ch.Vnum); }},
        {"weapon", [](L& l) { l.ch.WeaponList.push_back(ReadSkill(l.file, l.cursor)); }},
        {"wimpy", [](L& l) { ReadNumber(l.cursor, l.ch.Wimpy); }},
        {"wizinvis", [](L& l) { ReadNumber(l.cursor, l.pd().WizInvis); }},
    };
    return keys;
}

// ---- object lines ----

struct ObjectLine {
    TextReader& file;
    const char* cursor;
    uint32_t& lineCount;
    CObjData& obj;

    std::string String() { return file.ParseString(cursor, lineCount); }
};

using ObjectKey = void (*)(ObjectLine&);

const std::unordered_map<std::string, ObjectKey>& ObjectKeys() {
    using L = ObjectLine;
    static const std::unordered_map<std::string, ObjectKey> keys = {
        {"affect", [](L& l) { l.obj.AffectList.push_back(ReadAffect(l.cursor)); }},
        {"affectdata", [](L& l) { l.obj.AffectList.push_back(ReadAffectData(l.file, l.cursor)); }},
        {"cost", [](L& l) { ReadNumber(l.cursor, l.obj.Cost); }},
        {"count", [](L& l) { ReadNumber(l.cursor, l.obj.Count); }},
        {"description", [](L& l) { l.obj.Description = l.String(); }},
        {"extraflags", [](L& l) { ReadNumber(l.cursor, l.obj.ExtraFlags); }},
        {"extradescr",
         [](L& l) {
             // The description starts right after the keyword's tilde, on the same line.
             CExtraDescData extra;
             const char* after = nullptr;
             extra.Keyword = ParseStringWithEnd(l.file, l.cursor, l.lineCount, after);
             extra.Description = l.file.ParseString(after, l.lineCount);
             l.obj.ExtraDescrList.push_back(std::move(extra));
         }},
        {"itemtype", [](L& l) { ReadNumber(l.cursor, l.obj.ItemType); }},
        {"level", [](L& l) { ReadNumber(l.cursor, l.obj.Level); }},
        {"name", [](L& l) { l.obj.Name = l.String(); }},
        {"nest", [](L& l) { ReadNumber(l.cursor, l.obj.Nest); }},
        {"room", [](L& l) { ReadNumber(l.cursor, l.obj.Room); }},
        {"shortdescr", [](L& l) { l.obj.ShortDescr = l.String(); }},
        {"spell", [](L& l) { l.obj.SpellList.push_back(ReadSkill(l.file, l.cursor)); }},
        {"timer", [](L& l) { ReadNumber(l.cursor, l.obj.Timer); }},
        {"values",
         [](L& l) {
             // Values the line does not give keep what an earlier line set.
             ScanNumbers(l.cursor, l.obj.Values, 6);
         }},
        {"vnum", [](L& l) { ReadNumber(l.cursor, l.obj.Vnum); }},
        {"wearflags", [](L& l) { ReadNumber(l.cursor, l.obj.WearFlags); }},
        {"wearloc", [](L& l) { ReadNumber(l.cursor, l.obj.WearLoc); }},
        {"weight", [](L& l) { ReadNumber(l.cursor, l.obj.Weight); }},
    };
    return keys;
}

}  // namespace

bool CObjData::Read(TextReader& file) {
    Count = 1;
    WearLoc = -1;
    Weight = 1;
    uint32_t lineCount = 0;  // messages inside an object count from the line after "#OBJECT"
    bool known = true;
    for (;;) {
        if (file.HitEof()) break;  // the end of the file ends the object as "End" does
        const char* cursor = file.ReadLine(lineCount, true);
        std::string key = file.ParseWord(cursor);
        if (key[0] == '*') continue;
        if (strcasecmp(key.c_str(), "End") == 0) break;

        auto found = ObjectKeys().find(LowerCase(key));
        if (found == ObjectKeys().end()) {
            // The object is lost, but its lines stay its own: they are read on up to its
            // "End", so none of them is taken for a line of the character.
            theMessages.PushFormat("CObjData::Read: no match: %s", key.c_str());
            known = false;
            continue;
        }
        ObjectLine line{file, cursor, lineCount, *this};
        found->second(line);
    }
    return known;
}

bool CCharacterV1::Read(TextReader& file) {
    uint32_t lineCount = 0;
    int killedCount = 0;
    for (;;) {
        if (file.HitEof()) return true;  // the end of the file ends the character as "#End" does
        const char* cursor = file.ReadLine(lineCount, true);
        std::string key = file.ParseWord(cursor);
        if (key[0] == '*') continue;
        if (strcasecmp(key.c_str(), "#End") == 0) return true;
        if (strcasecmp(key.c_str(), "#OBJECT") == 0) {
            CObjData obj;
            if (obj.Read(file)) ObjectList.push_back(std::move(obj));
            continue;
        }

        auto found = CharacterKeys().find(LowerCase(key));
        if (found == CharacterKeys().end()) {
            theMessages.PushFormat("CCharacterV1::Read: (%s) no match: %s", Name.c_str(),
                                   key.c_str());
            ++g_nWarnings;
            continue;
        }
        CharacterLine line{file, cursor, lineCount, *this, killedCount};
        found->second(line);
    }
}

std::unique_ptr<CCharacterV1> LoadV1pFile(const std::string& path) {
    auto file = std::make_unique<TextReader>();
    if (!file->Open(path)) {
        theMessages.PushFormat("LoadV1pFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto character = std::make_unique<CCharacterV1>();
    if (!character->Read(*file)) {
        theMessages.PushFormat("LoadV1pFile: Can not read: %s", path.c_str());
        return nullptr;
    }
    return character;
}
