/*
 * Reads the mobiles section into area.Mobiles. LoadMobiles goes from one "#vnum" line to the next
 * until "#0", adds a record for each and lets ReadMobileLines fill it; a look at the next
 * character then decides whether a program block follows. Fields are known by their place alone,
 * so the order of the reads is the file format and must not change. Faults are not caught here but
 * travel up to CAreaDataV2::Load, which gives up the area.
 */
#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

// Steps over the one character between two dice numbers ("d" or "+"), which is never looked
// at: a bonus written "-5" reads as 5. The end of the line is not stepped over.
void SkipDiceMark(const char*& cursor) {
    if (*cursor != '\0') ++cursor;
}

// Four texts and four lines of numbers are common to both kinds of mobile; kind C adds four more
// lines.
void ReadMobileLines(CMobileData& mobile, TextReader& file, uint32_t& lineCount,
                     std::pmr::memory_resource* arena) {
    mobile.Keywords = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    mobile.ShortDescription = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    mobile.LongDescription = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    mobile.Description = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);

    const char* cursor = file.ReadLine(lineCount, true);
    // Both flag fields and the alignment share this line, and each read leaves the cursor where
    // the next begins.
    mobile.ActFlags = ReadFlags(cursor);
    mobile.AffectedByFlags = ReadFlags(cursor);
    mobile.Alignment = static_cast<int16_t>(ParseNumber(cursor));
    // The kind letter stands right after the one blank that ends the alignment.
    const char kind = *cursor;
    // The letter decides whether four more lines belong to this mobile. Going on with an unknown
    // one could take the following lines for the wrong fields, so it ends the load.
    if (kind != 'S' && kind != 'C') {
        // When the line has ended there is no letter to print, so the message stops at the opening
        // quote.
        if (kind == '\0')
            theMessages.PushFormat("LoadMobiles: vnum %d: letter '", mobile.Vnum);
        else
            theMessages.PushFormat("LoadMobiles: vnum %d: letter '%c' not S or C.", mobile.Vnum,
                                   kind);
        ThrowGralmException(111);
    }
    mobile.Complex = kind == 'C';

    cursor = file.ReadLine(lineCount, true);
    // A line "5 18 3 4d8+20 1d6+2" gives Level 5, Thac0 18, ArmourClass 3, hit dice 4, 8 and 20,
    // and damage dice 1, 6 and 2.
    mobile.Level = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Thac0 = static_cast<int16_t>(ParseNumber(cursor));
    mobile.ArmourClass = static_cast<int16_t>(ParseNumber(cursor));
    mobile.HitDiceCount = static_cast<int16_t>(ParseNumber(cursor));
    SkipDiceMark(cursor);
    mobile.HitDiceSize = static_cast<int16_t>(ParseNumber(cursor));
    SkipDiceMark(cursor);
    mobile.HitDiceBonus = static_cast<int16_t>(ParseNumber(cursor));
    mobile.DamageDiceCount = static_cast<int16_t>(ParseNumber(cursor));
    SkipDiceMark(cursor);
    mobile.DamageDiceSize = static_cast<int16_t>(ParseNumber(cursor));
    SkipDiceMark(cursor);
    mobile.DamageDiceBonus = static_cast<int16_t>(ParseNumber(cursor));

    cursor = file.ReadLine(lineCount, true);
    mobile.Gold = ParseNumber(cursor);
    mobile.Experience = ParseNumber(cursor);

    cursor = file.ReadLine(lineCount, true);
    // Both positions keep the file's numbering here; ConvertMobile later puts them through
    // MapPosition.
    mobile.Position = static_cast<int16_t>(ParseNumber(cursor));
    mobile.DefaultPosition = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Sex = static_cast<int16_t>(ParseNumber(cursor));

    if (!mobile.Complex) return;  // a simple mobile keeps the record's defaults

    cursor = file.ReadLine(lineCount, true);
    mobile.Strength = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Intelligence = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Wisdom = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Dexterity = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Constitution = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Charisma = static_cast<int16_t>(ParseNumber(cursor));
    mobile.Luck = static_cast<int16_t>(ParseNumber(cursor));

    cursor = file.ReadLine(lineCount, true);
    mobile.SavingThrow1 = static_cast<int16_t>(ParseNumber(cursor));
    mobile.SavingThrow2 = static_cast<int16_t>(ParseNumber(cursor));
    mobile.SavingThrow3 = static_cast<int16_t>(ParseNumber(cursor));
    mobile.SavingThrow4 = static_cast<int16_t>(ParseNumber(cursor));
    mobile.SavingThrow5 = static_cast<int16_t>(ParseNumber(cursor));

    int32_t race[7];
    ScanNumbers(file.ReadLine(lineCount, true), race, 7);
    // Stored without a range check: ConvertMobile replaces a race outside 0 to 90 with 0 and logs
    // a warning.
    mobile.Race = static_cast<int16_t>(race[0]);
    mobile.Class = static_cast<int16_t>(race[1]);
    mobile.Height = static_cast<int16_t>(race[2]);
    mobile.Weight = static_cast<int16_t>(race[3]);
    // Kept as the raw bit mask, because the languages are renumbered only in ConvertMobile. There
    // a mask of 5 (bits 0 and 2) is shifted to bits 1 and 3, and a mask of 0 sets bit 0, which
    // stands for all languages.
    mobile.SpeaksAsRead = race[4];
    mobile.SpeakingAsRead = race[5];
    mobile.NumberOfAttacks = static_cast<int16_t>(race[6]);

    cursor = file.ReadLine(lineCount, true);
    mobile.HitRoll = static_cast<int16_t>(ParseNumber(cursor));
    mobile.DamageRoll = static_cast<int16_t>(ParseNumber(cursor));
    // These four are plain numbers; only the attack and defense fields after them are bit vectors
    // and go through ReadFlags.
    mobile.XFlags = ParseNumber(cursor);
    mobile.Resistant = ParseNumber(cursor);
    mobile.Immune = ParseNumber(cursor);
    mobile.Susceptible = ParseNumber(cursor);
    mobile.AttackFlags = ReadFlags(cursor);
    mobile.DefenseFlags = ReadFlags(cursor);
}

