/*
 * Turns a converted area held in memory into text, top to bottom in one pass. Small helpers print
 * a record or a list inside it, section helpers loop over the area's lists and print the closing
 * marks, and WriteV2Area calls those in the order the sections take in the file. The helpers share
 * only the OutputFile they append to and keep no state, so the order of the calls is the layout of
 * the text. WriteV2AreaFile wraps this: it opens the files, has the text written, releases the
 * area and only then commits.
 */
#include "area/area_writer.h"

#include <string_view>

#include "core/messages.h"
#include "core/name_tables.h"
#include "core/output_file.h"

namespace {

// Strings written "stripped" lose the carriage returns of their CR LF line breaks.
void WriteStrippedString(OutputFile& out, std::string_view text) {
    // No line break is added after the text: the "~" follows its last character directly, so an
    // empty text gives a line holding just "~".
    out.WriteStripped(text);
    out.Write("~\n");
}

// An empty list writes nothing, not even the "|", which closes a list of at least one program.
// Each program is a ">" line followed by its body, ended by a "~" of its own.
void WritePrograms(OutputFile& out, const std::pmr::vector<CProgramData>& programs) {
    if (programs.empty()) return;
    for (const CProgramData& program : programs) {
        out.Print<"> %s %s~\n">(program.TypeName, program.Arguments);
        WriteStrippedString(out, program.Body);
    }
    out.Print<"|\n">();
}

void WriteHeader(OutputFile& out, const CAreaDataV2& area) {
    out.Print<"#VERSION   %d\n">(1000);
    out.Print<"#AREA      %s~\n">(area.Name);
    out.Print<"#AUTHOR    %s~\n\n">(area.Author);
    out.Print<"#RANGES\n">();
    out.Print<"%d %d %d %d\n">(area.Range1Low, area.Range1High, area.Range2Low, area.Range2High);
    out.Print<"$\n\n">();
    if (!area.ResetMessage.empty()) out.Print<"#RESETMSG %s~\n\n">(area.ResetMessage);
    // The second number is left out when it is 0, so the line under "#FLAGS" holds either one
    // number or two: flags 0 and frequency 15 give "0 15", flags 0 and frequency 0 give "0".
    if (area.ResetFrequency != 0)
        out.Print<"#FLAGS\n%d %d\n\n">(area.Flags, area.ResetFrequency);
    else
        out.Print<"#FLAGS\n%d\n\n">(area.Flags);
    out.Print<"#ECONOMY %d %d\n\n">(area.Economy1, area.Economy2);
}

// The name of a single language number; a number no language has is written as nothing.
const char* LanguageName(int32_t language) {
    // The range test comes first, so LanguageNames is not indexed with a negative number or with
    // kLanguageCount and above.
    return language >= 0 && language < kLanguageCount ? LanguageNames[language] : "";
}

void WriteMobile(OutputFile& out, const CMobileData& mobile) {
    out.Print<"#%d\n">(mobile.Vnum);
    out.Print<"%s~\n">(mobile.Keywords);
    out.Print<"%s~\n">(mobile.ShortDescription);
    WriteStrippedString(out, mobile.LongDescription);
    WriteStrippedString(out, mobile.Description);
    // Ends in a space, not a line break: the act flags share their line with the affect flags, the
    // alignment and the letter.
    out.Print<"%s ">(mobile.ActFlags.ToString());
    // The letter and the block of extra lines below depend on the same field: 'C' goes with the
    // extra lines, 'S' with none. Change one and the other must follow.
    out.Print<"%s %d %c\n">(mobile.AffectedByFlags.ToString(), mobile.Alignment,
                            mobile.Complex ? 'C' : 'S');
    out.Print<"%d %d %d ">(mobile.Level, mobile.Thac0, mobile.ArmourClass);
    out.Print<"%dd%d+%d ">(mobile.HitDiceCount, mobile.HitDiceSize, mobile.HitDiceBonus);
    out.Print<"%dd%d+%d\n">(mobile.DamageDiceCount, mobile.DamageDiceSize, mobile.DamageDiceBonus);
    out.Print<"%d %d\n">(mobile.Gold, mobile.Experience);
    out.Print<"%d %d %d\n">(mobile.Position, mobile.DefaultPosition, mobile.Sex);
    if (mobile.Complex) {
        out.Print<"%d %d %d %d %d %d %d\n">(mobile.Strength, mobile.Intelligence, mobile.Wisdom,
                                            mobile.Dexterity, mobile.Constitution, mobile.Charisma,
                                            mobile.Luck);
        out.Print<"%d %d %d %d %d\n">(mobile.SavingThrow1, mobile.SavingThrow2, mobile.SavingThrow3,
                                      mobile.SavingThrow4, mobile.SavingThrow5);
        out.Print<"%d %d %d %d %d\n">(mobile.Race, mobile.Class, mobile.Height, mobile.Weight,
                                      mobile.NumberOfAttacks);
        out.Print<"%s~\n">(mobile.Speaks.ToNames(LanguageNames, kLanguageCount));
        out.Print<"%s~\n">(LanguageName(mobile.Speaking));
        out.Print<"%d %d %d %d %d %d %s %s\n">(
            mobile.HitRoll, mobile.DamageRoll, mobile.XFlags, mobile.Resistant, mobile.Immune,
            mobile.Susceptible, mobile.AttackFlags.ToString(), mobile.DefenseFlags.ToString());
    }
    WritePrograms(out, mobile.Programs);
}

// The heading and the closing "#0" are written even for an empty list; objects and rooms do the
// same.
void WriteMobiles(OutputFile& out, const std::pmr::list<CMobileData>& mobiles) {
    out.Print<"#MOBILES\n">();
    for (const CMobileData& mobile : mobiles) WriteMobile(out, mobile);
    out.Print<"#0\n\n\n">();
}

// Spell values are named on the spell line, so the values line holds -1 in their places.
void WriteValues(OutputFile& out, const CAreaObjData& object) {
    // A copy, because the object is const and its slots are only masked for this one line.
    int32_t values[6] = {object.Value0, object.Value1, object.Value2,
                         object.Value3, object.Value4, object.Value5};
    // The places masked depend on the type: three for 2, 10 and 26, one for 3 and 4, the last two
    // for 60. Type 10 with values 10 1 3 26 0 0 comes out as "10 -1 -1 -1".
    switch (object.ItemType) {
        case 2:
        case 10:
        case 26:
            values[1] = values[2] = values[3] = -1;
            break;
        case 3:
        case 4:
            values[3] = -1;
            break;
        case 60:
            values[4] = values[5] = -1;
            break;
        default:
            break;
    }
    // Tests the masked values, not the object's own, so type 60 gets six numbers whatever its last
    // two values were. For other types, 0 and 7 in the last two places give six numbers, 0 and 0
    // give four.
    if (values[4] != 0 || values[5] != 0)
        out.Print<"%d %d %d %d %d %d\n">(values[0], values[1], values[2], values[3], values[4],
                                         values[5]);
    else
        out.Print<"%d %d %d %d\n">(values[0], values[1], values[2], values[3]);
}

// The list has no closing mark of its own: every entry opens with an "E" line, and an empty list
// writes nothing.
void WriteExtraDescriptions(OutputFile& out,
                            const std::pmr::vector<CAreaExtraDescData>& descriptions) {
    for (const CAreaExtraDescData& description : descriptions) {
        out.Print<"E\n%s~\n">(description.Keyword);
        WriteStrippedString(out, description.Description);
    }
}

void WriteObject(OutputFile& out, const CAreaObjData& object) {
    out.Print<"#%d\n">(object.Vnum);
    out.Print<"%s~\n">(object.Keywords);
    out.Print<"%s~\n">(object.ShortDescription);
    out.Print<"%s~\n">(object.LongDescription);
    out.Print<"%s~\n">(object.ActionDescription);
    out.Print<"%d %s %d %d\n">(object.ItemType, object.ExtraFlags.ToString(), object.WearFlags,
                               object.Layers);
    WriteValues(out, object);
    // This line exists only for the spell types and comes right after the values line, whose -1
    // places it fills in by name.
    if (IsSpellItemType(object.ItemType)) out.Print<"%s\n">(object.SpellNames);
    for (const std::pmr::string& className : object.AntiClassNames)
        out.Print<"AntiClass    %s~\n">(className);
    out.Print<"%d %d %d\n">(object.Weight, object.Cost, object.TrailingWeightLineNumber);
    WriteExtraDescriptions(out, object.ExtraDescriptions);
    for (const CAreaAffectData& affect : object.Affects)
        out.Print<"A\n%d %d\n">(affect.Location, affect.Modifier);
    WritePrograms(out, object.Programs);
}

void WriteObjects(OutputFile& out, const std::pmr::list<CAreaObjData>& objects) {
    out.Print<"#OBJECTS\n">();
    for (const CAreaObjData& object : objects) WriteObject(out, object);
    out.Print<"#0\n\n\n">();
}

void WriteExit(OutputFile& out, const CExitData& exit) {
    out.Print<"D%d\n">(exit.Direction);
    WriteStrippedString(out, exit.Description);
    WriteStrippedString(out, exit.Keyword);
    // A distance of 1 or less is not written. Flags 1, key 300007, destination 500006 and distance
    // 2 give "1 300007 500006 2"; with distance 1 the line stops after the destination.
    if (exit.Distance > 1)
        out.Print<"%d %d %d %d\n">(exit.ExitFlags, exit.KeyVnum, exit.DestinationVnum,
                                   exit.Distance);
    else
        out.Print<"%d %d %d\n">(exit.ExitFlags, exit.KeyVnum, exit.DestinationVnum);
}

void WriteRoom(OutputFile& out, const CRoomData& room) {
    out.Print<"#%d\n">(room.Vnum);
    out.Print<"%s~\n">(room.Name);
    WriteStrippedString(out, room.Description);
    out.Print<"%d %d %d %d %d\n">(room.RoomFlags, room.SectorType, room.TeleportDelay,
                                  room.TeleportVnum, room.Tunnel);
    for (const CExitData& exit : room.Exits) WriteExit(out, exit);
    WriteExtraDescriptions(out, room.ExtraDescriptions);
    WritePrograms(out, room.Programs);
    // Resets are written inside their room, in the order the vector holds them, and before the "S"
    // that ends the room.
    for (const CResetData& reset : room.Resets)
        out.Print<"R %c %d %d %d %d %d\n">(reset.Command, reset.Extra, reset.MobileVnum,
                                           reset.Argument1, reset.Argument2, reset.Argument3);
    out.Print<"S\n">();
}

void WriteRooms(OutputFile& out, const std::pmr::list<CRoomData>& rooms) {
    out.Print<"#ROOMS\n">();
    for (const CRoomData& room : rooms) WriteRoom(out, room);
    out.Print<"#0\n\n\n">();
}

void WriteShops(OutputFile& out, const std::pmr::list<CShopData>& shops) {
    out.Print<"#SHOPS\n">();
    for (const CShopData& shop : shops) {
        // Shop lines are padded into columns, so a buy type of 5 takes two places. The line is
        // built by two calls, and only the second one ends it.
        out.Printf(" %d   %2d %2d %2d %2d %2d   %3d %3d", shop.KeeperVnum, shop.BuyType1,
                   shop.BuyType2, shop.BuyType3, shop.BuyType4, shop.BuyType5, shop.BuyProfit,
                   shop.SellProfit);
        out.Printf("        %2d %2d    ; %s\n", shop.OpenHour, shop.CloseHour,
                   shop.Comment.c_str());
    }
    // Shop entries start with a bare number instead of "#", and the section likewise ends with a
    // bare "0".
    out.Print<"0\n\n\n">();
}

void WriteRepairs(OutputFile& out, const std::pmr::list<CRepairData>& repairs) {
    out.Print<"#REPAIRS\n">();
    for (const CRepairData& repair : repairs) {
        // Laid out like a shop line, but with three types instead of five, and with the shop type
        // in the last column before the hours.
        out.Printf(" %d   %2d %2d %2d         %3d %3d", repair.KeeperVnum, repair.FixType1,
                   repair.FixType2, repair.FixType3, repair.Profit, repair.ShopType);
        out.Printf("        %2d %2d    ; %s\n", repair.OpenHour, repair.CloseHour,
                   repair.Comment.c_str());
    }
    out.Print<"0\n\n\n">();
}

// Unlike the other lists, an empty one leaves out its whole section, heading included.
void WriteSpecials(OutputFile& out, const std::pmr::list<CSpecialData>& specials) {
    if (!specials.empty()) {
        out.Print<"#SPECIALS\n">();
        for (const CSpecialData& special : specials)
            out.Print<"M  %d %s\n">(special.MobileVnum, special.FunctionName);
        out.Print<"S\n\n\n">();
    }
    // Stands outside the test because it ends the whole area, not the specials; inside, an area
    // without specials would have no end mark.
    out.Print<"#$\n">();
}

}  // namespace

