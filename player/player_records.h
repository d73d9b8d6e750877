#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/bit_vector.h"
#include "core/shared_records.h"

class TextReader;
class OutputFile;

// A 32-bit flag word of the old formats: carried whole, written back as a signed number.
using FlagWord = int32_t;

// A point in time held as a local calendar date, the way the game keeps restore and hell times.
// Made from a count of seconds since 1970 through local time and turned back through local time,
// so a value survives a round trip in the time zone the converter runs in.
struct CTimeValue {
    uint16_t Year = 0;
    uint16_t Month = 0;      // 1..12
    uint16_t DayOfWeek = 0;  // 1..7, Sunday is 1
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    uint16_t Milliseconds = 0;  // always 0

    // Second 0 is the "not set" time of a new record.
    CTimeValue() : CTimeValue(FromSeconds(0)) {}

    static CTimeValue FromSeconds(int64_t seconds);
    // The calendar fields read as local time; the day of the week is not used.
    int64_t ToSeconds() const;
    bool IsSet() const { return ToSeconds() != 0; }

    bool operator==(const CTimeValue&) const = default;

  private:
    struct Raw {};
    explicit CTimeValue(Raw) {}
};

// One "Skill", "Spell", "Weapon" or "Tongue" line.
struct CPlayerSkill {
    std::string Name;
    int32_t Value = 0;

    bool operator==(const CPlayerSkill&) const = default;
};

struct CKilledEntry {
    int32_t Vnum = 0;  // 0: the entry is free
    int8_t Count = 0;

    bool operator==(const CKilledEntry&) const = default;
};
inline constexpr int kMaxKilled = 25;

struct CPkTimer {
    int16_t Type = 0;  // 5 when a "PTimer" line was read
    int16_t Count = 0;

    bool operator==(const CPkTimer&) const = default;
};
inline constexpr int16_t kPkTimerSet = 5;

// One carried object, the same record before and after conversion. Objects are kept flat in
// file order; Nest says how deep each one lies and is never interpreted here.
struct CObjData {
    int32_t Room = 0;
    int32_t Vnum = 0;
    int32_t Nest = 0;
    int16_t ItemType = 0;
    FlagWord ExtraFlags = 0;  // as read
    CBitVector ExtraFlagSet;  // as written, filled by the conversion
    FlagWord WearFlags = 0;
    int16_t WearLoc = 0;
    int16_t Weight = 0;
    int32_t Cost = 0;
    int16_t Level = 0;
    int16_t Timer = 0;
    int32_t Values[6] = {};
    int16_t Count = 0;
    std::vector<CAffectData> AffectList;
    std::vector<CPlayerSkill> SpellList;
    std::vector<CExtraDescData> ExtraDescrList;
    std::vector<std::string> AntiClassList;
    std::string Name;
    std::string ShortDescr;
    std::string Description;
    std::string ActionDesc;  // no old key sets it

    bool operator==(const CObjData&) const = default;

    // Reads one object after its "#OBJECT" line, up to and including its "End" line. False
    // when the object held a key this reader does not know: the object is then worthless.
    bool Read(TextReader& file);
    void Write(OutputFile& file) const;
};

// The fields only player characters have and that the old and the new model share. The
// conversion carries them whole, so a field added here reaches the new file without a line of
// the conversion being written for it.
struct CPlayerDataCommon {
    FlagWord Flags = 0;
    int32_t PKills = 0;
    int32_t PDeaths = 0;
    int32_t MKills = 0;
    int32_t MDeaths = 0;
    int32_t IllegalPK = 0;
    int32_t Outcast_time = 0;
    int32_t RoomRange[2] = {};
    int32_t MobRange[2] = {};
    int32_t ObjRange[2] = {};
    int16_t WizInvis = 0;
    int16_t Minsnoop = 0;
    int16_t Condition[4] = {};
    CKilledEntry Killed[kMaxKilled];
    int16_t Glory = 0;
    int32_t MGlory = 0;
    int16_t Favor = 0;
    int16_t Pagerlen = 0;
    CTimeValue Restore_time;
    CTimeValue Helled;
    std::string Password;  // the game's hash, carried as it is and never shown
    std::string Bamfin;
    std::string Bamfout;
    std::string Title;
    std::string AuthedBy;
    std::string Bestowments;
    std::string Bio;
    std::string Clan;
    std::string Council;
    std::string Deity;
    std::string HelledBy;
    std::string Homepage;
    std::string Prompt;
    std::string Rank;