// The next non-blank character of the file, left unread: the blank lines before it are then
// read and counted by the next line read, so line numbers stay right.
char PeekLetter(TextReader& file) {
    const uint64_t position = file.Tell();
    const char letter = file.fread_letter();
    // fread_letter is not given the line count, so whatever it passed over would go uncounted if
    // the position were not put back.
    file.Seek(position);
    return letter;
}

}  // namespace

void LoadMobiles(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    std::pmr::memory_resource* const arena = area.get_allocator().resource();
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        if (*cursor != '#') {
            theMessages.Push("LoadMobiles: # character not found.");
            ThrowGralmException(111);
        }
        ++cursor;
        const int32_t vnum = ParseNumber(cursor);
        // The end mark is "#0", so no mobile can have vnum 0, and 0 is free to mean "not set yet"
        // in FirstMobileVnum.
        if (vnum == 0) return;

        // The first vnum is the first in file order, not the lowest: mobiles 120, 100 and 130 give
        // 120 as first and 130 as highest.
        if (area.FirstMobileVnum == 0) area.FirstMobileVnum = vnum;
        if (vnum > area.HighestMobileVnum) area.HighestMobileVnum = vnum;

        // Filled in place: a fault drops the whole area, this mobile with it.
        CMobileData& mobile = area.Mobiles.emplace_back(vnum);
        ReadMobileLines(mobile, file, lineCount, arena);

        // Any other character is left for the "#" check at the top of the loop.
        if (PeekLetter(file) == '>') {
            // The owner refers to the mobile's own program list and type bits, so the block is
            // written straight into the record.
            ProgramOwner owner{ProgramOwnerKind::Mobile, vnum, mobile.Programs,
                               mobile.ProgramTypes};
            // The peek left the ">" line unread, so it is read, and counted, only now.
            ReadProgramBlock(owner, file.ReadLine(lineCount, true), file, lineCount);
        }
    }
}
