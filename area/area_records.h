#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "core/bit_vector.h"
#include "core/shared_records.h"

// The area as read from a Gralm 1.4 file and as written to a Kestrune V2 one. Every record owns
// its strings, its lists and the sub-records in them; lists keep file order. Numbers start at 0,
// strings empty, flag sets clear and lists empty unless a default is given here.

// One program of a mobile, an object or a room.
struct CProgramData {
    int32_t TypeCode = 0;   // see ProgramTypeCode
    std::string Arguments;  // the text after the type name on the ">" line
    std::string Body;       // the lines that follow, up to the "~"
    std::string TypeName;   // the type word exactly as read; this is what gets written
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
struct CExitData {
    int32_t DestinationVnum = 0;
    int32_t RoomVnum = 0;  // the room the exit belongs to; never written
    int32_t ExitFlags = 0;
    int32_t KeyVnum = 0;
    int16_t Direction = 0;  // 0 to 10
    int16_t Distance = 0;
    std::string Keyword;
    std::string Description;
    uint32_t LineNumber = 0;  // the line of its "D" in the file read; never written
};

struct CMobileData {
    explicit CMobileData(int32_t vnum = 0) : Vnum(vnum) {}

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
    std::string Keywords;
    std::string ShortDescription;
    std::string LongDescription;
    std::string Description;
    std::vector<CProgramData> Programs;
};

// Item types whose values hold spell slots: 2, 10 and 26 carry three (values 1 to 3), 3 and 4
// one (value 3), 60 two (values 4 and 5).
inline bool IsSpellItemType(int32_t itemType) {
    return itemType == 2 || itemType == 3 || itemType == 4 || itemType == 10 || itemType == 26 ||
           itemType == 60;
}

// One object of an area.
struct CAreaObjData {
    explicit CAreaObjData(int32_t vnum = 0) : Vnum(vnum) {}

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
    std::string Keywords;
    std::string ShortDescription;
    std::string LongDescription;
    std::string ActionDescription;
    std::string SpellNames;  // the spell line of spell item types; empty otherwise
    std::vector<CAffectData> Affects;
    std::vector<CExtraDescData> ExtraDescriptions;
    std::vector<CProgramData> Programs;
    std::vector<std::string> AntiClassNames;  // filled by the conversion
};

struct CRoomData {
    explicit CRoomData(int32_t vnum = 0) : Vnum(vnum) {}

    int32_t RoomFlags = 0;
    int32_t Vnum = 0;
    CBitVector ProgramTypes;  // as for mobiles; never written
    int16_t SectorType = 0;   // 0 to 13 expected; other values are kept as read
    int32_t TeleportVnum = 0;
    int16_t TeleportDelay = 0;
    int16_t Tunnel = 0;
    std::string Name;
    std::string Description;
    std::vector<CExitData> Exits;
    std::vector<CExtraDescData> ExtraDescriptions;
    std::vector<CProgramData> Programs;
    std::vector<CResetData> Resets;  // empty after reading; the conversion moves resets here
};

struct CShopData {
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
    std::string Comment;      // the rest of the shop's line as read
    uint32_t LineNumber = 0;  // the shop's line in the file read; never written
};

struct CRepairData {
    int32_t KeeperVnum = 0;
    int16_t FixType1 = 0;
    int16_t FixType2 = 0;
    int16_t FixType3 = 0;
    int16_t Profit = 0;
    int16_t ShopType = 0;
    int16_t OpenHour = 0;
    int16_t CloseHour = 0;
    std::string Comment;      // the rest of the repair shop's line as read
    uint32_t LineNumber = 0;  // the repair shop's line in the file read; never written
};

// One special function of a mobile.
struct CSpecialData {
    CSpecialData() = default;
    CSpecialData(int32_t mobileVnum, std::string functionName)
        : MobileVnum(mobileVnum), FunctionName(std::move(functionName)) {}

    int32_t MobileVnum = 0;
    std::string FunctionName;
    uint32_t LineNumber = 0;  // the special's line in the file read; never written
};

class TextReader;

class CAreaDataV2 {
  public:
    CAreaDataV2(std::string name, int32_t version) : Version(version), Name(std::move(name)) {}

    // Reads every "#" section up to "#$". False when reading failed; the failure is logged.
    bool Load(TextReader& file, uint32_t& lineCount);
    // Reads the "ROOMS" section up to its "#0" line.
    void LoadRooms(TextReader& file, uint32_t& lineCount);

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
    std::string Name;  // also names the output file
    std::string Author = "unknown";
    std::string ResetMessage;  // written only when not empty
    std::string Climate;       // kept as read, never written
    std::list<CShopData> Shops;
    std::list<CRepairData> Repairs;
    std::list<CSpecialData> Specials;
    std::list<CRoomData> Rooms;
    // Only between reading and conversion. A deque, not a list: a reset is 28 bytes, and a
    // node of its own would more than double that for the millions a large area holds.
    std::deque<CResetData> Resets;
    std::list<CAreaObjData> Objects;
    std::list<CMobileData> Mobiles;
};
