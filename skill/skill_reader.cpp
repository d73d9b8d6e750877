#include "skill/skill_reader.h"

#include <memory>
#include <span>
#include <type_traits>

#include "core/messages.h"
#include "core/text_reader.h"
#include "skill/skill_slot_table.h"

namespace {

template <typename T>
struct MemberOf;
template <typename C, typename F>
struct MemberOf<F C::*> {
    using Record = C;
    using Field = F;
};

// A number keeps the low bits that fit its field.
template <auto Member>
void StoreNumber(typename MemberOf<decltype(Member)>::Record& record, int32_t number) {
    record.*Member = static_cast<typename MemberOf<decltype(Member)>::Field>(number);
}

template <typename Record>
struct StringKey {
    const char* key;
    std::string Record::*field;
};

template <typename Record>
struct NumberKey {
    const char* key;
    void (*store)(Record&, int32_t);
};

// What tells the two section formats apart.
template <typename Record>
struct SectionFormat {
    std::span<const StringKey<Record>> strings;  // tilde strings
    std::span<const NumberKey<Record>> numbers;
    int32_t (*typeFromName)(const std::string&);
    void (*readClass)(Record&, const char*& cursor);
    void (*noMatch)(uint32_t lineCount, const std::string& key);
};

template <typename Entry>
const Entry* FindKey(std::span<const Entry> table, const std::string& key) {
    for (const Entry& entry : table)
        if (key == entry.key) return &entry;
    return nullptr;
}

template <typename Record>
void ReadSection(Record& record, TextReader& in, uint32_t& lineCount,
                 const SectionFormat<Record>& format) {
    for (;;) {
        // A section cut short by the end of the file ends there; the loader then finds the
        // file without its "#END".
        if (in.HitEof()) return;
        const char* cursor = in.ReadLine(lineCount, true);
        const std::string key = in.ParseWord(cursor);
        if (key.starts_with('*')) continue;
        if (key == "End") return;

        if (key == "Affect") {
            CSkillAffect affect;
            affect.Text1 = in.ParseWord(cursor);
            affect.Number = ParseNumber(cursor);
            affect.Text2 = in.ParseWord(cursor);
            affect.Bits = ParseNumber(cursor);
            record.Affects.push_front(std::move(affect));
            continue;
        }
        if (key == "Class") {
            format.readClass(record, cursor);
            continue;
        }
        if (key == "Code") {
            record.Code = in.ParseWord(cursor);
            continue;
        }
        if (key == "Type") {
            record.Type =
                static_cast<decltype(record.Type)>(format.typeFromName(in.ParseWord(cursor)));
            continue;
        }
        if (const StringKey<Record>* entry = FindKey(format.strings, key)) {
            record.*entry->field = in.ParseString(cursor, lineCount);
            continue;
        }
        if (const NumberKey<Record>* entry = FindKey(format.numbers, key)) {
            entry->store(record, ParseNumber(cursor));
            continue;
        }
        format.noMatch(lineCount, key);
    }
}

// ---- Gralm 1.02a sections ----

constexpr StringKey<CSkillV1> kV1Strings[] = {
    {"Components", &CSkillV1::Components},
    {"Dammsg", &CSkillV1::Dammsg},
    {"Dice", &CSkillV1::Dice},
    {"Diechar", &CSkillV1::Diechar},
    {"Dieroom", &CSkillV1::Dieroom},
    {"Dievict", &CSkillV1::Dievict},
    {"Hitchar", &CSkillV1::Hitchar},
    {"Hitroom", &CSkillV1::Hitroom},
    {"Hitvict", &CSkillV1::Hitvict},
    {"Immchar", &CSkillV1::Immchar},
    {"Immroom", &CSkillV1::Immroom},
    {"Immvict", &CSkillV1::Immvict},
    {"Misschar", &CSkillV1::Misschar},
    {"Missroom", &CSkillV1::Missroom},
    {"Missvict", &CSkillV1::Missvict},
    {"Name", &CSkillV1::Name},
    {"Teachers", &CSkillV1::Teachers},
    {"Wearoff", &CSkillV1::Wearoff},
};

constexpr NumberKey<CSkillV1> kV1Numbers[] = {
    {"Difficulty", &StoreNumber<&CSkillV1::Difficulty>},
    {"Flags", &StoreNumber<&CSkillV1::Flags>},
    {"Guild", &StoreNumber<&CSkillV1::Guild>},
    {"Mana", &StoreNumber<&CSkillV1::Mana>},
    {"Minlevel", &StoreNumber<&CSkillV1::Minlevel>},
    {"Minpos", &StoreNumber<&CSkillV1::Minpos>},
    {"Participants", &StoreNumber<&CSkillV1::Participants>},
    {"Rounds", &StoreNumber<&CSkillV1::Rounds>},
    {"Saves", &StoreNumber<&CSkillV1::Saves>},
    {"Slot", &StoreNumber<&CSkillV1::Slot>},
    {"Target", &StoreNumber<&CSkillV1::Target>},
    {"Value", &StoreNumber<&CSkillV1::Value>},
};

// "Class <class> <level> <adept>". A class number without a slot in the table is ignored:
// its values would not reach the new table anyway.
void ReadClassV1(CSkillV1& record, const char*& cursor) {
    const int32_t classNumber = ParseNumber(cursor);
    const int32_t level = ParseNumber(cursor);
    const int32_t adept = ParseNumber(cursor);
    if (classNumber < 0 || classNumber >= CSkillV1::kClassCount) return;
    record.ClassLevel[static_cast<std::size_t>(classNumber)] = static_cast<uint16_t>(level);
    record.ClassAdept[static_cast<std::size_t>(classNumber)] = static_cast<uint16_t>(adept);
}

void NoMatchV1(uint32_t lineCount, const std::string& key) {
    theMessages.PushFormat("CSkillV1::Read (%d): no match: %s", static_cast<int>(lineCount),
                           key.c_str());
}

constexpr SectionFormat<CSkillV1> kV1Format = {kV1Strings, kV1Numbers, &SkillTypeFromNameV1,
                                               &ReadClassV1, &NoMatchV1};

// ---- Gralm 1.4 sections ----

constexpr StringKey<CSkillV14> kV14Strings[] = {
    {"Components", &CSkillV14::Components},
    {"Dammsg", &CSkillV14::Dammsg},
    {"Dice", &CSkillV14::Dice},
    {"Diechar", &CSkillV14::Diechar},
    {"Dieroom", &CSkillV14::Dieroom},
    {"Dievict", &CSkillV14::Dievict},
    {"Hitchar", &CSkillV14::Hitchar},
    {"Hitdest", &CSkillV14::Hitdest},
    {"Hitroom", &CSkillV14::Hitroom},
    {"Hitvict", &CSkillV14::Hitvict},
    {"Immchar", &CSkillV14::Immchar},
    {"Immroom", &CSkillV14::Immroom},
    {"Immvict", &CSkillV14::Immvict},
    {"Misschar", &CSkillV14::Misschar},
    {"Missroom", &CSkillV14::Missroom},
    {"Missvict", &CSkillV14::Missvict},
    {"Name", &CSkillV14::Name},
    {"Teachers", &CSkillV14::Teachers},
    {"Wearoff", &CSkillV14::Wearoff},
};

constexpr NumberKey<CSkillV14> kV14Numbers[] = {
    {"Difficulty", &StoreNumber<&CSkillV14::Difficulty>},
    {"Flags", &StoreNumber<&CSkillV14::Flags>},
    {"Guild", &StoreNumber<&CSkillV14::Guild>},
    {"Info", &StoreNumber<&CSkillV14::Info>},
    {"Mana", &StoreNumber<&CSkillV14::Mana>},
    {"Minlevel", &StoreNumber<&CSkillV14::Minlevel>},
    {"Minpos", &StoreNumber<&CSkillV14::Minpos>},
    {"Participants", &StoreNumber<&CSkillV14::Participants>},
    {"Range", &StoreNumber<&CSkillV14::Range>},
    {"Rounds", &StoreNumber<&CSkillV14::Rounds>},
    {"Saves", &StoreNumber<&CSkillV14::Saves>},
    {"Slot", &StoreNumber<&CSkillV14::Slot>},
    {"Target", &StoreNumber<&CSkillV14::Target>},
    {"Value", &StoreNumber<&CSkillV14::Value>},
};

// 1.4 tables keep no per-class values: the rest of a "Class" line is passed over unread.
void ReadClassV14(CSkillV14&, const char*&) {}

void NoMatchV14(uint32_t lineCount, const std::string& key) {
    theMessages.PushFormat("CSkillV14::Read (%d): no match: %s", static_cast<int>(lineCount),
                           key.c_str());
}

constexpr SectionFormat<CSkillV14> kV14Format = {kV14Strings, kV14Numbers, &SkillTypeFromName,
                                                 &ReadClassV14, &NoMatchV14};

// ---- The section loop ----

struct V1Loader {
    using Record = CSkillV1;
    static void CannotOpen(const std::string& path) {
        theMessages.PushFormat("LoadV1SkillList: %s: Cannot open %s", path.c_str(), path.c_str());
    }
    static void NoHeader(const std::string& path) {
        theMessages.PushFormat("LoadV1SkillList: %s: # not found.", path.c_str());
    }
    static void BadSection(const std::string& path) {
        theMessages.PushFormat("LoadV1SkillList: %s: bad section.", path.c_str());
    }
};

struct V14Loader {
    using Record = CSkillV14;
    static void CannotOpen(const std::string& path) {
        theMessages.PushFormat("LoadV14SkillList: %s: Cannot open %s", path.c_str(), path.c_str());
    }
    static void NoHeader(const std::string& path) {
        theMessages.PushFormat("LoadV14SkillList: %s: # not found.", path.c_str());
    }
    static void BadSection(const std::string& path) {
        theMessages.PushFormat("LoadV14SkillList: %s: bad section.", path.c_str());
    }
};

template <typename Loader>
bool LoadSkillList(const std::string& path,
                   std::vector<std::unique_ptr<typename Loader::Record>>& list) {
    TextReader in;  // closes the file on every way out
    if (!in.Open(path)) {
        Loader::CannotOpen(path);
        return false;
    }
    uint32_t lineCount = 0;
    for (;;) {
        const char* line = in.ReadLine(lineCount, true);
        if (*line == '*') continue;
        if (*line != '#') {
            Loader::NoHeader(path);
            return true;
        }
        // "#SKILL" and "# SKILL" name the same section.
        const char* cursor = line + 1;
        const std::string section = in.ParseWord(cursor);
        if (section == "SKILL" || section == "HERB") {
            auto record = std::make_unique<typename Loader::Record>();
            record->Read(in, lineCount);
            list.push_back(std::move(record));
            theMessages.EndLogBlock();
            continue;
        }
        if (section == "END") return true;
        // The lines of an unknown section are not skipped: its first line that is neither a
        // header nor a comment ends the load.
        Loader::BadSection(path);
    }
}

}  // namespace

void CSkillV1::Read(TextReader& in, uint32_t& lineCount) {
    ReadSection(*this, in, lineCount, kV1Format);
}

void CSkillV14::Read(TextReader& in, uint32_t& lineCount) {
    ReadSection(*this, in, lineCount, kV14Format);
}

bool LoadV1SkillList(const std::string& path, CSkillV1List& list) {
    return LoadSkillList<V1Loader>(path, list);
}

bool LoadV14SkillList(const std::string& path, CSkillV14List& list) {
    return LoadSkillList<V14Loader>(path, list);
}
