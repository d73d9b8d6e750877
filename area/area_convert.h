#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "area/area_records.h"

class CSkillSlotTable;

// The language each Gralm race speaks of its own, indexed by race number 0 to 90; the value is
// an index into LanguageNames.
inline constexpr int kRaceCount = 91;
extern const int RaceLanguageTable[kRaceCount];

// Turns a Gralm 1.4 area into a Kestrune V2 one: positions and languages of the mobiles,
// anti-class flags and spell slots of the objects, and every reset moved into its room.
// The area is converted in place, in its own arena, and handed back; no area gives none. A reset
// naming a room the area does not have gives up the area (logged, CGralmException 113).
std::unique_ptr<CAreaDataV2> ConvertArea(std::unique_ptr<CAreaDataV2> area,
                                         const CSkillSlotTable& skills);

void ConvertMobile(CMobileData& mobile);
void ConvertObject(CAreaObjData& object, const CSkillSlotTable& skills);

// Gralm position number to Kestrune V2 position number.
int MapPosition(int position);

// The rooms of an area by vnum, built once so that placing resets costs time linear in their
// number. When two rooms share a vnum the first of the list is the one found. Each room also
// has an ordinal, its place in the list, for tables kept beside the rooms. Vnums of an area
// usually fill a range: then a table indexed by vnum finds a room in one small read, where a
// hash table would miss the processor's caches on most lookups of a large area.
class RoomIndex {
  public:
    static constexpr uint32_t kNoRoom = UINT32_MAX;

    explicit RoomIndex(std::pmr::list<CRoomData>& rooms);
    CRoomData* Find(int32_t vnum) const;
    // The ordinal of the room Find would return, or kNoRoom.
    uint32_t Ordinal(int32_t vnum) const;
    CRoomData& Room(uint32_t ordinal) const { return *m_rooms[ordinal]; }
    std::size_t Size() const { return m_rooms.size(); }

  private:
    int64_t m_lowestVnum = 0;
    std::vector<uint32_t> m_ordinalByVnum;  // from m_lowestVnum on; empty when vnums are sparse
    std::unordered_map<int32_t, uint32_t> m_ordinals;  // when they are
    std::vector<CRoomData*> m_rooms;
};

CRoomData* FindRoom(const RoomIndex& rooms, int32_t vnum);

// Empties the reset list into the reset lists of the rooms the resets act on, in file order.
// Resets bound to a mobile while none is current, or to the current room while none is current
// yet, are logged and dropped.
void DistributeResets(std::pmr::deque<CResetData>& resets, std::pmr::list<CRoomData>& rooms);
