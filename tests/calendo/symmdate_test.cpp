/*
 * Checks conversion between Gregorian and Symmetry dates, and day and month steps within the
 * Symmetry calendar, over about a thousand years from 1700. A small table-driven model turns a day
 * count into a Symmetry date, and results are compared with it day by day. The model asks the code
 * under test for its new years and leap years, so the long sweeps lean on RulesHold, which tests
 * those against std::chrono. Dates are std::tm records changed in place. An int passed by
 * reference picks the direction: 1 gives Symmetry, 2 gives Gregorian, and 3 starts and ends in
 * Symmetry.
 */
#include "calendo/get_symmdate.h"
#include "record.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono;
using calendotest::expectfatal;
using calendotest::record;

// The Symmetry calendar's months, for checking the conversion; the years'
// first days are checked against what they must be in RulesHold.
namespace rules {

bool leap(int y) {
    return calendo::issymleapyear(y) != 0;
}

int newyear(int y) { // MJD of the first day of year y
    return calendo::symnewyear(y);
}

// Days before each month: quarters of 30, 31 and 30 days, then Irvember.
constexpr std::array<int, 13> before = {0, 30, 61, 91, 121, 152, 182, 212, 243, 273, 303, 334, 364};
// Indexed from 0 like before. The last entry, Irvember's 7 days, exists only in leap years and
// takes the year from 364 days to 371.
constexpr std::array<int, 13> length = {30, 31, 30, 30, 31, 30, 30, 31, 30, 30, 31, 30, 7};

// Day counts from 1 but yday from 0, so 1 January has yday 0 and 1 Irvember has month 13 and yday
// 364.
struct date {
    int year, month, day, yday; // month from 1
};

// Finds the year by searching forwards only, so nearyear may be at most one more than the true
// year. A guess that is too early just costs more steps.
date of(int mjd, int nearyear) {
    int y = nearyear - 1;
    while (newyear(y + 1) <= mjd) ++y;
    const int yday = mjd - newyear(y);
    // The bound of 12 keeps the lookup of the next month inside the table. For yday 90, before[2]
    // = 61 fits and before[3] = 91 does not, so m stops at 2 and the day is 90 - 61 + 1 = 30,
    // which is 30 March.
    int m = 0;
    while (m < 12 && before[static_cast<std::size_t>(m + 1)] <= yday) ++m;
    return {y, m + 1, yday - before[static_cast<std::size_t>(m)] + 1, yday};
}

} // namespace rules

// Day zero of the Modified Julian Date, which links std::chrono days to the plain integer day
// counts used here.
const sys_days mjdzero{year{1858} / November / 17};

int mjdof(sys_days d) {
    return static_cast<int>((d - mjdzero).count());
}

// Builds a Symmetry date from a month counted from 1. Nothing is range-checked, so tests can pass
// 31 January or month 13 on purpose.
std::tm symmetry(int y, int month, int day) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_wday = -99; // filled in by the conversion
    t.tm_yday = -99;
    return t;
}

TEST(Symmetry, RulesHold) {
    // Every year starts on a Monday at most four days from 1 January, and
    // lasts 52 weeks, or 53 in a leap year.
    for (int y = 1700; y <= 2700; ++y) {
        const sys_days first = mjdzero + days{calendo::symnewyear(y)};
        EXPECT_EQ(weekday{first}, Monday) << y;
        EXPECT_LE(std::abs((first - sys_days{year{y} / January / 1}).count()), 4) << y;
        EXPECT_EQ(calendo::symnewyear(y + 1) - calendo::symnewyear(y),
                  calendo::issymleapyear(y) ? 371 : 364)
            << y;
    }
    // 52 leap years in every 293, never closer than five years nor further than six.
    for (int from = 1700; from <= 2400; from += 7) {
        // The window slides over the whole range, so the count must hold from any of these
        // starting years, not just from the start of a cycle.
        int leaps = 0;
        for (int y = from; y < from + 293; ++y) leaps += calendo::issymleapyear(y);
        EXPECT_EQ(leaps, 52) << from;
    }
    int last = 0;
    for (int y = 1700; y <= 2700; ++y) {
        if (!calendo::issymleapyear(y)) continue;
        // Zero means no leap year has been seen yet, so the first one found has no gap to check.
        if (last != 0) {
            EXPECT_GE(y - last, 5) << y;
            EXPECT_LE(y - last, 6) << y;
        }
        last = y;
    }
    // Over 293 years the mean year is the calendar's 365.24232 days.
    EXPECT_EQ(calendo::symnewyear(2293) - calendo::symnewyear(2000), 293 * 364 + 52 * 7);
    // Pins one new year to an absolute day; the next check ties that number to a Gregorian date.
    EXPECT_EQ(calendo::symnewyear(2013), 56292);
    EXPECT_EQ(mjdzero + days{56292}, sys_days{year{2012} / December / 31});
    std::vector<int> leaps;
    for (int y = 2000; y <= 2039; ++y)
        if (calendo::issymleapyear(y)) leaps.push_back(y);
    EXPECT_EQ(leaps, (std::vector<int>{2004, 2009, 2015, 2021, 2026, 2032, 2037}));
    for (int m = 1; m <= 13; ++m)
        EXPECT_EQ(calendo::daysbfmonth(m), rules::before[static_cast<std::size_t>(m - 1)]) << m;
}