    bool operator==(const CPlayerDataCommon&) const = default;
};

// The fields only player characters have, as read from an old file: all of them shared.
struct CPlayerDataV1 : CPlayerDataCommon {
    bool operator==(const CPlayerDataV1&) const = default;
};

// The fields only player characters have, in the new model; those the old files lack stay at
// their initial values.
struct CPlayerDataV2 : CPlayerDataCommon {
    int32_t IMC = 0;
    int32_t IMCAllow = 0;
    int32_t IMCDeny = 0;
    std::string FPrompt;
    std::string ICEListen;

    bool operator==(const CPlayerDataV2&) const = default;
};

// The character fields that the old and the new model share, carried whole by the conversion
// (the lists moved; the affects' bits and the objects' flags are converted where they land).
// What the conversion changes on the way (class and race, flag words, position, language)
// stays apart in each record.
struct CCharacterCommon {
    int16_t Sex = 0;
    int16_t Level = 0;
    int16_t Trust = 0;
    int32_t Played = 0;
    int16_t HpManaMove[6] = {};
    int32_t Gold = 0;
    int32_t Exp = 0;
    int16_t Practice = 0;
    int16_t Alignment = 0;
    int16_t Hitroll = 0;
    int16_t Damroll = 0;
    int16_t Armor = 0;
    int16_t Wimpy = 0;
    FlagWord Resistant = 0;
    FlagWord Immune = 0;
    FlagWord Susceptible = 0;
    int32_t Room = 0;
    int16_t SavingThrows[5] = {};
    FlagWord Deaf = 0;
    int16_t AttrPerm[7] = {};
    int16_t AttrMod[7] = {};
    int16_t Mentalstate = 0;
    CPkTimer PkTimer;
    std::vector<CAffectData> AffectList;
    std::vector<CPlayerSkill> SkillList;
    std::vector<CPlayerSkill> SpellList;
    std::vector<CPlayerSkill> TongueList;
    std::vector<CPlayerSkill> WeaponList;
    std::vector<CObjData> ObjectList;
    std::string Description;
    std::string Name;
    std::string ShortDescr;
    std::string LongDescr;
    std::string Site;

    bool operator==(const CCharacterCommon&) const = default;
};

// A character as read from an old player file.
struct CCharacterV1 : CCharacterCommon {
    CPlayerDataV1 PlayerData;
    int16_t Class = 0;  // index into the class list
    int16_t Race = 0;   // index into the race list
    FlagWord Act = 0;
    FlagWord AffectedBy = 0;
    int16_t Position = 0;
    int32_t Languages[2] = {};  // the second is the language being spoken
    int32_t Vnum = 0;           // not carried into the new model
    int16_t Mobinvis = 0;       // likewise

    bool operator==(const CCharacterV1&) const = default;

    // Reads the character from the current position up to "#End" or the end of the file.
    bool Read(TextReader& file);
};

// A character in the new model, made by the conversion and put out by the writer. Its Name is
// also the output file's base name.
struct CCharacterV2 : CCharacterCommon {
    CPlayerDataV2 PlayerData;
    std::string Class;  // class name, empty when the old index named none
    std::string Race;   // race name, likewise
    CBitVector Act;
    CBitVector AffectedBy;
    CBitVector NoAffectedBy;
    int16_t Position = 0;
    FlagWord NoResistant = 0;
    FlagWord NoImmune = 0;
    FlagWord NoSusceptible = 0;
    int16_t Height = 0;
    int16_t Weight = 0;
    int16_t Style = 0;
    int32_t Speaking = 0;  // index into LanguageNames

    bool operator==(const CCharacterV2&) const = default;

    // Writes the character section, every carried object and the closing line.
    void Write(OutputFile& file) const;
};

// Levels from this one up are immortals: they get the builder lines and lose their tongues.
inline constexpr int kImmortalLevel = 51;

inline constexpr int kAffectNameCount = 34;
extern const char* const AffectNames[kAffectNameCount];

// The name of an affect bit number; "none" for any number outside the table, -1 included.
const char* GetAffectName(int32_t bit);
