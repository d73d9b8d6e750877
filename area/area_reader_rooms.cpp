/*
 * Reads the rooms section of an area file into the area's Rooms list. LoadRooms takes each "#"
 * header line and adds a room, which ReadRoom then fills in place: texts first, then a line of
 * numbers, then lettered parts until "S". ReadExit handles the "D" parts, and program blocks go to
 * ReadProgramBlock. They all share one reader and one line count, so each step must consume
 * exactly its own lines for the next to start at the right place.
 */
#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

// Expects the "D" line already read, with the door number on it; the description, keyword and
// numbers follow on later lines.
void ReadExit(CRoomData& room, const char* line, TextReader& file, uint32_t& lineCount,
              std::pmr::memory_resource* arena) {
    const char* cursor = line + 1;
    const int32_t door = ParseNumber(cursor);
    // Checked before the exit is added, so a door outside 0 to 10 leaves no half-filled exit in
    // the room.
    if (door < 0 || door > 10) {
        theMessages.PushFormat("Error: Room %d has bad door number %d.", room.Vnum, door);
        ThrowGralmException(113);
    }
    CExitData& exit = room.Exits.emplace_back();
    exit.Direction = static_cast<int16_t>(door);
    exit.RoomVnum = room.Vnum;
    // Must be taken before the reads below, which move lineCount past the "D" line.
    exit.LineNumber = lineCount;
    exit.Description = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    exit.Keyword = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    int32_t numbers[4];
    ScanNumbers(file.ReadLine(lineCount, true), numbers, 4);
    // A line "1 -1 3002 5" gives flags 1, key -1, destination 3002 and distance 5.
    exit.ExitFlags = numbers[0];
    exit.KeyVnum = numbers[1];
    exit.DestinationVnum = numbers[2];
    exit.Distance = static_cast<int16_t>(numbers[3]);
}

void ReadRoom(CRoomData& room, TextReader& file, uint32_t& lineCount,
              std::pmr::memory_resource* arena) {
    room.Name = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
    room.Description = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);

    int32_t numbers[6];  // the first number is an old field nobody reads any more
    ScanNumbers(file.ReadLine(lineCount, true), numbers, 6);
    // The delay comes before the teleport vnum in the file: "0 8 1 4 3001 2" gives flags 8, sector
    // 1, delay 4, teleport vnum 3001 and tunnel 2.
    room.RoomFlags = numbers[1];
    room.SectorType = static_cast<int16_t>(numbers[2]);
    room.TeleportDelay = static_cast<int16_t>(numbers[3]);
    room.TeleportVnum = numbers[4];
    room.Tunnel = static_cast<int16_t>(numbers[5]);
    // Only a warning: the room keeps the odd sector and reading goes on. No line has been read
    // since the numbers, so lineCount still names theirs.
    if (room.SectorType < 0 || room.SectorType > 13)
        theMessages.PushFormat("Warning: Room %d has bad sector_type %d at line %d", room.Vnum,
                               room.SectorType, static_cast<int>(lineCount));

    for (;;) {
        const char* line = file.ReadLine(lineCount, true);
        switch (*line) {
            case 'S':
                return;
            case 'D':
                ReadExit(room, line, file, lineCount, arena);
                break;
            case 'E': {
                // This reference points into a vector and holds only until the next emplace_back,
                // so the entry is filled before the loop goes on.
                CAreaExtraDescData& extra = room.ExtraDescriptions.emplace_back();
                extra.Keyword = file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
                extra.Description =
                    file.ParseString(file.ReadLine(lineCount, true), lineCount, arena);
                break;
            }
            // Accepted, but nothing on the line is stored.
            case 'M':
                break;
            case '>': {
                // The owner holds references to the room's own lists, so the block's programs land
                // directly in this room.
                ProgramOwner owner{ProgramOwnerKind::Room, room.Vnum, room.Programs,
                                   room.ProgramTypes};
                ReadProgramBlock(owner, line, file, lineCount);
                break;
            }
            default:
                theMessages.PushFormat("Error: Room %d has flag '%c' not 'DES'.", room.Vnum, *line);
                ThrowGralmException(113);
        }
    }
}

}  // namespace

void CAreaDataV2::LoadRooms(TextReader& file, uint32_t& lineCount) {
    std::pmr::memory_resource* const arena = m_arena.get();
    for (;;) {
        const char* cursor = file.ReadLine(lineCount, true);
        if (*cursor != '#') {
            theMessages.Push("CAreaDataV2::LoadRooms: # character not found.");
            ThrowGralmException(113);
        }
        ++cursor;
        const int32_t vnum = ParseNumber(cursor);
        // "#0" ends the section before a room is made for it.
        if (vnum == 0) return;

        // First means first in the file, not lowest: rooms 3010, 3001, 3050 give 3010 here and
        // 3050 as the highest. 0 can stand for "not set yet" because a room never gets that vnum
        // here.
        if (FirstRoomVnum == 0) FirstRoomVnum = vnum;
        if (vnum > HighestRoomVnum) HighestRoomVnum = vnum;

        ReadRoom(Rooms.emplace_back(vnum), file, lineCount, arena);
    }
}