// Date arithmetic in the Symmetry calendar: days against the day count of
// the rules, months against month lengths of the rules, where Irvember is
// the end of December and lands on the last day of the month stepped to,
// unless that is December of a leap year.
TEST(Symmetry, StepsFollowTheRules) {
    // Includes a whole common year back (364), a leap year's length forward (371) and a jump of
    // more than five years back.
    const int counts[] = {1, -1, 7, -7, 31, -364, 371, -2000};
    const int monthcounts[] = {1, -1, 2, 11, -12, 12, 13, 72, -600};
    // A new year lies at most four days from 1 January, so 10 January is surely in Symmetry year
    // 1700, and 20 December below is surely still in 2699.
    const int first = mjdof(sys_days{year{1700} / January / 10});
    const int last = mjdof(sys_days{year{2699} / December / 20});
    for (int mjd = first; mjd <= last; ++mjd) {
        // Dividing by 366 makes the guess grow more slowly than the real years, so it never
        // overshoots, which the forward-only search needs.
        const rules::date from = rules::of(mjd, 1700 + (mjd - first) / 366);
        const std::tm t = symmetry(from.year, from.month, from.day);
        for (int n : counts) {
            std::tm moved = t;
            calendo::addsymmdays(moved, n);
            // The longest step back, 2000 days, covers less than six years, so starting from here
            // the search cannot begin too late.
            const rules::date want = rules::of(mjd + n, from.year - 6);
            ASSERT_EQ(moved.tm_year + 1900, want.year) << mjd << " " << n;
            ASSERT_EQ(moved.tm_mon + 1, want.month) << mjd << " " << n;
            ASSERT_EQ(moved.tm_mday, want.day) << mjd << " " << n;
            ASSERT_EQ(moved.tm_yday, want.yday) << mjd << " " << n;
        }
        for (int n : monthcounts) {
            std::tm moved = t;
            calendo::addsymmmonths(moved, n);
            // Months are counted in one running number with Irvember folded into December.
            // November 2013 plus 2 gives 2013 * 12 + 10 + 2 = 24168, which splits into year 2014
            // and month 1.
            const int index = from.year * 12 + std::min(from.month, 12) - 1 + n;
            const int y = index / 12, m = index % 12 + 1;
            const int length = rules::length[static_cast<std::size_t>(m - 1)];
            // A day too long for the target month is cut to its end: 31 February plus one month is
            // 30 March.
            rules::date want{y, m, std::min(from.day, length), 0};
            // From Irvember 2015, 72 months lead to December 2021, a leap year, so the date stays
            // in Irvember with the same day. 12 months lead to December 2016, a common year, and
            // give 30 December.
            if (from.month == 13)
                want = m == 12 && rules::leap(y) ? rules::date{y, 13, from.day, 0}
                                                 : rules::date{y, m, length, 0};
            ASSERT_EQ(moved.tm_year + 1900, want.year) << mjd << " " << n;
            ASSERT_EQ(moved.tm_mon + 1, want.month) << mjd << " " << n;
            ASSERT_EQ(moved.tm_mday, want.day) << mjd << " " << n;
        }
    }
    // A day past its month counts on before the step.
    std::tm t = symmetry(2013, 1, 31);
    // January has 30 days, so the 31st first becomes 1 February, and the step then gives 1 March.
    calendo::addsymmmonths(t, 1);
    EXPECT_EQ(t.tm_mon + 1, 3);
    EXPECT_EQ(t.tm_mday, 1);
}

