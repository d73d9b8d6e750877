/*
 * Writes a list of skill records as a Kestrune V2 table. WriteSkillFile opens the output, prints
 * the version line, and for each record a header followed by the record's own Write, then "#END"
 * and the commit. Write prints its lines in a fixed order and leaves most fields out when they
 * hold the record's default value.
 */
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

// The order here is the order of the lines in the file. Components is not among them: its label
// has ten letters, and Write prints it by itself after this table.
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

// A type of -1 or 8 gives "unknown" instead of an index outside the name array.
const char* TypeWord(int16_t type) {
    if (type < 0 || type >= kSkillTypeCount) return SkillTypeNames[kSkillTypeUnknown];
    return SkillTypeNames[type];
}

}  // namespace

void CSkillV14::Write(OutputFile& out) const {
    out.Print<"Name         %s~\n">(Plain(Name));
    out.Print<"Type         %s\n">(TypeWord(Type));
    if (Info != 0) out.Print<"Info         %d\n">(static_cast<int32_t>(Info));
    // Flags is written even when it is 0, unlike Info. The cast makes a word with its top bit set
    // come out negative: 0x80000000 is written as -2147483648.
    out.Print<"Flags        %d\n">(static_cast<int32_t>(Flags));
    if (Target != 0) out.Print<"Target       %d\n">(Target);
    if (Minpos != 0) out.Print<"Minpos       %d\n">(Minpos);
    if (Saves != 0) out.Print<"Saves        %d\n">(Saves);
    if (Slot != 0) out.Print<"Slot         %d\n">(Slot);
    if (Mana != 0) out.Print<"Mana         %d\n">(Mana);
    if (Range != 0) out.Print<"Range        %d\n">(Range);
    if (Rounds != 0) out.Print<"Rounds       %d\n">(Rounds);
    // The default of Guild is -1, so 0 is a real value here and must be written.
    if (Guild != -1) out.Print<"Guild        %d\n">(Guild);
    if (!Code.empty()) out.Print<"Code         %s\n">(Code);
    for (const MessageLine& line : kMessageLines) {
        const std::string& text = this->*line.field;
        if (!text.empty()) out.Print<"%s     %s~\n">(line.label, Plain(text));
    }
    if (!Components.empty()) out.Print<"%s     %s~\n">("Components", Plain(Components));
    if (Value != 0) out.Print<"Value        %d\n">(static_cast<int32_t>(Value));
    if (Difficulty != 0) out.Print<"Difficulty   %d\n">(Difficulty);
    if (Participants != 0) out.Print<"Participants %d\n">(Participants);
    for (const CSkillAffect& affect : Affects)
        out.Print<"Affect       '%s' %d '%s' %d\n">(affect.Text1, affect.Number, affect.Text2,
                                                    affect.Bits);
    // Herbs are not learned, so they have no level.
    if (Type != kSkillTypeHerb) out.Print<"Minlevel     %d\n">(Minlevel);
    out.Print<"End\n\n">();
}

std::optional<std::string> WriteSkillFile(int fileType, const OutputFolder& folder,
                                          const CSkillV14List& list) {
    // Tested before Open, so an empty list does not touch the output folder's file.
    if (list.empty()) return std::nullopt;
    const bool skills = fileType == kSkillFiles;

    OutputFile out;
    if (!out.Open(folder, skills ? "skills" : "herbs", ".dat")) return std::nullopt;
    out.Print<"#Version      %s           Kestrune V2\n\n">("1000");
    for (const std::unique_ptr<CSkillV14>& skill : list) {
        out.Print<"#%s\n">(skills ? "SKILL" : "HERB");
        skill->Write(out);
    }
    out.Print<"#END\n">();
    if (!out.Commit()) return std::nullopt;

    // The messages follow the commit, so a file that could not be committed is not announced as
    // created.
    theMessages.PushFormat("%s File Created:", skills ? "Skill" : "Herb");
    theMessages.Push(out.Path());
    return out.Path();
}
