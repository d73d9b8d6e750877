#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arena.h"
#include "core/arena_record.h"
#include "core/bit_vector.h"

// The area as read from a Gralm 1.4 file and as written to a Kestrune V2 one. Every record owns
// its strings, its lists and the sub-records in them; lists keep file order. Numbers start at 0,
// strings empty, flag sets clear and lists empty unless a default is given here.
//
// An area holds its records in an arena of its own (CAreaDataV2 below). The strings and lists
// are std::pmr ones, and each record that holds some takes the arena as its allocator: made in
// an area's list, a record makes its strings and lists in the same arena (and so on down), so
// that nothing the area holds lies outside it. A record made on its own, as tests do, uses the
// ordinary heap, and is copied into the arena when it is added to an area. Such a record is an
// ArenaRecord, which gives it the constructors a std::pmr list asks of it, over the fields and
// the constructors of its own.

// One program of a mobile, an object or a room.
struct CProgramDataFields {
    explicit CProgramDataFields(const ArenaAllocator& arena)
        : Arguments(arena), Body(arena), TypeName(arena) {}
    CProgramDataFields(int32_t typeCode, std::string_view arguments, std::string_view body,
                       std::string_view typeName, const ArenaAllocator& arena = {})
        : TypeCode(typeCode),
          Arguments(arguments, arena),
          Body(body, arena),
          TypeName(typeName, arena) {}

    int32_t TypeCode = 0;        // see ProgramTypeCode
    std::pmr::string Arguments;  // the text after the type name on the ">" line
    std::pmr::string Body;       // the lines that follow, up to the "~"
    std::pmr::string TypeName;   // the type word exactly as read; this is what gets written
};
struct CProgramData : ArenaRecord<CProgramDataFields> {
    using ArenaRecord::ArenaRecord;
};

// One reset. The mobile vnum is filled by the conversion for M, E, G and the mobile form of B.
struct CResetData {
    CResetData() = default;
    CResetData(char command, int32_t extra, int32_t argument1, int32_t argument2, int32_t argument3)
        : Command(command),
          Extra(extra),
          Argument1(argument1),
          Argument2(argument2),
          Argument3(argument3) {}

    char Command = 0;  // one of M O P G E T H B D R
    int32_t MobileVnum = 0;
    int32_t Extra = 0;
    int32_t Argument1 = 0;
    int32_t Argument2 = 0;
    int32_t Argument3 = 0;
    uint32_t LineNumber = 0;  // the reset's line in the file read; never written
};

// One exit of a room.
struct CExitDataFields {
    explicit CExitDataFields(const ArenaAllocator& arena) : Keyword(arena), Description(arena) {}

    int32_t DestinationVnum = 0;
    int32_t RoomVnum = 0;  // the room the exit belongs to; never written
    int32_t ExitFlags = 0;
    int32_t KeyVnum = 0;
    int16_t Direction = 0;  // 0 to 10
    int16_t Distance = 0;
    uint32_t LineNumber = 0;  // the line of its "D" in the file read; never written
    std::pmr::string Keyword;
    std::pmr::string Description;
};
struct CExitData : ArenaRecord<CExitDataFields> {
    using ArenaRecord::ArenaRecord;
};

// One extra description of a room or an object; both texts keep the CR LF line breaks they
// were read with.
struct CAreaExtraDescDataFields {
    explicit CAreaExtraDescDataFields(const ArenaAllocator& arena)
        : Keyword(arena), Description(arena) {}
    CAreaExtraDescDataFields(std::string_view keyword, std::string_view description,
                             const ArenaAllocator& arena = {})
        : Keyword(keyword, arena), Description(description, arena) {}

    std::pmr::string Keyword;
    std::pmr::string Description;
};
struct CAreaExtraDescData : ArenaRecord<CAreaExtraDescDataFields> {
    using ArenaRecord::ArenaRecord;
};

// One affect of an object: what it changes and by how much.
struct CAreaAffectData {
    int32_t Location = 0;
    int32_t Modifier = 0;
};

