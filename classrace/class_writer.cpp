/*
 * Prints a class record as a Kestrune V2 text file and hands back the path of the finished file.
 * WriteV2ClassFile opens the output under the record's name, lets Write print the keys from
 * Version to End, then commits. Printing empties the skill list, so a record can be written in
 * full just once.
 */
#include "classrace/class_writer.h"

#include "core/messages.h"
#include "core/output_file.h"

namespace {

constexpr int kFormatVersion = 1000;

}  // namespace

void CClassDataV2::Write(OutputFile& out) {
    out.Print<"Version     %d           Kestrune V2\n\n">(kFormatVersion);
    out.Print<"Name        %s~\n">(Name);
    out.Print<"Attrprime   %d\n">(AttrPrime);
    out.Print<"Weapon      %d\n">(Weapon);
    out.Print<"Guild       %d\n">(Guild);
    out.Print<"Skilladept  %d\n">(Skilladept);
    out.Print<"Thac0       %d\n">(Thac0);
    out.Print<"Thac32      %d\n">(Thac32);
    out.Print<"Hpmin       %d\n">(HpMin);
    out.Print<"Hpmax       %d\n">(HpMax);
    out.Print<"Mana        %d\n">(Mana);
    out.Print<"Expbase     %d\n">(ExpBase);
    out.Print<"ShoveDrag   %d\n">(ShoveDrag);
    for (const CClassSkill& skill : Skills)
        out.Print<"Skill  '%s'  %d %d\n">(skill.Name, skill.Value1, skill.Value2);
    // Titles are kept while Skills are dropped: a second call would print the titles again but no
    // skills.
    Skills.clear();
    // Every pair is written, the empty ones as two lines holding only "~".
    for (const CClassTitle& title : Titles)
        out.Print<"Title\n%s~\n%s~\n">(title.First, title.Second);
    out.Print<"End\n">();
}

std::optional<std::string> WriteV2ClassFile(const OutputFolder& folder,
                                            std::unique_ptr<CClassDataV2> record) {
    if (!record) return std::nullopt;
    OutputFile out;
    // Name lives in the arena as a std::pmr::string, a different type from std::string, hence the
    // explicit copy.
    if (!out.Open(folder, std::string(record->Name), ".class")) return std::nullopt;
    record->Write(out);
    if (!out.Commit()) return std::nullopt;
    theMessages.Push("Class File Created:");
    theMessages.Push(out.Path());
    return out.Path();
}
