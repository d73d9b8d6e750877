#include "area/area_convert.h"

#include <algorithm>
#include <string>

#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/name_tables.h"
#include "core/positions.h"
#include "core/text_format.h"
#include "skill/skill_slot_table.h"

// Language numbers: 1 common, 2 elvish, 3 dwarven, 4 pixie, 5 ogre, 6 orcish, 7 trollese,
// 8 rodent, 9 insectoid, 10 mammal, 11 reptile, 12 dragon, 13 spiritual, 14 magical, 15 goblin,
// 16 god, 18 halfling, 20 gith.
const int RaceLanguageTable[kRaceCount] = {
    1,   // 0 human
    2,   // 1 elf
    3,   // 2 dwarf
    18,  // 3 halfling
    4,   // 4 pixie
    1,   // 5 vampire
    5,   // 6 half-ogre
    6,   // 7 half-orc
    7,   // 8 half-troll
    2,   // 9 half-elf
    20,  // 10 gith
    2,   // 11 drow
    2,   // 12 sea-elf
    11,  // 13 lizardman
    3,   // 14 gnome
    1,   // 15 r5
    1,   // 16 r6
    1,   // 17 r7
    1,   // 18 r8
    7,   // 19 troll
    9,   // 20 ant
    10,  // 21 ape
    10,  // 22 baboon
    10,  // 23 bat
    10,  // 24 bear
    9,   // 25 bee
    9,   // 26 beetle
    10,  // 27 boar
    14,  // 28 bugbear
    10,  // 29 cat
    10,  // 30 dog
    12,  // 31 dragon
    10,  // 32 ferret
    9,   // 33 fly
    14,  // 34 gargoyle
    14,  // 35 gelatin
    14,  // 36 ghoul
    2,   // 37 gnoll
    3,   // 38 gnome
    15,  // 39 goblin
    14,  // 40 golem
    14,  // 41 gorgon
    10,  // 42 harpy
    15,  // 43 hobgoblin
    6,   // 44 kobold
    11,  // 45 lizardman
    9,   // 46 locust
    14,  // 47 lycanthrope
    10,  // 48 minotaur
    14,  // 49 mold
    10,  // 50 mule
    1,   // 51 neanderthal
    14,  // 52 ooze
    6,   // 53 orc
    8,   // 54 rat
    14,  // 55 rustmonster
    14,  // 56 shadow
    14,  // 57 shapeshifter
    8,   // 58 shrew
    14,  // 59 shrieker
    14,  // 60 skeleton
    14,  // 61 slime
    10,  // 62 snake
    9,   // 63 spider
    14,  // 64 stirge
    14,  // 65 thoul
    14,  // 66 troglodyte
    14,  // 67 undead
    14,  // 68 wight
    10,  // 69 wolf
    10,  // 70 worm
    14,  // 71 zombie
    10,  // 72 bovine
    10,  // 73 canine
    10,  // 74 feline
    10,  // 75 porcine
    10,  // 76 mammal
    8,   // 77 rodent
    10,  // 78 avis
    11,  // 79 reptile
    10,  // 80 amphibian
    10,  // 81 fish
    10,  // 82 crustacean
    9,   // 83 insect
    13,  // 84 spirit
    14,  // 85 magical
    10,  // 86 horse
    10,  // 87 animal
    1,   // 88 humanoid
    14,  // 89 monster
    16,  // 90 god
};

int MapPosition(int position) {
    position = RenumberOldPosition(position);
    if (position >= 100) return position - 100;
    return position;
}

void ConvertMobile(CMobileData& mobile) {
    mobile.Position = static_cast<int16_t>(MapPosition(mobile.Position));
    mobile.DefaultPosition = static_cast<int16_t>(MapPosition(mobile.DefaultPosition));

    // Gralm language bit k is Kestrune language k + 1; Kestrune language 0 is "all".
    mobile.Speaks.ClearAll();
    if (mobile.SpeaksAsRead == 0)
        mobile.Speaks.SetBit(0);
    else
        mobile.Speaks.SetWord(0, static_cast<uint32_t>(mobile.SpeaksAsRead) << 1);

    if (mobile.Race < 0 || mobile.Race >= kRaceCount) {
        theMessages.PushFormat("Warning: Invalid Mob race (%d) for #%d. Set to HUMAN.", mobile.Race,
                               mobile.Vnum);
        ++g_nWarnings;
        mobile.Race = 0;
    }
    mobile.Speaks.SetBit(RaceLanguageTable[mobile.Race]);

    mobile.Speaking = 1;  // common, when no language it speaks is one it knows
    const uint32_t speaking = static_cast<uint32_t>(mobile.SpeakingAsRead);
    for (int language = 1; language < kLanguageCount; ++language) {
        if (!((speaking >> (language - 1)) & 1u)) continue;
        if (mobile.Speaks.IsSet(language) || mobile.Speaks.IsSet(0)) {
            mobile.Speaking = language;
            break;
        }
    }
}

