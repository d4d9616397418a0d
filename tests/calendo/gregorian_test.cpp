/*
 * Holds calendo's Gregorian calendar functions to std::chrono as the independent reference. Three
 * tests walk long ranges one day at a time and compare weekdays, days of the year, day counts and
 * date steps, so a slip at a month, leap year or century boundary shows at the exact date. The
 * others pin century keys, leap years and known dates, then the messages and exit statuses of
 * refused dates. Years and months pass between three conventions: chrono's own types, plain ints
 * with months from 1, and std::tm with years from 1900 and months from 0.
 */
#include "calendo/gregorian.h"
#include "record.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono;
using calendotest::expectfatal;
using calendotest::record;

// The limits are printed in dozenal: 0E98 is 11*144 + 9*12 + 8 = 1700, and 168E is 1728 + 6*144 +
// 8*12 + 11 = 2699. The text must match to the byte, its inner line break included.
const std::string yearmessage =
    "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be calculated\n";

// ASSERT rather than EXPECT ends the test at the first wrong day, which would otherwise be
// followed by many thousands more failures.
TEST(Gregorian, EveryDayAgreesWithChrono) {
    const sys_days first{year{1700} / January / 1};
    const sys_days last{year{2699} / December / 31};
    int checked = 0;
    for (sys_days d = first; d <= last; d += days{1}) {
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int md = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // c_encoding counts from Sunday as 0, the same numbering as tm_wday.
        const int wday = static_cast<int>(weekday{d}.c_encoding());
        // Counted from 0 on 1 January, as tm_yday is, so 31 December gives 364 or, in a leap year,
        // 365.
        const int yday = static_cast<int>((d - sys_days{ymd.year() / January / 1}).count());

        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = md;
        ASSERT_EQ(calendo::dayofweek(y, m, md), wday) << y << "-" << m << "-" << md;
        ASSERT_EQ(calendo::ydays_from_date(t), yday) << y << "-" << m << "-" << md;
        // Only the year is filled in, so the month and day compared below can come from nothing
        // but the day of the year.
        std::tm back{};
        back.tm_year = y - 1900;
        calendo::date_from_ydays(yday, back);
        ASSERT_EQ(back.tm_mon, m - 1) << y << " day " << yday;
        ASSERT_EQ(back.tm_mday, md) << y << " day " << yday;
        ++checked;
    }
    // From 1700 to 2699 there are 250 multiples of 4; of the ten century years only 2000 and 2400
    // stay leap years, which takes off 8. The count also proves that the loop ran over the whole
    // range.
    EXPECT_EQ(checked, 365242); // 1000 years of 365 days and 242 leap days
}

TEST(Gregorian, DayCountsAgreeWithChrono) {
    // Far beyond the supported years, the year 0 and before it included.
    for (sys_days d = sys_days{year{-401} / January / 1}; d <= sys_days{year{3000} / December / 31};
         d += days{1}) {
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int md = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // Negative before 1970, so the way back has to round down rather than towards zero.
        const int n = static_cast<int>(d.time_since_epoch().count());
        ASSERT_EQ(calendo::days_from_civil(y, m, md), n) << y << "-" << m << "-" << md;
        const calendo::civil c = calendo::civil_from_days(n);
        ASSERT_EQ(c.year, y) << n;
        ASSERT_EQ(c.month, m) << n;
        ASSERT_EQ(c.day, md) << n;
        // daysinmonth takes the month from 0, unlike days_from_civil, hence the m - 1.
        ASSERT_EQ(calendo::daysinmonth(y, m - 1),
                  static_cast<int>(static_cast<unsigned>(
                      year_month_day_last{ymd.year(), month_day_last{ymd.month()}}.day())))
            << y << "-" << m;
    }
    // A day of 0 or past the month's end counts on from its first day.
    EXPECT_EQ(calendo::days_from_civil(2013, 3, 0), calendo::days_from_civil(2013, 2, 28));
    EXPECT_EQ(calendo::days_from_civil(2016, 3, 0), calendo::days_from_civil(2016, 2, 29));
    // January to April 2013 take 31 + 28 + 31 + 30 = 120 days, which leaves 23 for May.
    EXPECT_EQ(calendo::days_from_civil(2013, 1, 143), calendo::days_from_civil(2013, 5, 23));
    // Checked while compiling, so both functions must stay constexpr.
    static_assert(calendo::days_from_civil(1970, 1, 1) == 0);
    static_assert(calendo::civil_from_days(-1).year == 1969);
}

