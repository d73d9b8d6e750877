/*
 * Turns an area into one text, so that two readings can be compared as plain strings. The area's
 * own fields and vnum ranges come first, then the records, kind by kind and in list order, each
 * opened by a letter for its kind. A record that is missing, moved or changed in a printed field
 * therefore makes the texts differ. Nothing is escaped, so the text is meant for comparing and not
 * for reading back.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "area/area_records.h"

// Everything a reading leaves in an area that a difference between two readings could touch:
// every record in list order with its text fields and numbers, every line number, the fields
// the section readers keep.
inline std::string DumpArea(const CAreaDataV2& area) {
    std::ostringstream out;
    out << area.Name << '|' << area.Version << '|' << area.Author << '|' << area.Flags << '|'
        << area.ResetFrequency << '|' << area.Range1Low << '|' << area.Range1High << '|'
        << area.Range2Low << '|' << area.Range2High << '|' << area.Economy1 << '|' << area.Economy2
        << '|' << area.ResetMessage << '|' << area.Climate << '\n'
        << "vnums " << area.FirstMobileVnum << ' ' << area.HighestMobileVnum << ' '
        << area.FirstObjectVnum << ' ' << area.HighestObjectVnum << ' ' << area.FirstRoomVnum << ' '
        << area.HighestRoomVnum << '\n';
    // Mobiles, objects and rooms share this. It ends no line itself, so the programs stay on their
    // owner's line and the caller adds the line feed after them.
    auto programs = [&](const std::vector<CProgramData>& list) {
        for (const CProgramData& p : list)
            out << " >" << p.TypeCode << ' ' << p.TypeName << ' ' << p.Arguments << '|' << p.Body;
    };
    for (const CMobileData& m : area.Mobiles) {
        out << "M " << m.Vnum << ' ' << m.Keywords << '|' << m.ShortDescription << '|'
            << m.LongDescription << '|' << m.Description << '|' << m.ActFlags.ToString() << ' '
            << m.AffectedByFlags.ToString() << ' ' << m.Level << ' ' << m.Gold << ' ' << m.Race
            << ' ' << m.Complex;
        programs(m.Programs);
        out << '\n';
    }
    // Affects and extra descriptions enter as counts only, so a change inside one of them does not
    // alter the dump.
    for (const CAreaObjData& o : area.Objects) {
        out << "O " << o.Vnum << ' ' << o.Keywords << '|' << o.ShortDescription << '|'
            << o.LongDescription << '|' << o.ItemType << ' ' << o.Value0 << ' ' << o.Value3 << ' '
            << o.SpellNames << ' ' << o.Affects.size() << ' ' << o.ExtraDescriptions.size();
        programs(o.Programs);
        out << '\n';
    }
    for (const CRoomData& r : area.Rooms) {
        out << "R " << r.Vnum << ' ' << r.Name << '|' << r.Description << '|' << r.SectorType;
        for (const CExitData& e : r.Exits)
            out << " D" << e.Direction << '@' << e.LineNumber << ' ' << e.DestinationVnum;
        for (const CExtraDescData& e : r.ExtraDescriptions) out << " E" << e.Keyword;
        programs(r.Programs);
        out << '\n';
    }
    for (const CResetData& r : area.Resets)
        out << "X " << r.Command << ' ' << r.Extra << ' ' << r.Argument1 << ' ' << r.Argument2
            << ' ' << r.Argument3 << '@' << r.LineNumber << '\n';
    for (const CShopData& s : area.Shops)
        out << "S " << s.KeeperVnum << ' ' << s.BuyProfit << ' ' << s.Comment << '@' << s.LineNumber
            << '\n';
    for (const CRepairData& r : area.Repairs)
        out << "F " << r.KeeperVnum << ' ' << r.Profit << ' ' << r.Comment << '@' << r.LineNumber
            << '\n';
    for (const CSpecialData& s : area.Specials)
        out << "P " << s.MobileVnum << ' ' << s.FunctionName << '@' << s.LineNumber << '\n';
    return out.str();
}