namespace {

// The name of the skill carrying the slot; a slot no skill has is written as NONE.
const char* SpellName(const CSkillSlotTable& skills, int32_t slot) {
    int index = skills.FindSlot(slot);
    return index < 0 ? "NONE" : skills.GetEntry(index).Name.c_str();
}

}  // namespace

void ConvertObject(CAreaObjData& object, const CSkillSlotTable& skills) {
    AntiClassToClassNames(object.ExtraFlags, object.AntiClassNames);

    // A version 1 area names its spells itself.
    if (!object.SpellNames.empty()) return;

    switch (object.ItemType) {
        case 2:
        case 10:
        case 26:
            object.SpellNames =
                FormatText("'%s' '%s' '%s'\n", SpellName(skills, object.Value1),
                           SpellName(skills, object.Value2), SpellName(skills, object.Value3));
            break;
        case 3:
        case 4:
            object.SpellNames = FormatText("'%s'\n", SpellName(skills, object.Value3));
            break;
        case 60:
            object.SpellNames = FormatText("'%s' '%s'\n", SpellName(skills, object.Value4),
                                           SpellName(skills, object.Value5));
            break;
        default:
            break;
    }
}

RoomIndex::RoomIndex(std::pmr::list<CRoomData>& rooms) {
    m_rooms.reserve(rooms.size());
    int64_t lowest = INT32_MAX;
    int64_t highest = INT32_MIN;
    for (CRoomData& room : rooms) {
        m_rooms.push_back(&room);
        lowest = std::min<int64_t>(lowest, room.Vnum);
        highest = std::max<int64_t>(highest, room.Vnum);
    }
    // A table is used while it holds at most four entries per room (plus some slack for small
    // areas); beyond that, a hash table.
    const bool dense =
        !m_rooms.empty() && highest - lowest < 4 * static_cast<int64_t>(m_rooms.size()) + 1024;
    if (dense) {
        m_lowestVnum = lowest;
        m_ordinalByVnum.assign(static_cast<std::size_t>(highest - lowest + 1), kNoRoom);
    } else {
        m_ordinals.reserve(m_rooms.size());
    }
    for (uint32_t ordinal = 0; ordinal < m_rooms.size(); ++ordinal) {
        const int32_t vnum = m_rooms[ordinal]->Vnum;
        if (dense) {
            uint32_t& entry = m_ordinalByVnum[static_cast<std::size_t>(vnum - m_lowestVnum)];
            if (entry == kNoRoom) entry = ordinal;  // keeps the first
        } else {
            m_ordinals.emplace(vnum, ordinal);  // keeps the first
        }
    }
}

uint32_t RoomIndex::Ordinal(int32_t vnum) const {
    if (!m_ordinalByVnum.empty()) {
        const int64_t offset = static_cast<int64_t>(vnum) - m_lowestVnum;
        if (offset < 0 || offset >= static_cast<int64_t>(m_ordinalByVnum.size())) return kNoRoom;
        return m_ordinalByVnum[static_cast<std::size_t>(offset)];
    }
    auto found = m_ordinals.find(vnum);
    return found == m_ordinals.end() ? kNoRoom : found->second;
}

CRoomData* RoomIndex::Find(int32_t vnum) const {
    const uint32_t ordinal = Ordinal(vnum);
    return ordinal == kNoRoom ? nullptr : m_rooms[ordinal];
}

CRoomData* FindRoom(const RoomIndex& rooms, int32_t vnum) {
    return rooms.Find(vnum);
}

namespace {

// Where a reset goes and what it leaves behind.
enum class Target {
    NamedRoom,      // the room whose vnum the reset names; it becomes the current room
    CurrentRoom,    // the current room; the current mobile is forgotten
    CurrentMobile,  // the current room, bound to the current mobile
    Drop,           // dropped without a word
};

Target TargetOf(const CResetData& reset, int32_t& roomVnum) {
    switch (reset.Command) {
        case 'M':
        case 'O':
            roomVnum = reset.Argument3;
            return Target::NamedRoom;
        case 'D':
        case 'R':
            roomVnum = reset.Argument1;
            return Target::NamedRoom;
        case 'T':
            if (reset.Extra & 2) return Target::CurrentRoom;
            roomVnum = reset.Argument3;
            return Target::NamedRoom;
        case 'H':
        case 'P':
            return Target::CurrentRoom;
        case 'E':
        case 'G':
            return Target::CurrentMobile;
        case 'B':
            switch (reset.Argument2 & 255) {
                case 0:
                case 3:
                    roomVnum = reset.Argument1;
                    return Target::NamedRoom;
                case 1:
                    return Target::CurrentRoom;
                case 2:
                    return Target::CurrentMobile;
                default:
                    return Target::Drop;
            }
        default:
            return Target::Drop;  // the reader lets no other letter through
    }
}

}  // namespace

