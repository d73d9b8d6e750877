/*
 * Checks the lookup of affect names by bit number, the conversion between seconds and calendar
 * fields, and the initial values of new records. The calendar results depend on the process's time
 * zone, which is UTC unless a ScopedTimeZone replaces it for a while.
 */
#include "player/player_records.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/player/player_test_support.h"

TEST(AffectName, NamesEveryBitAndNoneOutsideTheTable) {
    // The table runs from 0 to 33; 34 and negative numbers give "none" instead of reading past its
    // ends.
    const struct {
        int32_t bit;
        const char* name;
    } cases[] = {
        {0, "blind"},        {11, "_flaming"},       {14, "_paralysis"},  {27, "r1"},
        {31, "aqua_breath"}, {32, "recurringspell"}, {33, "contagious"},  {34, "none"},
        {-1, "none"},        {INT32_MIN, "none"},    {INT32_MAX, "none"},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetAffectName(c.bit), c.name) << c.bit;
}

TEST(TimeValue, NewValueAndSecondZeroAreNotSet) {
    // Second 0 doubles as "not set", so it can't be kept as a moment of its own.
    EXPECT_FALSE(CTimeValue().IsSet());
    EXPECT_FALSE(CTimeValue::FromSeconds(0).IsSet());
    EXPECT_EQ(CTimeValue(), CTimeValue::FromSeconds(0));
}

TEST(TimeValue, HoldsLocalCalendarFields) {
    // 2023-11-14 22:13:20 UTC was a Tuesday.
    CTimeValue value = CTimeValue::FromSeconds(1700000000);
    EXPECT_EQ(value.Year, 2023);
    EXPECT_EQ(value.Month, 11);
    EXPECT_EQ(value.Day, 14);
    // Tuesday is 3 because the days count from Sunday as 1.
    EXPECT_EQ(value.DayOfWeek, 3);
    EXPECT_EQ(value.Hour, 22);
    EXPECT_EQ(value.Minute, 13);
    EXPECT_EQ(value.Second, 20);
    EXPECT_EQ(value.Milliseconds, 0);

    ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(CTimeValue::FromSeconds(1700000000).Hour, 23);
}

TEST(TimeValue, TurnsBackIntoTheSameSecond) {
    // Includes the leap day of 2000 (951782400), the largest signed 32-bit second and a day before
    // 1970.
    const int64_t seconds[] = {1, 86399, 951782400, 1700000000, 2147483647, -86400};
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York"}) {
        ScopedTimeZone scoped(zone);
        // In Berlin second 0 is 01:00 local time, yet it must still give the unset value.
        EXPECT_FALSE(CTimeValue::FromSeconds(0).IsSet()) << zone;
        for (int64_t s : seconds)
            EXPECT_EQ(CTimeValue::FromSeconds(s).ToSeconds(), s) << zone << " " << s;
        // Either side of the spring change of 2023 in Berlin (26 March, 01:00 UTC).
        EXPECT_EQ(CTimeValue::FromSeconds(1679792399).ToSeconds(), 1679792399) << zone;
        // One second later the local clock jumps from 01:59:59 to 03:00:00.
        EXPECT_EQ(CTimeValue::FromSeconds(1679792400).ToSeconds(), 1679792400) << zone;
    }
}

TEST(PlayerRecords, NewRecordsHoldTheirInitialValues) {
    CCharacterV1 ch;
    EXPECT_EQ(ch.Level, 0);
    EXPECT_TRUE(ch.Name.empty());
    EXPECT_EQ(ch.PkTimer.Type, 0);
    EXPECT_FALSE(ch.PlayerData.Restore_time.IsSet());
    EXPECT_EQ(ch.PlayerData.Killed[24].Vnum, 0);

    CObjData obj;
    EXPECT_EQ(obj.Count, 0);
    EXPECT_EQ(obj.ExtraFlagSet, CBitVector());
    EXPECT_TRUE(obj.ActionDesc.empty());
}
