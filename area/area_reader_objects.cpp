/*
 * Reads the objects section into area.Objects. ReadObjectLines takes the lines that each object
 * has in fixed order; the inner loop of LoadObjects then collects affects, extra descriptions and
 * program blocks. Since only the line after the last part shows that an object is over, the loop
 * always works one line ahead: the line that ends one object is the heading of the next, or the
 * "#0" that ends the section.
 */
#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

// The area is needed only for its version, which decides whether a line of spell names may follow.
void ReadObjectLines(const CAreaDataV2& area, CAreaObjData& object, TextReader& file,
                     uint32_t& lineCount, std::pmr::memory_resource* arena) {
    object.Keywords = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    object.ShortDescription = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    object.LongDescription = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    object.ActionDescription = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);

    const char* cursor = file.ReadLine(lineCount, true);
    object.ItemType = static_cast<int16_t>(ParseNumber(cursor));
    object.ExtraFlags = ReadFlags(cursor);
    int32_t wear[2];
    // ReadFlags has moved the cursor past the extra flags, so these are the next two numbers of
    // the same line.
    ScanNumbers(cursor, wear, 2);
    object.WearFlags = wear[0];
    object.Layers = static_cast<int16_t>(wear[1]);

    int32_t values[6];
    // The meaning of the values depends on the item type. When an object has no spell names of its
    // own, ConvertObject takes some of them as spell slots, for example Value3 for item types 3
    // and 4.
    ScanNumbers(file.ReadLine(lineCount, true), values, 6);
    object.Value0 = values[0];
    object.Value1 = values[1];
    object.Value2 = values[2];
    object.Value3 = values[3];
    object.Value4 = values[4];
    object.Value5 = values[5];

    cursor = file.ReadLine(lineCount, true);
    object.Weight = static_cast<int16_t>(ParseNumber(cursor));
    object.Cost = ParseNumber(cursor);

    // Only version 1 areas name the spells of their spell items on a line of their own.
    if (area.Version == 1 && IsSpellItemType(object.ItemType))
        object.SpellNames = std::pmr::string(file.ReadLine(lineCount, true), arena);
}

}  // namespace

void LoadObjects(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    std::pmr::memory_resource* const arena = area.get_allocator().resource();
    // Each object ends on the first line that is none of its parts: the next object's "#".
    const char* line = file.ReadLine(lineCount, true);
    for (;;) {
        if (*line != '#') {
            theMessages.PushFormat("LoadObjects (%s): # character not found.", area.Name.c_str());
            ThrowGralmException(112);
        }
        const char* cursor = line + 1;
        const int32_t vnum = ParseNumber(cursor);
        // Tested before the record is added, so the end mark leaves no empty object behind.
        if (vnum == 0) return;

        if (area.FirstObjectVnum == 0) area.FirstObjectVnum = vnum;
        if (vnum > area.HighestObjectVnum) area.HighestObjectVnum = vnum;

        CAreaObjData& object = area.Objects.emplace_back(vnum);
        ReadObjectLines(area, object, file, lineCount, arena);

        // The optional parts may come in any order and number.
        for (;;) {
            line = file.ReadLine(lineCount, true);
            // Only the first character of the line counts; the two numbers stand on the line after
            // it.
            if (*line == 'A') {
                cursor = file.ReadLine(lineCount, true);
                CAreaAffectData& affect = object.Affects.emplace_back();
                affect.Location = ParseNumber(cursor);
                affect.Modifier = ParseNumber(cursor);
            } else if (*line == 'E') {
                CAreaExtraDescData& extra = object.ExtraDescriptions.emplace_back();
                extra.Keyword = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
                extra.Description =
                    file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
            } else if (*line == '>') {
                ProgramOwner owner{ProgramOwnerKind::Object, vnum, object.Programs,
                                   object.ProgramTypes};
                // The ">" line has already been read, so it is passed on as it is. The block is
                // consumed up to and including its "|" line, and the loop goes on with a fresh
                // line.
                ReadProgramBlock(owner, line, file, lineCount);
            } else {
                // Leaves only the inner loop. The line is kept, not read again, and must pass the
                // "#" check above, or the load ends with 112.
                break;
            }
        }
    }
}