TEST(Symmetry, EveryDayThereAndBack) {
    const sys_days first{year{1700} / January / 1};
    const sys_days last{year{2699} / December / 31};
    for (sys_days d = first; d <= last; d += days{1}) {
        const year_month_day ymd{d};
        const int gy = static_cast<int>(ymd.year());
        const int gm = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int gd = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const std::tm greg = record(gy, gm, gd, 1, 2, 3);
        // The Symmetry year can be one behind the Gregorian year, as on 1 January 2000, or one
        // ahead, as on 31 December 2012. The search begins a year early and so reaches both.
        const rules::date want = rules::of(mjdof(d), gy);

        std::tm t = greg;
        int mode = 1;
        calendo::get_symmdate(t, mode);
        // ASSERT ends the test at the first wrong day, where EXPECT could report hundreds of
        // thousands.
        ASSERT_EQ(t.tm_year + 1900, want.year) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(t.tm_mon + 1, want.month) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(t.tm_mday, want.day) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(t.tm_yday, want.yday) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(t.tm_wday, greg.tm_wday);
        ASSERT_EQ(t.tm_hour, 1);
        ASSERT_EQ(mode, 1);
        // Within its month's range; Irvember only in a leap year.
        ASSERT_GE(t.tm_mday, 1);
        // The zero-based tm_mon indexes the table directly, so 12 is Irvember.
        ASSERT_LE(t.tm_mday, rules::length[static_cast<std::size_t>(t.tm_mon)]);
        if (t.tm_mon == 12) {
            ASSERT_TRUE(rules::leap(t.tm_year + 1900));
        }

        std::tm back = t;
        // Wiping both fields makes the way back work them out from year, month and day, instead of
        // passing on values already there.
        back.tm_wday = back.tm_yday = -99;
        mode = 2;
        calendo::get_symmdate(back, mode);
        ASSERT_EQ(back.tm_year, greg.tm_year) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(back.tm_mon, greg.tm_mon) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(back.tm_mday, greg.tm_mday) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(back.tm_wday, greg.tm_wday) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(back.tm_yday, greg.tm_yday) << gy << "-" << gm << "-" << gd;
        ASSERT_EQ(mode, 2);
    }
}

struct example {
    int gy, gm, gd;
    int sy, sm, sd, yday;
};

TEST(Symmetry, GregorianToSymmetryKnownDates) {
    const std::vector<example> cases = {
        {2012, 12, 31, 2013, 1, 1, 0},     {2013, 1, 1, 2013, 1, 2, 1},
        {2013, 3, 31, 2013, 3, 30, 90},    {2013, 4, 1, 2013, 4, 1, 91},
        {2013, 12, 29, 2013, 12, 30, 363}, {2013, 12, 30, 2014, 1, 1, 0},
        {2015, 12, 28, 2015, 13, 1, 364},  {2016, 1, 3, 2015, 13, 7, 370},
        {2000, 1, 1, 1999, 12, 29, 362},   {1800, 1, 1, 1800, 1, 3, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.gy) + "-" + std::to_string(c.gm) + "-" +
                     std::to_string(c.gd));
        std::tm t = record(c.gy, c.gm, c.gd);
        int mode = 1;
        calendo::get_symmdate(t, mode);
        EXPECT_EQ(t.tm_year + 1900, c.sy);
        EXPECT_EQ(t.tm_mon + 1, c.sm);
        EXPECT_EQ(t.tm_mday, c.sd);
        EXPECT_EQ(t.tm_yday, c.yday);
    }
}

