#include "classrace/class_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/key_table.h"
#include "core/messages.h"
#include "core/text_reader.h"

namespace {

struct ClassLine : KeyLine<CClassDataV2> {
    std::size_t& titlesRead;
};

// A class teaches tens of skills: room for them at the first saves growing the list (in the
// record's arena, which keeps what a list grew out of) again and again.
constexpr std::size_t kSkillsAtFirst = 64;

void ReadSkill(ClassLine& line) {
    std::pmr::vector<CClassSkill>& skills = line.record.Skills;
    if (skills.empty()) skills.reserve(kSkillsAtFirst);
    CClassSkill& skill = skills.emplace_back();  // in the record's memory
    skill.Name = line.file.ParseWord(line.cursor);
    ReadNumber(line.cursor, skill.Value1);
    ReadNumber(line.cursor, skill.Value2);
}

void ReadTitle(ClassLine& line) {
    // With every pair filled the two title lines are left to the key loop.
    if (line.titlesRead == kClassTitlePairs) {
        theMessages.Push("CClassDataV2::Read: Too many titles");
        ++g_nWarnings;
        return;
    }
    CClassTitle& title = line.record.Titles[line.titlesRead++];
    title.First = line.file.TildeString(line.file.ReadLine(line.lineCount, true), line.lineCount);
    title.Second = line.file.TildeString(line.file.ReadLine(line.lineCount, true), line.lineCount);
}

// Class file keys match in any letter case.
constexpr KeyRow<ClassLine> kClassRows[] = {
    {"AttrPrime", NumberInto<&CClassDataV2::AttrPrime>},
    // The class number means nothing to the new format.
    {"Class", [](ClassLine& line) { ParseNumber(line.cursor); }},
    {"ExpBase", NumberInto<&CClassDataV2::ExpBase>},
    {"Guild", NumberInto<&CClassDataV2::Guild>},
    {"HpMax", NumberInto<&CClassDataV2::HpMax>},
    {"HpMin", NumberInto<&CClassDataV2::HpMin>},
    {"Mana", NumberInto<&CClassDataV2::Mana>},
    {"Name", StringInto<&CClassDataV2::Name>},
    {"ShoveDrag", NumberInto<&CClassDataV2::ShoveDrag>},
    {"Skill", ReadSkill},
    {"Skilladept", NumberInto<&CClassDataV2::Skilladept>},
    {"Thac0", NumberInto<&CClassDataV2::Thac0>},
    {"Thac32", NumberInto<&CClassDataV2::Thac32>},
    {"Title", ReadTitle},
    {"Weapon", NumberInto<&CClassDataV2::Weapon>},
};
constexpr KeyTable kClassKeys(KeyCase::Any, kClassRows);

}  // namespace

void CClassDataV2::Read(TextReader& reader) {
    uint32_t lineCount = 0;
    std::size_t titlesRead = 0;
    for (;;) {
        // A file that ends before its "End" line is cut short, however its last line ends: it
        // fails where the next line should be, and is never taken for a whole class.
        const char* cursor = reader.ReadLine(lineCount, true);
        const std::string_view key = NextWord(cursor);

        if (key.starts_with('*')) continue;  // comment line
        if (kClassKeys.Is(key, "End")) return;

        const KeyRow<ClassLine>* row = kClassKeys.Find(key);
        if (!row) {
            theMessages.PushFormat("CClassDataV2::Read: (%s) no match: %s", Name.c_str(),
                                   std::string(key).c_str());
            ++g_nWarnings;
            continue;
        }
        ClassLine line{{reader, cursor, lineCount, *this}, titlesRead};
        row->action(line);
    }
}

std::unique_ptr<CClassDataV2> LoadV14ClassFile(const std::string& path) {
    TextReader reader;
    reader.Open(path);
    return LoadV14ClassFile(reader, path);
}

std::unique_ptr<CClassDataV2> LoadV14ClassFile(TextReader& reader, const std::string& path) {
    if (!reader.IsOpen()) {
        theMessages.PushFormat("LoadV14ClassFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto record = std::make_unique<CClassDataV2>();
    record->Read(reader);
    return record;
}