// The steps of date arithmetic against chrono: days, and months with the day
// cut to the month's last.
TEST(Gregorian, StepsAgreeWithChrono) {
    // 1461 days are four years with one leap day, and 146097 are 400 Gregorian years. Taken from 1
    // January 1700 the last count lands in 1300, so adddays itself must not refuse years outside
    // the supported range.
    const int counts[] = {1, -1, 7, -7, 30, -31, 365, -366, 1461, -146097};
    // Counts of 11, 12 and 13 sit around a whole year, where the carry into the year is easily off
    // by one. -1199 is 100 years back and one month on: January 1700 becomes February 1600.
    const int monthcounts[] = {1, -1, 2, -2, 11, 12, -12, 13, 48, -1199};
    for (sys_days d = sys_days{year{1700} / January / 1}; d <= sys_days{year{2699} / December / 31};
         d += days{1}) {
        const year_month_day ymd{d};
        const std::tm t = record(static_cast<int>(ymd.year()),
                                 static_cast<int>(static_cast<unsigned>(ymd.month())),
                                 static_cast<int>(static_cast<unsigned>(ymd.day())));
        for (int n : counts) {
            std::tm moved = t;
            calendo::adddays(moved, n);
            const year_month_day want{d + days{n}};
            ASSERT_EQ(moved.tm_year + 1900, static_cast<int>(want.year()))
                << d.time_since_epoch().count() << " " << n;
            ASSERT_EQ(moved.tm_mon + 1, static_cast<int>(static_cast<unsigned>(want.month())));
            ASSERT_EQ(moved.tm_mday, static_cast<int>(static_cast<unsigned>(want.day())));
        }
        // Every day of the month's last week, and the first: where cutting matters.
        if (ymd.day() > day{3} && ymd.day() < day{24}) continue;
        // Days 4 to 23 exist in every month and are never cut, so they are skipped to save time.
        for (int n : monthcounts) {
            std::tm moved = t;
            calendo::addmonths(moved, n);
            // chrono keeps the day number even where the month lacks it: 31 January 2013 plus one
            // month is 31 February, not ok(), and becomes 28 February below.
            year_month_day want = ymd + months{n};
            if (!want.ok()) want = want.year() / want.month() / last;
            ASSERT_EQ(moved.tm_year + 1900, static_cast<int>(want.year()))
                << d.time_since_epoch().count() << " " << n;
            ASSERT_EQ(moved.tm_mon + 1, static_cast<int>(static_cast<unsigned>(want.month())))
                << d.time_since_epoch().count() << " " << n;
            ASSERT_EQ(moved.tm_mday, static_cast<int>(static_cast<unsigned>(want.day())))
                << d.time_since_epoch().count() << " " << n;
        }
    }
}

// The weekday key of each century, as the weekday of its first 1 January
// gives it: the key, the year's own January key and the day add up to it.
TEST(Gregorian, CenturyKeys) {
    for (int cent = 10; cent <= 40; ++cent) {
        const int wday =
            static_cast<int>(weekday{sys_days{year{cent * 100} / January / 1}}.c_encoding());
        // In a leap year January's key is one lower, 6 instead of 0 modulo 7. For 2000 that gives
        // 6 + 6 + 1 = 13, and 13 % 7 is 6, a Saturday; for 1900 it gives 0 + 0 + 1, a Monday.
        const int jankey = calendo::leapyear(cent, 0) ? 6 : 0;
        EXPECT_EQ((calendo::centurykey(cent) + jankey + 1) % 7, wday) << cent;
    }
    // The years the tool covers.
    const int keys[] = {4, 2, 0, 6, 4, 2, 0, 6, 4, 2};
    for (int cent = 17; cent <= 26; ++cent)
        EXPECT_EQ(calendo::centurykey(cent), keys[cent - 17]) << cent;
}

// With a century of 0 the second argument carries the full year.
TEST(Gregorian, LeapYears) {
    for (int y = 1500; y <= 3000; ++y)
        EXPECT_EQ(calendo::leapyear(0, y), year{y}.is_leap() ? 1 : 0) << y;
    // The century and the year within it may also come apart.
    EXPECT_EQ(calendo::leapyear(20, 0), 1);
    EXPECT_EQ(calendo::leapyear(19, 0), 0);
    EXPECT_EQ(calendo::leapyear(20, 12), 1);
}

