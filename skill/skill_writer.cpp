#include "skill/skill_writer.h"

#include "core/file_types.h"
#include "core/messages.h"
#include "core/output_file.h"
#include "core/text_reader.h"

namespace {

// Strings read over several lines hold CR LF; the file is written with plain line feeds.
std::string Plain(const std::string& text) {
    return StripCR(text);
}

struct MessageLine {
    const char* label;  // eight characters, so every value starts in the same column
    std::string CSkillV14::*field;
};

constexpr MessageLine kMessageLines[] = {
    {"Dammsg  ", &CSkillV14::Dammsg},   {"Wearoff ", &CSkillV14::Wearoff},
    {"Hitchar ", &CSkillV14::Hitchar},  {"Hitvict ", &CSkillV14::Hitvict},
    {"Hitroom ", &CSkillV14::Hitroom},  {"Hitdest ", &CSkillV14::Hitdest},
    {"Misschar", &CSkillV14::Misschar}, {"Missvict", &CSkillV14::Missvict},
    {"Missroom", &CSkillV14::Missroom}, {"Diechar ", &CSkillV14::Diechar},
    {"Dievict ", &CSkillV14::Dievict},  {"Dieroom ", &CSkillV14::Dieroom},
    {"Immchar ", &CSkillV14::Immchar},  {"Immvict ", &CSkillV14::Immvict},
    {"Immroom ", &CSkillV14::Immroom},  {"Teachers", &CSkillV14::Teachers},
    {"Dice    ", &CSkillV14::Dice},
};

const char* TypeWord(int16_t type) {
    if (type < 0 || type >= kSkillTypeCount) return SkillTypeNames[kSkillTypeUnknown];
    return SkillTypeNames[type];
}

}  // namespace

void CSkillV14::Write(OutputFile& out) const {
    out.Printf("Name         %s~\n", Plain(Name).c_str());
    out.Printf("Type         %s\n", TypeWord(Type));
    if (Info != 0) out.Printf("Info         %d\n", static_cast<int32_t>(Info));
    out.Printf("Flags        %d\n", static_cast<int32_t>(Flags));
    if (Target != 0) out.Printf("Target       %d\n", Target);
    if (Minpos != 0) out.Printf("Minpos       %d\n", Minpos);
    if (Saves != 0) out.Printf("Saves        %d\n", Saves);
    if (Slot != 0) out.Printf("Slot         %d\n", Slot);
    if (Mana != 0) out.Printf("Mana         %d\n", Mana);
    if (Range != 0) out.Printf("Range        %d\n", Range);
    if (Rounds != 0) out.Printf("Rounds       %d\n", Rounds);
    if (Guild != -1) out.Printf("Guild        %d\n", Guild);
    if (!Code.empty()) out.Printf("Code         %s\n", Code.c_str());
    for (const MessageLine& line : kMessageLines) {
        const std::string& text = this->*line.field;
        if (!text.empty()) out.Printf("%s     %s~\n", line.label, Plain(text).c_str());
    }
    if (!Components.empty()) out.Printf("%s     %s~\n", "Components", Plain(Components).c_str());
    if (Value != 0) out.Printf("Value        %d\n", static_cast<int32_t>(Value));
    if (Difficulty != 0) out.Printf("Difficulty   %d\n", Difficulty);
    if (Participants != 0) out.Printf("Participants %d\n", Participants);
    for (const CSkillAffect& affect : Affects)
        out.Printf("Affect       '%s' %d '%s' %d\n", affect.Text1.c_str(), affect.Number,
                   affect.Text2.c_str(), affect.Bits);
    // Herbs are not learned, so they have no level.
    if (Type != kSkillTypeHerb) out.Printf("Minlevel     %d\n", Minlevel);
    out.Printf("End\n\n");
}

std::optional<std::string> WriteSkillFile(int fileType, const OutputFolder& folder,
                                          const CSkillV14List& list) {
    if (list.empty()) return std::nullopt;
    const bool skills = fileType == kSkillFiles;

    OutputFile out;
    if (!out.Open(folder, skills ? "skills" : "herbs", ".dat")) return std::nullopt;
    out.Printf("#Version      %s           Kestrune V2\n\n", "1000");
    for (const std::unique_ptr<CSkillV14>& skill : list) {
        out.Printf("#%s\n", skills ? "SKILL" : "HERB");
        skill->Write(out);
    }
    out.Printf("#END\n");
    if (!out.Commit()) return std::nullopt;

    theMessages.PushFormat("%s File Created:", skills ? "Skill" : "Herb");
    theMessages.Push(out.Path());
    return out.Path();
}
