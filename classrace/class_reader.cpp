#include "classrace/class_reader.h"

#include <strings.h>

#include <cstdint>

#include "core/messages.h"
#include "core/text_reader.h"

namespace {

bool KeyIs(const std::string& key, const char* name) {
    return ::strcasecmp(key.c_str(), name) == 0;
}

}  // namespace

void CClassDataV2::Read(TextReader& reader) {
    uint32_t lineCount = 0;
    std::size_t titlesRead = 0;
    for (;;) {
        // A last line without a line end has already been read whole: the record ends there.
        std::string key = "End";
        const char* cursor = "";
        if (!reader.HitEof()) {
            cursor = reader.ReadLine(lineCount, true);
            key = reader.ParseWord(cursor);
        }

        if (key[0] == '*') continue;  // comment line
        if (KeyIs(key, "End")) return;

        if (KeyIs(key, "AttrPrime")) {
            AttrPrime = ParseNumber(cursor);
        } else if (KeyIs(key, "Class")) {
            ParseNumber(cursor);  // the class number means nothing to the new format
        } else if (KeyIs(key, "ExpBase")) {
            ExpBase = ParseNumber(cursor);
        } else if (KeyIs(key, "Guild")) {
            Guild = ParseNumber(cursor);
        } else if (KeyIs(key, "HpMax")) {
            HpMax = ParseNumber(cursor);
        } else if (KeyIs(key, "HpMin")) {
            HpMin = ParseNumber(cursor);
        } else if (KeyIs(key, "Mana")) {
            Mana = ParseNumber(cursor);
        } else if (KeyIs(key, "Name")) {
            Name = reader.ParseString(cursor, lineCount);
        } else if (KeyIs(key, "ShoveDrag")) {
            ShoveDrag = ParseNumber(cursor);
        } else if (KeyIs(key, "Skill")) {
            CClassSkill skill;
            skill.Name = reader.ParseWord(cursor);
            skill.Value1 = ParseNumber(cursor);
            skill.Value2 = ParseNumber(cursor);
            Skills.push_back(std::move(skill));
        } else if (KeyIs(key, "Skilladept")) {
            Skilladept = ParseNumber(cursor);
        } else if (KeyIs(key, "Thac0")) {
            Thac0 = ParseNumber(cursor);
        } else if (KeyIs(key, "Thac32")) {
            Thac32 = ParseNumber(cursor);
        } else if (KeyIs(key, "Title")) {
            // With every pair filled the two title lines are left to the key loop.
            if (titlesRead == kClassTitlePairs) {
                theMessages.Push("CClassDataV2::Read: Too many titles");
                ++g_nWarnings;
                continue;
            }
            CClassTitle& title = Titles[titlesRead++];
            title.First = reader.ParseString(reader.ReadLine(lineCount, true), lineCount);
            title.Second = reader.ParseString(reader.ReadLine(lineCount, true), lineCount);
        } else if (KeyIs(key, "Weapon")) {
            Weapon = ParseNumber(cursor);
        } else {
            theMessages.PushFormat("CClassDataV2::Read: (%s) no match: %s", Name.c_str(),
                                   key.c_str());
            ++g_nWarnings;
        }
    }
}

std::unique_ptr<CClassDataV2> LoadV14ClassFile(const std::string& path) {
    TextReader reader;
    if (!reader.Open(path)) {
        theMessages.PushFormat("LoadV14ClassFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    auto record = std::make_unique<CClassDataV2>();
    record->Read(reader);
    return record;
}