void DistributeResets(std::pmr::deque<CResetData>& resets, std::pmr::list<CRoomData>& rooms) {
    constexpr uint32_t kNoRoom = RoomIndex::kNoRoom;
    const RoomIndex index(rooms);

    // Two passes. The first decides where every reset goes, in file order, logs those that go
    // nowhere, and notes its decisions as runs of resets bound for one room (or dropped),
    // counting the resets of each room. The second gives each room's list its final size at
    // once and moves the resets in: a large area has millions of resets, and lists grown one
    // reset at a time would be copied and reallocated over and over.
    struct Run {
        uint32_t room;  // ordinal; kNoRoom for resets that are dropped
        uint32_t length;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> counts(index.Size(), 0);
    auto place = [&](uint32_t room) {
        if (!runs.empty() && runs.back().room == room)
            ++runs.back().length;
        else
            runs.push_back({room, 1});
        if (room != kNoRoom) ++counts[room];
    };

    uint32_t currentRoom = kNoRoom;
    int32_t currentRoomVnum = 0;
    int32_t currentMobile = 0;
    for (CResetData& reset : resets) {
        int32_t roomVnum = 0;
        uint32_t room = kNoRoom;
        switch (TargetOf(reset, roomVnum)) {
            case Target::NamedRoom:
                room = currentRoom != kNoRoom && currentRoomVnum == roomVnum
                           ? currentRoom
                           : index.Ordinal(roomVnum);
                if (room == kNoRoom) {
                    theMessages.PushFormat("ResetError: Room %d does not exist.", roomVnum);
                    ThrowGralmException(113);
                }
                currentRoom = room;
                currentRoomVnum = roomVnum;
                currentMobile = reset.Command == 'M' ? reset.Argument1 : 0;
                reset.MobileVnum = currentMobile;
                break;
            case Target::CurrentRoom:
                room = currentRoom;
                if (room != kNoRoom) {
                    currentMobile = 0;
                    reset.MobileVnum = 0;
                }
                break;
            case Target::CurrentMobile:
                if (currentMobile == 0) {
                    theMessages.PushFormat("ResetError: No Mob for reset '%c' %d %d %d %d.",
                                           reset.Command, reset.Extra, reset.Argument1,
                                           reset.Argument2, reset.Argument3);
                    place(kNoRoom);
                    continue;
                }
                room = currentRoom;
                reset.MobileVnum = currentMobile;
                break;
            case Target::Drop:
                place(kNoRoom);
                continue;
        }
        if (room == kNoRoom) {
            // Only resets before the first one that names a room can meet no current room.
            theMessages.PushFormat("ResetError: No Room for reset '%c' %d %d %d %d.", reset.Command,
                                   reset.Extra, reset.Argument1, reset.Argument2, reset.Argument3);
        }
        place(room);
    }

    // Rooms are met in the order of the resets, all over the area's memory: the room of a run a
    // few runs ahead is fetched into the cache while this one is copied.
    constexpr std::size_t kLookAhead = 8;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i + kLookAhead < runs.size() && runs[i + kLookAhead].room != kNoRoom)
            __builtin_prefetch(&index.Room(runs[i + kLookAhead].room).Resets);
        const Run& run = runs[i];
        const auto first = resets.begin();
        const auto last = first + run.length;
        if (run.room != kNoRoom) {
            std::pmr::vector<CResetData>& list = index.Room(run.room).Resets;
            list.reserve(list.size() + counts[run.room]);  // the room's first run sizes it
            counts[run.room] = 0;
            list.insert(list.end(), first, last);
        }
        // The queue's blocks go back to the arena as it empties, and the lists of the rooms
        // that follow are made in them.
        resets.erase(first, last);
    }
}

std::unique_ptr<CAreaDataV2> ConvertArea(std::unique_ptr<CAreaDataV2> area,
                                         const CSkillSlotTable& skills) {
    if (!area) return nullptr;

    for (CAreaObjData& object : area->Objects) ConvertObject(object, skills);
    for (CMobileData& mobile : area->Mobiles) ConvertMobile(mobile);
    DistributeResets(area->Resets, area->Rooms);
    return area;
}
