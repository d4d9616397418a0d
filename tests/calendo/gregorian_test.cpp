#include "calendo/gregorian.h"
#include "record.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono;
using calendotest::expectfatal;
using calendotest::record;

const std::string yearmessage =
    "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be calculated\n";

TEST(Gregorian, EveryDayAgreesWithChrono) {
    const sys_days first{year{1700} / January / 1};
    const sys_days last{year{2699} / December / 31};
    int checked = 0;
    for (sys_days d = first; d <= last; d += days{1}) {
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int md = static_cast<int>(static_cast<unsigned>(ymd.day()));
        const int wday = static_cast<int>(weekday{d}.c_encoding());
        const int yday = static_cast<int>((d - sys_days{ymd.year() / January / 1}).count());

        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = md;
        ASSERT_EQ(calendo::dayofweek(y, m, md), wday) << y << "-" << m << "-" << md;
        ASSERT_EQ(calendo::ydays_from_date(t), yday) << y << "-" << m << "-" << md;
        std::tm back{};
        back.tm_year = y - 1900;
        calendo::date_from_ydays(yday, back);
        ASSERT_EQ(back.tm_mon, m - 1) << y << " day " << yday;
        ASSERT_EQ(back.tm_mday, md) << y << " day " << yday;
        ++checked;
    }
    EXPECT_EQ(checked, 365242); // 1000 years of 365 days and 242 leap days
}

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
    calendo::date_from_ydays(365, t);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 31);
    calendo::date_from_ydays(59, t);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    // A day beyond the month counts on in the weekday.
    EXPECT_EQ(calendo::dayofweek(2013, 2, 29), calendo::dayofweek(2013, 3, 1));
}

TEST(Gregorian, DayOfWeekRefusesYearAndMonth) {
    const std::string month = "calendo:  error:  invalid month\n";
    expectfatal([] { calendo::dayofweek(1699, 12, 31); }, yearmessage, 10);
    expectfatal([] { calendo::dayofweek(2700, 1, 1); }, yearmessage, 10);
    expectfatal([] { calendo::dayofweek(2013, 0, 1); }, month, 3);
    expectfatal([] { calendo::dayofweek(2013, 13, 1); }, month, 3);
    // The year is checked first.
    expectfatal([] { calendo::dayofweek(1699, 13, 1); }, yearmessage, 10);
}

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

std::tm rawdate(int y, int mon, int mday) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    return t;
}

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