struct CMobileDataFields {
    explicit CMobileDataFields(const ArenaAllocator& arena)
        : Keywords(arena),
          ShortDescription(arena),
          LongDescription(arena),
          Description(arena),
          Programs(arena) {}
    explicit CMobileDataFields(int32_t vnum, const ArenaAllocator& arena = {})
        : CMobileDataFields(arena) {
        Vnum = vnum;
    }

    int32_t Vnum = 0;
    CBitVector AffectedByFlags;
    CBitVector AttackFlags;   // complex mobiles only
    CBitVector DefenseFlags;  // complex mobiles only
    CBitVector ProgramTypes;  // flag n for every program of type code n; never written
    int16_t Sex = 0;
    int16_t Level = 0;
    CBitVector ActFlags;
    int16_t Alignment = 0;
    int16_t Thac0 = 0;
    int16_t ArmourClass = 0;
    int16_t HitDiceCount = 0;
    int16_t HitDiceSize = 0;
    int16_t HitDiceBonus = 0;
    int16_t DamageDiceCount = 0;
    int16_t DamageDiceSize = 0;
    int16_t DamageDiceBonus = 0;
    int16_t NumberOfAttacks = 0;
    int32_t Gold = 0;
    int32_t Experience = 0;
    int32_t XFlags = 0;
    int32_t Resistant = 0;
    int32_t Immune = 0;
    int32_t Susceptible = 0;
    int32_t SpeaksAsRead = 0;  // Gralm language bits
    CBitVector Speaks;         // Kestrune language set, bit n is LanguageNames[n]
    int32_t SpeakingAsRead = 0;
    int32_t Speaking = 0;  // Kestrune language number 1 to 20
    int16_t Position = 0;
    int16_t DefaultPosition = 0;
    int16_t Height = 0;
    int16_t Weight = 0;
    int16_t Race = 0;
    int16_t Class = 3;  // what a simple mobile is
    int16_t HitRoll = 0;
    int16_t DamageRoll = 0;
    int16_t Strength = 13;
    int16_t Intelligence = 13;
    int16_t Wisdom = 13;
    int16_t Dexterity = 13;
    int16_t Constitution = 13;
    int16_t Charisma = 13;
    int16_t Luck = 13;
    int16_t SavingThrow1 = 0;
    int16_t SavingThrow2 = 0;
    int16_t SavingThrow3 = 0;
    int16_t SavingThrow4 = 0;
    int16_t SavingThrow5 = 0;
    bool Complex = false;  // kind letter "C"
    std::pmr::string Keywords;
    std::pmr::string ShortDescription;
    std::pmr::string LongDescription;
    std::pmr::string Description;
    std::pmr::vector<CProgramData> Programs;
};
struct CMobileData : ArenaRecord<CMobileDataFields> {
    using ArenaRecord::ArenaRecord;
};

// Item types whose values hold spell slots: 2, 10 and 26 carry three (values 1 to 3), 3 and 4
// one (value 3), 60 two (values 4 and 5).
inline bool IsSpellItemType(int32_t itemType) {
    return itemType == 2 || itemType == 3 || itemType == 4 || itemType == 10 || itemType == 26 ||
           itemType == 60;
}

// One object of an area.
struct CAreaObjDataFields {
    explicit CAreaObjDataFields(const ArenaAllocator& arena)
        : Keywords(arena),
          ShortDescription(arena),
          LongDescription(arena),
          ActionDescription(arena),
          SpellNames(arena),
          Affects(arena),
          ExtraDescriptions(arena),
          Programs(arena),
          AntiClassNames(arena) {}
    explicit CAreaObjDataFields(int32_t vnum, const ArenaAllocator& arena = {})
        : CAreaObjDataFields(arena) {
        Vnum = vnum;
    }