TEST(Gregorian, KnownWeekdaysAndDaysOfTheYear) {
    EXPECT_EQ(calendo::dayofweek(2013, 12, 23), 1);
    EXPECT_EQ(calendo::dayofweek(1700, 1, 1), 5);
    EXPECT_EQ(calendo::ydays_from_date(record(2013, 3, 1)), 59);
    EXPECT_EQ(calendo::ydays_from_date(record(2012, 3, 1)), 60);
    std::tm t = record(2012, 6, 6);
    // Day 365 exists only because 2012 is a leap year. The same record is used again below, so the
    // second call must overwrite both month and day.
    calendo::date_from_ydays(365, t);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 31);
    calendo::date_from_ydays(59, t);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    // A day beyond the month counts on in the weekday.
    EXPECT_EQ(calendo::dayofweek(2013, 2, 29), calendo::dayofweek(2013, 3, 1));
}

// A bad year ends with status 10 and a bad month with 3; 1699 and 2700 are the first years outside
// on either side.
TEST(Gregorian, DayOfWeekRefusesYearAndMonth) {
    const std::string month = "calendo:  error:  invalid month\n";
    expectfatal([] { calendo::dayofweek(1699, 12, 31); }, yearmessage, 10);
    expectfatal([] { calendo::dayofweek(2700, 1, 1); }, yearmessage, 10);
    expectfatal([] { calendo::dayofweek(2013, 0, 1); }, month, 3);
    expectfatal([] { calendo::dayofweek(2013, 13, 1); }, month, 3);
    // The year is checked first.
    expectfatal([] { calendo::dayofweek(1699, 13, 1); }, yearmessage, 10);
}

// One row for errorcheck; the status is compared only when a message is expected.
struct checkcase {
    const char *label;
    std::tm t;
    std::string message; // empty: accepted
    int status;
};

std::tm with(std::tm t, int hour, int min, int sec) {
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    return t;
}

// The month counts from 0 here, while record takes it from 1. Nothing is normalised, so impossible
// dates such as 30 February reach errorcheck as written.
std::tm rawdate(int y, int mon, int mday) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    return t;
}

// The checks run year, day, leap year, hour, minute, second, and the first to fail decides message
// and status. The later rows break several fields at once to fix that order. 29 February 2013
// passes the day check and fails as no leap year, status 2, while the 30th already fails with
// status 1. Numbers in messages are dozenal: 143 is 11*12 + 11, printed EE. Second 60 and day 0
// are accepted.
TEST(Gregorian, ErrorcheckInOrder) {
    const std::vector<checkcase> cases = {
        {"29 February 2013", rawdate(2013, 1, 29), "calendo:  error:  11E9 is not a leap year\n",
         2},
        {"29 February 2016", rawdate(2016, 1, 29), "", 0},
        {"30 February", rawdate(2013, 1, 30), "calendo:  error:  February does not have 26 days\n",
         1},
        {"30 April", rawdate(2013, 3, 30), "", 0},
        {"31 April", rawdate(2013, 3, 31), "calendo:  error:  April does not have 27 days\n", 1},
        {"day 143", rawdate(2013, 11, 143), "calendo:  error:  December does not have EE days\n",
         1},
        {"1700", rawdate(1700, 0, 1), "", 0},
        {"2699", rawdate(2699, 11, 31), "", 0},
        {"1699", rawdate(1699, 11, 31), yearmessage, 10},
        {"2700", rawdate(2700, 0, 1), yearmessage, 10},
        {"hour 24", with(rawdate(2013, 0, 1), 24, 0, 0), "calendo:  error:  hour is too large\n",
         7},
        {"minute 60", with(rawdate(2013, 0, 1), 23, 60, 0),
         "calendo:  error:  minute is too large\n", 8},
        {"second 60", with(rawdate(2013, 0, 1), 23, 59, 60), "", 0},
        {"second 61", with(rawdate(2013, 0, 1), 23, 59, 61),
         "calendo:  error:  second is too large\n", 9},
        {"day 0", rawdate(2013, 2, 0), "", 0},
        {"year before day", rawdate(2700, 3, 31), yearmessage, 10},
        {"day before leap", with(rawdate(2013, 1, 30), 24, 60, 61),
         "calendo:  error:  February does not have 26 days\n", 1},
        {"leap before hour", with(rawdate(2013, 1, 29), 24, 60, 61),
         "calendo:  error:  11E9 is not a leap year\n", 2},
        {"hour before minute", with(rawdate(2013, 0, 1), 24, 60, 61),
         "calendo:  error:  hour is too large\n", 7},
        {"minute before second", with(rawdate(2013, 0, 1), 0, 60, 61),
         "calendo:  error:  minute is too large\n", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.message.empty())
            EXPECT_NO_THROW(calendo::errorcheck("", c.t));
        else
            expectfatal([&] { calendo::errorcheck("", c.t); }, c.message, c.status);
    }
}

} // namespace