// Only appends text; opening and committing belong to the caller. WriteSpecials has to stay last,
// as it also writes the closing "#$".
void WriteV2Area(OutputFile& out, const CAreaDataV2& area) {
    WriteHeader(out, area);
    WriteMobiles(out, area.Mobiles);
    WriteObjects(out, area.Objects);
    WriteRooms(out, area.Rooms);
    WriteShops(out, area.Shops);
    WriteRepairs(out, area.Repairs);
    WriteSpecials(out, area.Specials);
}

std::optional<std::string> WriteV2AreaFile(const OutputFolder& folder,
                                           std::unique_ptr<CAreaDataV2> area,
                                           std::string* helpPath) {
    if (!area) return std::nullopt;
    // A string of its own, so the name does not depend on the area, which is released further
    // down.
    const std::string name(area->Name);
    // The help file goes first: an area whose help entries cannot be written is not written.
    OutputFile help;
    // Kept in a variable because the question comes up again after the area, and its Helps with
    // it, is gone.
    const bool hasHelp = !area->Helps.empty();
    if (hasHelp) {
        if (!help.Open(folder, name, ".help.are")) return std::nullopt;
        help.Write(area->Helps);
    }
    OutputFile out;
    if (!out.Open(folder, name, ".are")) return std::nullopt;
    WriteV2Area(out, *area);
    // Nothing below reads the area, so its memory is freed before the commits. This must stay
    // after WriteV2Area, which reads it by reference.
    area.reset();
    if (hasHelp) {
        if (!help.Commit()) return std::nullopt;
        theMessages.Push("Help File Created:");
        theMessages.Push(help.Path());
        // Set as soon as the help file is committed, so a caller can find a path here even when
        // the area's own commit then fails and the result is empty. Without help entries it is
        // left untouched.
        if (helpPath) *helpPath = help.Path();
    }
    if (!out.Commit()) return std::nullopt;
    theMessages.Push("Area File Created:");
    theMessages.Push(out.Path());
    return out.Path();
}