    int32_t Vnum = 0;
    int16_t TrailingWeightLineNumber = 0;  // third number of the weight line; 0 from Gralm 1.4
    int16_t ItemType = 0;
    CBitVector ProgramTypes;  // as for mobiles; never written
    CBitVector ExtraFlags;
    int32_t WearFlags = 0;
    int16_t Weight = 0;
    int32_t Cost = 0;
    int32_t Value0 = 0;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    int32_t Value3 = 0;
    int32_t Value4 = 0;
    int32_t Value5 = 0;
    int16_t Layers = 0;
    std::pmr::string Keywords;
    std::pmr::string ShortDescription;
    std::pmr::string LongDescription;
    std::pmr::string ActionDescription;
    std::pmr::string SpellNames;  // the spell line of spell item types; empty otherwise
    std::pmr::vector<CAreaAffectData> Affects;
    std::pmr::vector<CAreaExtraDescData> ExtraDescriptions;
    std::pmr::vector<CProgramData> Programs;
    std::pmr::vector<std::pmr::string> AntiClassNames;  // filled by the conversion
};
struct CAreaObjData : ArenaRecord<CAreaObjDataFields> {
    using ArenaRecord::ArenaRecord;
};

struct CRoomDataFields {
    explicit CRoomDataFields(const ArenaAllocator& arena)
        : Name(arena),
          Description(arena),
          Exits(arena),
          ExtraDescriptions(arena),
          Programs(arena),
          Resets(arena) {}
    explicit CRoomDataFields(int32_t vnum, const ArenaAllocator& arena = {})
        : CRoomDataFields(arena) {
        Vnum = vnum;
    }

    int32_t RoomFlags = 0;
    int32_t Vnum = 0;
    CBitVector ProgramTypes;  // as for mobiles; never written
    int16_t SectorType = 0;   // 0 to 13 expected; other values are kept as read
    int32_t TeleportVnum = 0;
    int16_t TeleportDelay = 0;
    int16_t Tunnel = 0;
    std::pmr::string Name;
    std::pmr::string Description;
    std::pmr::vector<CExitData> Exits;
    std::pmr::vector<CAreaExtraDescData> ExtraDescriptions;
    std::pmr::vector<CProgramData> Programs;
    std::pmr::vector<CResetData> Resets;  // empty after reading; the conversion moves resets here
};
struct CRoomData : ArenaRecord<CRoomDataFields> {
    using ArenaRecord::ArenaRecord;
};

struct CShopDataFields {
    explicit CShopDataFields(const ArenaAllocator& arena) : Comment(arena) {}

    int32_t KeeperVnum = 0;
    int16_t BuyType1 = 0;
    int16_t BuyType2 = 0;
    int16_t BuyType3 = 0;
    int16_t BuyType4 = 0;
    int16_t BuyType5 = 0;
    int16_t BuyProfit = 0;
    int16_t SellProfit = 0;
    int16_t OpenHour = 0;
    int16_t CloseHour = 0;
    std::pmr::string Comment;  // the rest of the shop's line as read
    uint32_t LineNumber = 0;   // the shop's line in the file read; never written
};
struct CShopData : ArenaRecord<CShopDataFields> {
    using ArenaRecord::ArenaRecord;
};

struct CRepairDataFields {
    explicit CRepairDataFields(const ArenaAllocator& arena) : Comment(arena) {}

    int32_t KeeperVnum = 0;
    int16_t FixType1 = 0;
    int16_t FixType2 = 0;
    int16_t FixType3 = 0;
    int16_t Profit = 0;
    int16_t ShopType = 0;
    int16_t OpenHour = 0;
    int16_t CloseHour = 0;
    std::pmr::string Comment;  // the rest of the repair shop's line as read
    uint32_t LineNumber = 0;   // the repair shop's line in the file read; never written
};
struct CRepairData : ArenaRecord<CRepairDataFields> {
    using ArenaRecord::ArenaRecord;
};

// One special function of a mobile.
struct CSpecialDataFields {
    explicit CSpecialDataFields(const ArenaAllocator& arena) : FunctionName(arena) {}
    CSpecialDataFields(int32_t mobileVnum, std::string_view functionName,
                       const ArenaAllocator& arena = {})
        : MobileVnum(mobileVnum), FunctionName(functionName, arena) {}

