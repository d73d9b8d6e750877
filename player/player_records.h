#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arena.h"
#include "core/arena_record.h"
#include "core/bit_vector.h"
#include "core/shared_records.h"

// A player file's records are held in an arena of the file's own, made by the character read
// (CCharacterV1) and shared by the character it is converted into (CCharacterV2), so that the
// conversion moves the strings and lists it carries instead of copying them. The strings and
// lists are std::pmr ones; each record that holds some takes the arena as its allocator and has
// the constructors a std::pmr list asks of it, as an area's records do. A record made on its
// own, as tests do, uses the ordinary heap.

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
struct CPlayerSkillFields {
    explicit CPlayerSkillFields(const ArenaAllocator& arena) : Name(arena) {}
    CPlayerSkillFields(std::string_view name, int32_t value, const ArenaAllocator& arena = {})
        : Name(name, arena), Value(value) {}

    std::pmr::string Name;
    int32_t Value = 0;

    bool operator==(const CPlayerSkillFields&) const = default;
};
struct CPlayerSkill : ArenaRecord<CPlayerSkillFields> {
    using ArenaRecord::ArenaRecord;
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
struct CObjDataFields {
    explicit CObjDataFields(const ArenaAllocator& arena)
        : AffectList(arena),
          SpellList(arena),
          ExtraDescrList(arena),
          AntiClassList(arena),
          Name(arena),
          ShortDescr(arena),
          Description(arena),
          ActionDesc(arena) {}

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
    std::pmr::vector<CAffectData> AffectList;
    std::pmr::vector<CPlayerSkill> SpellList;
    std::pmr::vector<CExtraDescData> ExtraDescrList;
    std::pmr::vector<std::pmr::string> AntiClassList;
    std::pmr::string Name;
    std::pmr::string ShortDescr;
    std::pmr::string Description;
    std::pmr::string ActionDesc;  // no old key sets it

    bool operator==(const CObjDataFields&) const = default;
};
struct CObjData : ArenaRecord<CObjDataFields> {
    using ArenaRecord::ArenaRecord;

    // Reads one object after its "#OBJECT" line, up to and including its "End" line. False
    // when the object held a key this reader does not know: the object is then worthless.
    bool Read(TextReader& file);
    void Write(OutputFile& file) const;
};

// The fields only player characters have and that the old and the new model share. The
// conversion carries them whole, so a field added here reaches the new file without a line of
// the conversion being written for it.
struct CPlayerDataCommon {
    explicit CPlayerDataCommon(const ArenaAllocator& arena = {})
        : Password(arena),
          Bamfin(arena),
          Bamfout(arena),
          Title(arena),
          AuthedBy(arena),
          Bestowments(arena),
          Bio(arena),
          Clan(arena),
          Council(arena),
          Deity(arena),
          HelledBy(arena),
          Homepage(arena),
          Prompt(arena),
          Rank(arena) {}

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
    std::pmr::string Password;  // the game's hash, carried as it is and never shown
    std::pmr::string Bamfin;
    std::pmr::string Bamfout;
    std::pmr::string Title;
    std::pmr::string AuthedBy;
    std::pmr::string Bestowments;
    std::pmr::string Bio;
    std::pmr::string Clan;
    std::pmr::string Council;
    std::pmr::string Deity;
    std::pmr::string HelledBy;
    std::pmr::string Homepage;
    std::pmr::string Prompt;
    std::pmr::string Rank;

    bool operator==(const CPlayerDataCommon&) const = default;
};

// The fields only player characters have, as read from an old file: all of them shared.
struct CPlayerDataV1 : CPlayerDataCommon {
    using CPlayerDataCommon::CPlayerDataCommon;

    bool operator==(const CPlayerDataV1&) const = default;
};

// The fields only player characters have, in the new model; those the old files lack stay at
// their initial values.
struct CPlayerDataV2 : CPlayerDataCommon {
    explicit CPlayerDataV2(const ArenaAllocator& arena = {})
        : CPlayerDataCommon(arena), FPrompt(arena), ICEListen(arena) {}

    int32_t IMC = 0;
    int32_t IMCAllow = 0;
    int32_t IMCDeny = 0;
    std::pmr::string FPrompt;
    std::pmr::string ICEListen;

    bool operator==(const CPlayerDataV2&) const = default;
};

// The character fields that the old and the new model share, carried whole by the conversion
// (the lists moved; the affects' bits and the objects' flags are converted where they land).
// What the conversion changes on the way (class and race, flag words, position, language)
// stays apart in each record.
struct CCharacterCommon {
    explicit CCharacterCommon(const ArenaAllocator& arena = {})
        : AffectList(arena),
          SkillList(arena),
          SpellList(arena),
          TongueList(arena),
          WeaponList(arena),
          ObjectList(arena),
          Description(arena),
          Name(arena),
          ShortDescr(arena),
          LongDescr(arena),
          Site(arena) {}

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
    std::pmr::vector<CAffectData> AffectList;
    std::pmr::vector<CPlayerSkill> SkillList;
    std::pmr::vector<CPlayerSkill> SpellList;
    std::pmr::vector<CPlayerSkill> TongueList;
    std::pmr::vector<CPlayerSkill> WeaponList;
    std::pmr::vector<CObjData> ObjectList;
    std::pmr::string Description;
    std::pmr::string Name;
    std::pmr::string ShortDescr;
    std::pmr::string LongDescr;
    std::pmr::string Site;

    bool operator==(const CCharacterCommon&) const = default;
};

// The arena a player file's records are held in. First among a character's bases, so that it is
// made before the fields that take their memory from it and dropped after them. It is no part
// of the character's value: two characters in different arenas may be equal.
struct PlayerFileArena {
    PlayerFileArena() : arena(std::make_shared<Arena>()) {}
    explicit PlayerFileArena(std::shared_ptr<Arena> shared) : arena(std::move(shared)) {}
    ArenaAllocator Allocator() const { return ArenaAllocator(arena.get()); }
    bool operator==(const PlayerFileArena&) const { return true; }

    std::shared_ptr<Arena> arena;
};

// A character as read from an old player file, in an arena of its own.
struct CCharacterV1 : PlayerFileArena, CCharacterCommon {
    CCharacterV1() : CCharacterCommon(Allocator()), PlayerData(Allocator()) {}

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

    // Reads the character from the current position up to and including its "#End" line; a file
    // that ends before that line raises.
    bool Read(TextReader& file);
};

// A character in the new model, made by the conversion and put out by the writer. Its Name is
// also the output file's base name. Made in the arena of the character it is converted from, or
// in one of its own.
struct CCharacterV2 : PlayerFileArena, CCharacterCommon {
    CCharacterV2() : CCharacterV2(std::make_shared<Arena>()) {}
    explicit CCharacterV2(std::shared_ptr<Arena> arena)
        : PlayerFileArena(std::move(arena)),
          CCharacterCommon(Allocator()),
          PlayerData(Allocator()),
          Class(Allocator()),
          Race(Allocator()) {}

    CPlayerDataV2 PlayerData;
    std::pmr::string Class;  // class name, empty when the old index named none
    std::pmr::string Race;   // race name, likewise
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