TEST(Symmetry, MonthEnds) {
    // The last days of each quarter's second and third months.
    const int year = 2013;
    const int first = calendo::symnewyear(year);
    // The first number is the day of the year counted from 1, so the expected tm_yday is one less.
    const std::vector<std::array<int, 3>> ends = {
        {61, 2, 31}, {152, 5, 31}, {243, 8, 31}, {334, 11, 31},
        {91, 3, 30}, {182, 6, 30}, {273, 9, 30}, {364, 12, 30},
    };
    for (const auto &[dayofyear, month, day] : ends) {
        std::tm t = symmetry(year, 1, 1);
        calendo::convtosym(t, first + dayofyear - 1, year, first);
        EXPECT_EQ(t.tm_mday, 0) << dayofyear; // one month too far before the repair
        t = symmetry(year, month, day);
        int mode = 3;
        calendo::get_symmdate(t, mode);
        EXPECT_EQ(t.tm_mon + 1, month) << dayofyear;
        EXPECT_EQ(t.tm_mday, day) << dayofyear;
        EXPECT_EQ(t.tm_yday, dayofyear - 1) << dayofyear;
    }
}

// A Symmetry date, then the Gregorian date it must become, with wday counted from Sunday as 0.
struct backcase {
    int sy, sm, sd;
    int gy, gm, gd, wday;
};

TEST(Symmetry, SymmetryToGregorianKnownDates) {
    // The last case is a day past its month: 31 January is 30 days after the new year on 31
    // December 2012, hence 30 January.
    const std::vector<backcase> cases = {
        {2013, 1, 1, 2012, 12, 31, 1},
        {2015, 13, 7, 2016, 1, 3, 0},
        {1800, 1, 1, 1799, 12, 30, 1},
        {2013, 1, 31, 2013, 1, 30, 3},
    };
    for (const auto &c : cases) {
        std::tm t = symmetry(c.sy, c.sm, c.sd);
        int mode = 2;
        calendo::get_symmdate(t, mode);
        EXPECT_EQ(t.tm_year + 1900, c.gy);
        EXPECT_EQ(t.tm_mon + 1, c.gm);
        EXPECT_EQ(t.tm_mday, c.gd);
        EXPECT_EQ(t.tm_wday, c.wday);
        EXPECT_EQ(t.tm_yday, record(c.gy, c.gm, c.gd).tm_yday);
        EXPECT_EQ(mode, 2);
    }
}

TEST(Symmetry, BothWays) {
    std::tm t = symmetry(2015, 13, 7);
    int mode = 3;
    calendo::get_symmdate(t, mode);
    // Mode 3 comes back as 1, while 1 and 2 are left as they were, so a caller must set it again
    // before another round trip.
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(t.tm_year + 1900, 2015);
    EXPECT_EQ(t.tm_mon, 12);
    EXPECT_EQ(t.tm_mday, 7);
    EXPECT_EQ(t.tm_wday, 0);
    EXPECT_EQ(t.tm_yday, 370);

    // A day past the month's end counts on.
    t = symmetry(2013, 1, 31);
    mode = 3;
    calendo::get_symmdate(t, mode);
    EXPECT_EQ(t.tm_mon + 1, 2);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_yday, 30);

    // Mode 0 leaves the record alone.
    t = record(2013, 3, 5);
    mode = 0;
    calendo::get_symmdate(t, mode);
    EXPECT_EQ(t.tm_year + 1900, 2013);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 5);
    // 31 + 28 + 4 = 63 is the Gregorian count; a conversion would have given 64, as Symmetry 2013
    // began a day earlier.
    EXPECT_EQ(t.tm_yday, 63);
}

TEST(Symmetry, IrvemberOnlyInLeapYears) {
    for (const int mode : {2, 3}) {
        std::tm t = symmetry(2015, 13, 1);
        int m = mode;
        EXPECT_NO_THROW(calendo::get_symmdate(t, m));
        t = symmetry(2014, 13, 1);
        // Set afresh because the call before may have changed it.
        m = mode;
        // The message gives the year in dozenal, with X for ten and E for eleven: 11EX is 1728 +
        // 144 + 11 * 12 + 10 = 2014.
        expectfatal([&] { calendo::get_symmdate(t, m); },
                    "calendo:  error:  11EX is not a leap year\n", 2);
    }
    // Gregorian input is never checked for Irvember.
    std::tm t = calendotest::record(2014, 12, 31);
    // Symmetry 2015 begins on 29 December 2014, so this day is 3 January 2015 there.
    int m = 1;
    EXPECT_NO_THROW(calendo::get_symmdate(t, m));
}

} // namespace