    int32_t MobileVnum = 0;
    std::pmr::string FunctionName;
    uint32_t LineNumber = 0;  // the special's line in the file read; never written
};
struct CSpecialData : ArenaRecord<CSpecialDataFields> {
    using ArenaRecord::ArenaRecord;
};

class TextReader;

// An area and everything it holds, in an arena of its own. Releasing an area (deleting it) drops
// the arena whole, without visiting its records: nothing in them owns memory elsewhere.
class CAreaDataV2 {
  public:
    CAreaDataV2(std::string_view name, int32_t version);
    // Its lists hold memory of its arena, so an area stays where it was made: it travels by
    // std::unique_ptr.
    CAreaDataV2(const CAreaDataV2&) = delete;
    CAreaDataV2& operator=(const CAreaDataV2&) = delete;

    // Releases an area made with new at once: its arena goes, and with it every record, string
    // and list, none of them destroyed one by one. (An area on the stack is destroyed member by
    // member, its arena last.)
    void operator delete(CAreaDataV2* area, std::destroying_delete_t);
    // The place of the area itself comes from the ordinary heap, and the delete above gives it
    // back there.
    void* operator new(std::size_t bytes);

    // The arena of the area's records, for a reader that fills them.
    ArenaAllocator get_allocator() const { return ArenaAllocator(m_arena.get()); }

    // Reads every "#" section up to "#$". False when reading failed; the failure is logged.
    // With skipUnknownSections a section of one line that the reader does not know is passed
    // over with a warning, and a "HELPS" section is kept in Helps.
    bool Load(TextReader& file, uint32_t& lineCount, bool skipUnknownSections = false);
    // Reads the "ROOMS" section up to its "#0" line.
    void LoadRooms(TextReader& file, uint32_t& lineCount);

  private:
    // First: made before the fields below, which take their memory from it, and dropped after.
    std::unique_ptr<Arena> m_arena = std::make_unique<Arena>();

  public:
    int32_t Version = 0;  // the "#VERSION" number; 0 when the line is missing
    int32_t Flags = 0;
    int16_t ResetFrequency = 0;  // written only when not 0
    int32_t FirstRoomVnum = 0;
    int32_t HighestRoomVnum = 0;
    int32_t FirstObjectVnum = 0;
    int32_t HighestObjectVnum = 0;
    int32_t FirstMobileVnum = 0;
    int32_t HighestMobileVnum = 0;
    int32_t Range1Low = 0;
    int32_t Range1High = 65;
    int32_t Range2Low = 0;
    int32_t Range2High = 65;
    int32_t Economy1 = 0;
    int32_t Economy2 = 0;
    std::pmr::string Name{get_allocator()};  // also names the output file
    std::pmr::string Author{"unknown", get_allocator()};
    std::pmr::string ResetMessage{get_allocator()};  // written only when not empty
    std::pmr::string Climate{get_allocator()};       // kept as read, never written
    // The rest of each "NEIGHBOR" line (the weather neighbours that go with the climate), kept
    // as read and never written: the Kestrune V2 area file has no weather sections.
    std::pmr::vector<std::pmr::string> Neighbors{get_allocator()};
    // The area's own help entries, their "HELPS" lines and closing entries as read and a final
    // "#$", for a help file of their own; empty when the area has none (or an empty section).
    std::pmr::string Helps{get_allocator()};
    std::pmr::list<CShopData> Shops{get_allocator()};
    std::pmr::list<CRepairData> Repairs{get_allocator()};
    std::pmr::list<CSpecialData> Specials{get_allocator()};
    std::pmr::list<CRoomData> Rooms{get_allocator()};
    // Only between reading and conversion. A deque, not a list: a reset is 28 bytes, and a
    // node of its own would more than double that for the millions a large area holds. As the
    // conversion empties it, its blocks go back to the arena, and the rooms' lists of resets are
    // made in them.
    std::pmr::deque<CResetData> Resets{get_allocator()};
    std::pmr::list<CAreaObjData> Objects{get_allocator()};
    std::pmr::list<CMobileData> Mobiles{get_allocator()};
};
