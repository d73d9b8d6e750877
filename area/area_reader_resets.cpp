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

void LoadShops(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        const int32_t keeper = ParseNumber(cursor);
        if (keeper == 0) return;

        CShopData& shop = area.Shops.emplace_back();
        shop.KeeperVnum = keeper;
        shop.LineNumber = lineCount;
        shop.BuyType1 = static_cast<int16_t>(ParseNumber(cursor));
        shop.BuyType2 = static_cast<int16_t>(ParseNumber(cursor));
        shop.BuyType3 = static_cast<int16_t>(ParseNumber(cursor));
        shop.BuyType4 = static_cast<int16_t>(ParseNumber(cursor));
        shop.BuyType5 = static_cast<int16_t>(ParseNumber(cursor));
        shop.BuyProfit = static_cast<int16_t>(ParseNumber(cursor));
        shop.SellProfit = static_cast<int16_t>(ParseNumber(cursor));
        shop.OpenHour = static_cast<int16_t>(ParseNumber(cursor));
        shop.CloseHour = static_cast<int16_t>(ParseNumber(cursor));
        shop.Comment = cursor;
    }
}

void LoadRepairs(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        const int32_t keeper = ParseNumber(cursor);
        if (keeper == 0) return;

        CRepairData& repair = area.Repairs.emplace_back();
        repair.KeeperVnum = keeper;
        repair.LineNumber = lineCount;
        repair.FixType1 = static_cast<int16_t>(ParseNumber(cursor));
        repair.FixType2 = static_cast<int16_t>(ParseNumber(cursor));
        repair.FixType3 = static_cast<int16_t>(ParseNumber(cursor));
        repair.Profit = static_cast<int16_t>(ParseNumber(cursor));
        repair.ShopType = static_cast<int16_t>(ParseNumber(cursor));
        repair.OpenHour = static_cast<int16_t>(ParseNumber(cursor));
        repair.CloseHour = static_cast<int16_t>(ParseNumber(cursor));
        repair.Comment = cursor;
    }
}

void LoadSpecials(CAreaDataV2& area, TextReader& file, uint32_t& lineCount) {
    for (;;) {
        const char* line = file.ReadLine(lineCount, true);
        switch (*line) {
            case '*':
                break;
            case 'M': {
                const char* cursor = line + 1;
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
