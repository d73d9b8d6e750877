#include "classrace/class_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "classrace/record_lines.h"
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

void NoClassKey(const CClassDataV2& record, std::string_view key) {
    theMessages.PushFormat("CClassDataV2::Read: (%s) no match: %s", record.Name.c_str(),
                           std::string(key).c_str());
    ++g_nWarnings;
}

}  // namespace

void CClassDataV2::Read(TextReader& reader) {
    std::size_t titlesRead = 0;
    ReadRecordLines(reader, *this, kClassKeys, NoClassKey,
                    [&](const char* cursor, uint32_t& lineCount) {
                        return ClassLine{{reader, cursor, lineCount, *this}, titlesRead};
                    });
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
