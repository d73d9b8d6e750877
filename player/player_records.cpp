#include "player/player_records.h"

const char* const AffectNames[kAffectNameCount] = {
    "blind",   "invisible",   "detect_evil",    "detect_invis", "detect_magic", "detect_hidden",
    "hold",    "sanctuary",   "faerie_fire",    "infrared",     "curse",        "_flaming",
    "poison",  "protect",     "_paralysis",     "sneak",        "hide",         "sleep",
    "charm",   "flying",      "pass_door",      "floating",     "truesight",    "detect_traps",
    "scrying", "fireshield",  "shockshield",    "r1",           "iceshield",    "possess",
    "berserk", "aqua_breath", "recurringspell", "contagious",
};

const char* GetAffectName(int32_t bit) {
    // Compared unsigned, so every negative number falls outside the table.
    if (static_cast<uint32_t>(bit) < static_cast<uint32_t>(kAffectNameCount))
        return AffectNames[bit];
    return "none";
}

CTimeValue CTimeValue::FromSeconds(int64_t seconds) {
    CTimeValue value{Raw{}};
    std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The zone is the one the program read at its start, as mktime finds it on the way back;
    // localtime_r, unlike tzset, does not look the environment up again.
    if (!::localtime_r(&instant, &local)) {
        // A count that local time cannot show becomes the "not set" time.
        if (seconds == 0) return value;
        return FromSeconds(0);
    }
    value.Year = static_cast<uint16_t>(local.tm_year + 1900);
    value.Month = static_cast<uint16_t>(local.tm_mon + 1);
    value.DayOfWeek = static_cast<uint16_t>(local.tm_wday + 1);
    value.Day = static_cast<uint16_t>(local.tm_mday);
    value.Hour = static_cast<uint16_t>(local.tm_hour);
    value.Minute = static_cast<uint16_t>(local.tm_min);
    value.Second = static_cast<uint16_t>(local.tm_sec);
    value.Milliseconds = 0;
    return value;
}

int64_t CTimeValue::ToSeconds() const {
    std::tm local{};
    local.tm_year = static_cast<int>(Year) - 1900;
    local.tm_mon = static_cast<int>(Month) - 1;
    local.tm_mday = Day;
    local.tm_hour = Hour;
    local.tm_min = Minute;
    local.tm_sec = Second;
    local.tm_isdst = -1;  // daylight saving time as the date itself has it
    return static_cast<int64_t>(std::mktime(&local));
}
