// The sections that hold no text of their own: resets, shops, repair shops and specials.

#include <string_view>

#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

void LoadResets(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    int resetCount = 0;
    for (;;) {
        const char* line = file.ReadLine(lineCount, true);
        const char command = *line;
        if (command == 'S') return;
        if (command == '*') continue;

        // The numbers come before the letter is judged: a bad letter without numbers fails
        // on its first number. A line that a NUL empties has neither: its numbers are not
        // looked for past its end.
        const char* cursor = command == '\0' ? line : line + 1;
        const int32_t extra = ParseNumber(cursor);
        const int32_t argument1 = ParseNumber(cursor);
        const int32_t argument2 = ParseNumber(cursor);
        const int32_t argument3 = command == 'G' || command == 'R' ? 0 : ParseNumber(cursor);
        ++resetCount;

        if (std::string_view("MOPGETHBDR").find(command) == std::string_view::npos) {
            theMessages.PushFormat("Resets: %s (%d) bad command '%c'.", area.Name.c_str(),
                                   resetCount, command);
            ThrowGralmException(117);
        }
        area.Resets.emplace_back(command, extra, argument1, argument2, argument3).LineNumber =
            lineCount;
    }
}

namespace {

// Shops and repair shops are lines of one shape: the keeper's vnum (0 ends the section), the
// record's small numbers in the order of the line, and the rest of the line as its comment.
template <class Keeper, auto... Numbers>
void LoadKeepers(std::pmr::list<Keeper>& keepers, TextReader& file, uint32_t& lineCount) {
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        const int32_t vnum = ParseNumber(cursor);
        if (vnum == 0) return;

        Keeper& keeper = keepers.emplace_back();
        keeper.KeeperVnum = vnum;
        keeper.LineNumber = lineCount;
        // A comma fold reads the numbers from left to right.
        ((keeper.*Numbers = static_cast<int16_t>(ParseNumber(cursor))), ...);
        keeper.Comment = cursor;
    }
}

}  // namespace

void LoadShops(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    LoadKeepers<CShopData, &CShopData::BuyType1, &CShopData::BuyType2, &CShopData::BuyType3,
                &CShopData::BuyType4, &CShopData::BuyType5, &CShopData::BuyProfit,
                &CShopData::SellProfit, &CShopData::OpenHour, &CShopData::CloseHour>(
        area.Shops, file, lineCount);
}

void LoadRepairs(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    LoadKeepers<CRepairData, &CRepairData::FixType1, &CRepairData::FixType2, &CRepairData::FixType3,
                &CRepairData::Profit, &CRepairData::ShopType, &CRepairData::OpenHour,
                &CRepairData::CloseHour>(area.Repairs, file, lineCount);
}

// Here a letter, not a zero vnum, ends the section, so an "M" line with vnum 0 would still be
// stored.
void LoadSpecials(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    for (;;) {
        const char* line = file.ReadLine(lineCount, true);
        switch (*line) {
            case '*':
                break;
            case 'M': {
                const char* cursor = line + 1;
                // Read ahead of the emplace_back call because ParseWord goes on from where this
                // leaves the cursor.
                const int32_t vnum = ParseNumber(cursor);
                area.Specials.emplace_back(vnum, file.ParseWord(cursor)).LineNumber = lineCount;
                break;
            }
            case 'S':
                return;
            default:
                theMessages.PushFormat("LoadSpecials: letter '%c' not *MS.", *line);
                ThrowGralmException(114);
        }
    }
}
