/*
 * Turns the text of a skill table into a list of records, one section at a time. A public load
 * function opens the file if it was given a path, then runs one section loop, built for either
 * format from a small loader type that supplies the record type and the messages. For each section
 * header the loop makes a record and has it read its own body, where the first word of every line
 * is looked up in the format's key table and the row found there stores the rest of the line. The
 * reader and the line count are shared by both loops, so the section loop goes on at the line
 * after "End".
 */
#include "skill/skill_reader.h"

#include <memory>
#include <string>

#include "core/key_table.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "skill/skill_slot_table.h"

namespace {

// The rows both table formats share.

constexpr auto ReadAffect = [](auto& line) {
    // The fields are taken in the order they stand on the line, each call moving the cursor on, so
    // these four reads cannot be reordered: a line with 'a' 18 'b' 4 gives Text1 a, Number 18,
    // Text2 b, Bits 4.
    CSkillAffect affect;
    affect.Text1 = line.file.ParseWord(line.cursor);
    affect.Number = ParseNumber(line.cursor);
    affect.Text2 = line.file.ParseWord(line.cursor);
    affect.Bits = ParseNumber(line.cursor);
    // A forward_list has no push_back; the front is the one end that can be added to without
    // walking the list.
    line.record.Affects.push_front(std::move(affect));
};

// Keeps a single word, so anything after it on the line is dropped; a second "Code" line replaces
// the first.
constexpr auto ReadCode = [](auto& line) { line.record.Code = line.file.ParseWord(line.cursor); };

// The type word, numbered by the names the format knows.
template <int32_t (*TypeFromName)(const std::string&)>
constexpr auto ReadType = [](auto& line) {
    using Type = decltype(line.record.Type);
    // The record's own Type field sets the width, unsigned 16 bits in one format and signed in the
    // other, so one template serves both.
    line.record.Type = LowBits<Type>(TypeFromName(line.file.ParseWord(line.cursor)));
};

// Fills one record from the lines after its header. What differs between the formats comes in as
// arguments: the key table and the function that reports a key it lacks.
template <typename Record, typename Keys>
void ReadSection(Record& record, TextReader& in, uint32_t& lineCount, const Keys& keys,
                 void (*noMatch)(uint32_t lineCount, const std::string& key)) {
    for (;;) {
        // A section whose file ends before its "End" line is cut short, however the last line
        // ends: it is never added to the table as a whole one.
        const char* cursor = in.ReadLine(lineCount, true);
        // Moves the cursor past the key, so the row's action starts at the first value.
        const std::string key = in.ParseWord(cursor);
        if (key.starts_with('*')) continue;
        // Neither row list holds "End", so this test has to come before the lookup; otherwise the
        // line would be reported as unknown and reading would run on into the next section.
        if (keys.Is(key, "End")) return;

        if (const auto* row = keys.Find(key)) {
            KeyLine<Record> line{in, cursor, lineCount, record};
            row->action(line);
            continue;
        }
        // An unknown key costs its own line and no more: it is reported and the section goes on.
        noMatch(lineCount, key);
    }
}

// ---- Gralm 1.02a sections ----

// "Class <class> <level> <adept>". A class number without a slot in the table is ignored:
// its values would not reach the new table anyway.
void ReadClassV1(KeyLine<CSkillV1>& line) {
    const int32_t classNumber = ParseNumber(line.cursor);
    const int32_t level = ParseNumber(line.cursor);
    const int32_t adept = ParseNumber(line.cursor);
    // Tested while the number is still signed: cast first, -1 would become a huge index. Slots run
    // from 0 to 7, so "Class 8 10 90" changes nothing.
    if (classNumber < 0 || classNumber >= CSkillV1::kClassCount) return;
    const auto slot = static_cast<std::size_t>(classNumber);
    // For example "Class 3 12 85" sets slot 3 to level 12 and adept 85; slots that no line names
    // keep their initial 51 and 95.
    line.record.ClassLevel[slot] = LowBits<uint16_t>(level);
    line.record.ClassAdept[slot] = LowBits<uint16_t>(adept);
}

// Skill table keys match only in their own letter case.
constexpr KeyRow<KeyLine<CSkillV1>> kV1Rows[] = {
    {"Affect", ReadAffect},
    {"Class", ReadClassV1},
    {"Code", ReadCode},
    {"Type", ReadType<&SkillTypeFromNameV1>},
    {"Components", StringInto<&CSkillV1::Components>},
    {"Dammsg", StringInto<&CSkillV1::Dammsg>},
    {"Dice", StringInto<&CSkillV1::Dice>},
    {"Diechar", StringInto<&CSkillV1::Diechar>},
    {"Dieroom", StringInto<&CSkillV1::Dieroom>},
    {"Dievict", StringInto<&CSkillV1::Dievict>},
    {"Hitchar", StringInto<&CSkillV1::Hitchar>},
    {"Hitroom", StringInto<&CSkillV1::Hitroom>},
    {"Hitvict", StringInto<&CSkillV1::Hitvict>},
    {"Immchar", StringInto<&CSkillV1::Immchar>},
    {"Immroom", StringInto<&CSkillV1::Immroom>},
    {"Immvict", StringInto<&CSkillV1::Immvict>},
    {"Misschar", StringInto<&CSkillV1::Misschar>},
    {"Missroom", StringInto<&CSkillV1::Missroom>},
    {"Missvict", StringInto<&CSkillV1::Missvict>},
    {"Name", StringInto<&CSkillV1::Name>},
    {"Teachers", StringInto<&CSkillV1::Teachers>},
    {"Wearoff", StringInto<&CSkillV1::Wearoff>},
    {"Difficulty", NumberInto<&CSkillV1::Difficulty>},
    {"Flags", NumberInto<&CSkillV1::Flags>},
    {"Guild", NumberInto<&CSkillV1::Guild>},
    {"Mana", NumberInto<&CSkillV1::Mana>},
    {"Minlevel", NumberInto<&CSkillV1::Minlevel>},
    {"Minpos", NumberInto<&CSkillV1::Minpos>},
    {"Participants", NumberInto<&CSkillV1::Participants>},
    {"Rounds", NumberInto<&CSkillV1::Rounds>},
    {"Saves", NumberInto<&CSkillV1::Saves>},
    {"Slot", NumberInto<&CSkillV1::Slot>},
    {"Target", NumberInto<&CSkillV1::Target>},
    {"Value", NumberInto<&CSkillV1::Value>},
};
constexpr KeyTable kV1Keys(KeyCase::Exact, kV1Rows);

// The count is cast because "%d" takes an int.
void NoMatchV1(uint32_t lineCount, const std::string& key) {
    theMessages.PushFormat("CSkillV1::Read (%d): no match: %s", static_cast<int>(lineCount),
                           key.c_str());
}

// ---- Gralm 1.4 sections ----

constexpr KeyRow<KeyLine<CSkillV14>> kV14Rows[] = {
    {"Affect", ReadAffect},
    // 1.4 tables keep no per-class values: the rest of a "Class" line is passed over unread.
    {"Class", [](KeyLine<CSkillV14>&) {}},
    {"Code", ReadCode},
    {"Type", ReadType<&SkillTypeFromName>},
    {"Components", StringInto<&CSkillV14::Components>},
    {"Dammsg", StringInto<&CSkillV14::Dammsg>},
    {"Dice", StringInto<&CSkillV14::Dice>},
    {"Diechar", StringInto<&CSkillV14::Diechar>},
    {"Dieroom", StringInto<&CSkillV14::Dieroom>},
    {"Dievict", StringInto<&CSkillV14::Dievict>},
    {"Hitchar", StringInto<&CSkillV14::Hitchar>},
    {"Hitdest", StringInto<&CSkillV14::Hitdest>},
    {"Hitroom", StringInto<&CSkillV14::Hitroom>},
    {"Hitvict", StringInto<&CSkillV14::Hitvict>},
    {"Immchar", StringInto<&CSkillV14::Immchar>},
    {"Immroom", StringInto<&CSkillV14::Immroom>},
    {"Immvict", StringInto<&CSkillV14::Immvict>},
    {"Misschar", StringInto<&CSkillV14::Misschar>},
    {"Missroom", StringInto<&CSkillV14::Missroom>},
    {"Missvict", StringInto<&CSkillV14::Missvict>},
    {"Name", StringInto<&CSkillV14::Name>},
    {"Teachers", StringInto<&CSkillV14::Teachers>},
    {"Wearoff", StringInto<&CSkillV14::Wearoff>},
    {"Difficulty", NumberInto<&CSkillV14::Difficulty>},
    {"Flags", NumberInto<&CSkillV14::Flags>},
    {"Guild", NumberInto<&CSkillV14::Guild>},
    {"Info", NumberInto<&CSkillV14::Info>},
    {"Mana", NumberInto<&CSkillV14::Mana>},
    {"Minlevel", NumberInto<&CSkillV14::Minlevel>},
    {"Minpos", NumberInto<&CSkillV14::Minpos>},
    {"Participants", NumberInto<&CSkillV14::Participants>},
    {"Range", NumberInto<&CSkillV14::Range>},
    {"Rounds", NumberInto<&CSkillV14::Rounds>},
    {"Saves", NumberInto<&CSkillV14::Saves>},
    {"Slot", NumberInto<&CSkillV14::Slot>},
    {"Target", NumberInto<&CSkillV14::Target>},
    {"Value", NumberInto<&CSkillV14::Value>},
};
constexpr KeyTable kV14Keys(KeyCase::Exact, kV14Rows);

void NoMatchV14(uint32_t lineCount, const std::string& key) {
    theMessages.PushFormat("CSkillV14::Read (%d): no match: %s", static_cast<int>(lineCount),
                           key.c_str());
}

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

// Has the same member names as V1Loader, which is all the section loop asks of a loader; the
// messages differ in the function they name.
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

// Reads headers until "#END" or a line that is no header. Records are added to whatever the list
// already holds, and those read before an early stop are kept.
template <typename Loader>
bool LoadSkillList(TextReader& in, const std::string& path,
                   std::vector<std::unique_ptr<typename Loader::Record>>& list) {
    if (!in.IsOpen()) {
        Loader::CannotOpen(path);
        return false;
    }
    // Counts through the whole file, since every section gets it by reference; messages therefore
    // give file lines and not lines within a section.
    uint32_t lineCount = 0;
    for (;;) {
        const char* line = in.ReadLine(lineCount, true);
        if (*line == '*') continue;
        // Reached between sections, as the lines of a section body are used up by the record's
        // Read.
        if (*line != '#') {
            Loader::NoHeader(path);
            return true;
        }
        // "#SKILL" and "# SKILL" name the same section.
        const char* cursor = line + 1;
        const std::string section = in.ParseWord(cursor);
        // Which of the two words stood here is not stored; the record's type comes from its "Type"
        // line alone.
        if (section == "SKILL" || section == "HERB") {
            auto record = std::make_unique<typename Loader::Record>();
            record->Read(in, lineCount);
            // Added after Read has returned: if a fault raises, the half-filled record is
            // destroyed with its pointer and never enters the list.
            list.push_back(std::move(record));
            theMessages.EndLogBlock();
            continue;
        }
        // The end of the table is "#END" in capitals, apart from the "End" that closes a section.
        if (section == "END") return true;
        // The lines of an unknown section are not skipped: its first line that is neither a
        // header nor a comment ends the load.
        Loader::BadSection(path);
    }
}

}  // namespace

void CSkillV1::Read(TextReader& in, uint32_t& lineCount) {
    ReadSection(*this, in, lineCount, kV1Keys, &NoMatchV1);
}

void CSkillV14::Read(TextReader& in, uint32_t& lineCount) {
    ReadSection(*this, in, lineCount, kV14Keys, &NoMatchV14);
}

bool LoadV1SkillList(TextReader& in, const std::string& path, CSkillV1List& list) {
    return LoadSkillList<V1Loader>(in, path, list);
}

bool LoadV14SkillList(TextReader& in, const std::string& path, CSkillV14List& list) {
    return LoadSkillList<V14Loader>(in, path, list);
}

bool LoadV1SkillList(const std::string& path, CSkillV1List& list) {
    TextReader in;  // closes the file on every way out
    // The result is not looked at here: the overload called next asks the reader whether it is
    // open and reports the failure.
    in.Open(path);
    return LoadV1SkillList(in, path, list);
}

bool LoadV14SkillList(const std::string& path, CSkillV14List& list) {
    TextReader in;
    in.Open(path);
    return LoadV14SkillList(in, path, list);
}
