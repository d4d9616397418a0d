#include "calendo/gregorian.h"
#include "calendo/process_date.h"
#include "calendo/shapes.h"
#include "numerals/error.h"
#include "record.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using calendotest::expectfatal;
using calendotest::record;

struct when {
    int y, m, d, hour, min, sec;
};

// Field by field, with the weekday and day of the year of the true date.
void expectdate(const std::tm &t, const when &w) {
    const std::tm want = record(w.y, w.m, w.d, w.hour, w.min, w.sec);
    EXPECT_EQ(t.tm_year, want.tm_year);
    EXPECT_EQ(t.tm_mon, want.tm_mon);
    EXPECT_EQ(t.tm_mday, want.tm_mday);
    EXPECT_EQ(t.tm_hour, want.tm_hour);
    EXPECT_EQ(t.tm_min, want.tm_min);
    EXPECT_EQ(t.tm_sec, want.tm_sec);
    EXPECT_EQ(t.tm_wday, want.tm_wday);
    EXPECT_EQ(t.tm_yday, want.tm_yday);
}

struct datecase {
    const char *s;
    std::tm held;
    when want;
};

// Wednesday 13 March 2013, 10:11:12.
const std::tm held = record(2013, 3, 13, 10, 11, 12);

// The clock for now, today, tomorrow and yesterday: Saturday 26 December
// 2026, 08:09:10.
const std::tm clock26 = record(2026, 12, 26, 8, 9, 10);

TEST(ProcessDate, ItemsAnywhereInTheString) {
    const std::vector<datecase> cases = {
        {"11E9-03-1E 10:30:00", held, {2013, 3, 23, 12, 36, 0}},
        {"11E9", held, {2013, 1, 1, 0, 0, 0}},
        {"Dec", held, {2013, 12, 1, 0, 0, 0}},
        {"10:30", held, {2013, 3, 13, 12, 36, 0}},
        {"10:", held, {2013, 3, 13, 12, 11, 0}},
        {"", held, {2013, 1, 1, 0, 0, 0}},
        {"\n", held, {2013, 1, 1, 0, 0, 0}},
        {" \t\r\v\f\n", held, {2013, 1, 1, 0, 0, 0}},
        {"plain words and 10:", held, {2013, 3, 13, 12, 11, 0}},
        {"1E Dec 11E9", held, {2013, 12, 23, 0, 0, 0}},
        {"Sat, 1E Dec 11E9", held, {2013, 12, 23, 0, 0, 0}},
        {"Dec 1E, 11E9", held, {2013, 12, 23, 0, 0, 0}},
        {"Dec 1E 11E9", held, {2013, 12, 1, 0, 0, 0}},
        {"December 5, 11E9 1:2:3", held, {2013, 12, 5, 1, 2, 3}},
        {"03/1E/11E9", held, {2013, 3, 23, 0, 0, 0}},
        {"12345 at 10:", held, {2013, 3, 13, 12, 11, 0}},
        {"0000 1200", held, {2016, 1, 1, 0, 0, 0}},
        {"1200 11E9", held, {2013, 1, 1, 0, 0, 0}},        // the last candidate wins
        {"11E9 0000 10:", held, {2013, 3, 13, 12, 11, 0}}, // even when it is 0000
        {"10;3X41", held, {2013, 3, 13, 12, 19, 19}},
        {"1x:3e", held, {2013, 3, 13, 1, 3, 0}},
        {"11e9-03-05", held, {2013, 3, 5, 0, 0, 0}}, // "11e9" holds no year
        {"Monday", held, {2013, 3, 18, 0, 0, 0}},
        {"next Monday", held, {2013, 3, 25, 0, 0, 0}},
        {"last Monday", held, {2013, 3, 11, 0, 0, 0}},
        {"Wednesday", held, {2013, 3, 20, 0, 0, 0}},
        {"last Wednesday", held, {2013, 3, 6, 0, 0, 0}},
        {"Sun", held, {2013, 3, 17, 0, 0, 0}},
        {"Monday last", held, {2013, 3, 18, 0, 0, 0}}, // "last" after the name does not count
        {"last Sunday", record(2013, 1, 1), {2012, 12, 30, 0, 0, 0}},
        {"Friday", record(2013, 12, 27), {2014, 1, 3, 0, 0, 0}},
        {"next Thu 10:30", record(2013, 12, 27), {2014, 1, 9, 12, 36, 0}},
        {"Monday, Dec 1E, 11E9", held, {2013, 12, 23, 0, 0, 0}},
        {"Friday, Dec 1E, 11E9", held, {2013, 12, 23, 0, 0, 0}},
        {"10;", held, {2013, 3, 13, 12, 0, 0}},
        {"10;6", held, {2013, 3, 13, 12, 30, 0}},
        {"10;006", held, {2013, 3, 13, 12, 0, 13}}, // 72 Tims are 12.5 seconds: halves go up
        {"10;0059", held, {2013, 3, 13, 12, 0, 12}},
        {"1200-02-25", held, {2016, 2, 29, 0, 0, 0}},
        {"11E9-04-26", held, {2013, 4, 30, 0, 0, 0}},
        {"11E9-10-01", held, {2013, 12, 1, 0, 0, 0}},
        {"0E98", held, {1700, 1, 1, 0, 0, 0}},
        {"168E-10-27 1E:4E:4E", held, {2699, 12, 31, 23, 59, 59}},
        {"1E:4E:50", held, {2013, 3, 13, 23, 59, 60}},
        {"11E9-03", held, {2013, 3, 1, 0, 0, 0}},
        {"11E9-03-X", held, {2013, 3, 10, 0, 0, 0}},
        {"-5", held, {2013, 5, 1, 0, 0, 0}},
        {"5/", held, {2013, 5, 1, 0, 0, 0}},
        {":5", held, {2013, 3, 13, 10, 5, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.s + "\"");
        std::tm t = c.held;
        EXPECT_EQ(calendo::process_date(c.s, t, 0), 0);
        expectdate(t, c.want);
    }
}

TEST(ProcessDate, DayZeroPasses) {
    std::tm t = held;
    calendo::process_date("11E9-03-00", t, 0);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 0);
    EXPECT_EQ(t.tm_yday, 58);
}

struct failcase {
    const char *s;
    std::string message;
    int status;
};

TEST(ProcessDate, InvalidDatesEndTheRun) {
    const std::string year =
        "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be "
        "calculated\n";
    const std::vector<failcase> cases = {
        {"11E9 Dec 1E", "calendo:  error:  December does not have E9 days\n", 1},
        {"3/5 11E9", "calendo:  error:  March does not have 51 days\n", 1},
        {"Irv", "calendo:  error:  invalid month\n", 3},
        {"Irvember 5, 11E9", "calendo:  error:  invalid month\n", 3},
        {"10;EEEX", "calendo:  error:  minute is too large\n", 8},
        {"10;EEEE", "calendo:  error:  minute is too large\n", 8},
        {"11E9-02-25", "calendo:  error:  11E9 is not a leap year\n", 2},
        {"11E9-02-26", "calendo:  error:  February does not have 26 days\n", 1},
        {"11E9-04-27", "calendo:  error:  April does not have 27 days\n", 1},
        {"11E9-11-01", "calendo:  error:  invalid month\n", 3},
        {"11E9-EE-01", "calendo:  error:  invalid month\n", 3},
        {"0E97", year, 10},
        {"1690", year, 10},
        {"20:00", "calendo:  error:  hour is too large\n", 7},
        {"1E:50", "calendo:  error:  minute is too large\n", 8},
        {"1E:4E:51", "calendo:  error:  second is too large\n", 9},
        {"EE;", "calendo:  error:  hour is too large\n", 7},
    };
    for (int mode : {0, 1}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string("\"") + c.s + "\" mode " + std::to_string(mode));
            std::tm t = held;
            expectfatal([&] { calendo::process_date(c.s, t, mode); }, c.message, c.status);
        }
    }
}

TEST(ProcessDate, SymmetryInputIsNotValidated) {
    // In modes 2 and 3 the record keeps what the string said, Irvember included.
    for (int mode : {2, 3}) {
        std::tm t = held;
        calendo::process_date("Irvember 7, 11EE 10;EEEE", t, mode);
        EXPECT_EQ(t.tm_year, 2015 - 1900);
        EXPECT_EQ(t.tm_mon, 12);
        EXPECT_EQ(t.tm_mday, 7);
        EXPECT_EQ(t.tm_hour, 12);
        EXPECT_EQ(t.tm_min, 60);
        EXPECT_EQ(t.tm_sec, 0);
        // Neither the weekday nor the day of the year is recomputed.
        EXPECT_EQ(t.tm_wday, held.tm_wday);
        EXPECT_EQ(t.tm_yday, held.tm_yday);
    }
}

TEST(ProcessDate, ScannerResults) {
    std::tm t = held;
    EXPECT_EQ(calendo::parse_for_year("10;3X41", t), -1);
    EXPECT_EQ(calendo::parse_for_year("1:2345", t), -1);
    EXPECT_EQ(calendo::parse_for_year("x11E9", t), 0);
    EXPECT_EQ(t.tm_year, 113);
    EXPECT_EQ(calendo::parse_for_alpha_month("Irvember", t), 12);
    EXPECT_EQ(calendo::parse_for_alpha_month("no month", t), -1);
    EXPECT_EQ(calendo::parse_for_hyphen_month("11E9-00-05", t), -1);
    EXPECT_EQ(t.tm_mday, 5);
    EXPECT_EQ(calendo::parse_for_slash_month("no slash", t), -1);
    EXPECT_EQ(calendo::parse_for_weekday("no day", t), -1);
    EXPECT_EQ(calendo::parse_sexa_time("no colon", t), -1);
    EXPECT_EQ(calendo::parse_tgm_time("no point", t), -1);
    // The hour of a TGM time is what stands right before the last ';'.
    EXPECT_EQ(calendo::parse_tgm_time("1;5;6", t), 0);
    EXPECT_EQ(t.tm_hour, 5);
    EXPECT_EQ(t.tm_min, 30);
    EXPECT_EQ(calendo::parse_tgm_time(";;", t), 0);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(calendo::timtosec("EEEE", t), 0);
    EXPECT_EQ(t.tm_min, 60);
    EXPECT_EQ(calendo::timtosec("3X41", t), 19);
    EXPECT_EQ(t.tm_min, 19);
}

// Deterministic bytes of every value, NUL and 128 to 255 among them, mixed
// with the characters the scanners look for.
std::string noise(std::uint32_t &state, std::size_t n) {
    const std::string bits = "0123456789XE-/:;, JanDecIrvMonSunlastnext";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1103515245 + 12345;
        const std::uint32_t r = state >> 8;
        s += (r & 1) ? bits[r / 2 % bits.size()] : static_cast<char>(r / 2 % 256);
    }
    return s;
}

TEST(ProcessDate, AnyBytesGiveAValidDateOrAnError) {
    std::uint32_t state = 7;
    int valid = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string s = noise(state, static_cast<std::size_t>(i % 40));
        for (int mode : {0, 2}) {
            std::tm t = held;
            try {
                calendo::process_date(s, t, mode);
            } catch (const numerals::fatal &e) {
                // Symmetry input is not validated: only text that names
                // nothing is refused there.
                ASSERT_TRUE(mode == 0 || e.status() == 11) << e.message();
                ASSERT_TRUE(e.status() == 1 || e.status() == 2 || e.status() == 3 ||
                            (e.status() >= 7 && e.status() <= 11))
                    << e.message();
                ++refused;
                continue;
            }
            if (mode != 0) continue;
            ++valid;
            // Accepted means a real date (day 0 aside) and a real time.
            const int d = t.tm_mday == 0 ? 1 : t.tm_mday;
            ASSERT_TRUE(
                std::chrono::year_month_day(std::chrono::year{t.tm_year + 1900},
                                            std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                            std::chrono::day{static_cast<unsigned>(d)})
                    .ok())
                << s;
            const std::tm real = record(t.tm_year + 1900, t.tm_mon + 1, d);
            if (t.tm_mday != 0) {
                ASSERT_EQ(t.tm_wday, real.tm_wday) << s;
            }
            ASSERT_LE(t.tm_hour, 23);
            ASSERT_LE(t.tm_min, 59);
            ASSERT_LE(t.tm_sec, 60);
        }
    }
    EXPECT_GT(valid, 1000);
    EXPECT_GT(refused, 1000);
}

// Words of dates and of date arithmetic in any order: a real date or one of
// the tool's errors, in every mode; and a count of days taken back again
// returns to the date.
TEST(ProcessDate, AnyStepsGiveAValidDateOrAnError) {
    const std::vector<std::string> words = {
        "11E9-03-05", "1200-02-25", "168E-10-27", "0E98-01-01", "Irv 3,",    "Dec 1E,", "10:30",
        "10;6",       "Monday",     "next",       "last",       "now",       "today",   "tomorrow",
        "yesterday",  "+1 day",     "-1 day",     "+10 weeks",  "-E months", "+1 year", "-2 years",
        "+EEEE days", "+1",         "-",          "day",        "0000",      ",",       "+5day,"};
    std::uint32_t state = 5;
    int valid = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s;
        const int n = 1 + i % 6;
        for (int k = 0; k < n; ++k) {
            state = state * 1103515245 + 12345;
            s += words[(state >> 8) % words.size()] + " ";
        }
        for (int mode : {0, 2}) {
            std::tm t = held;
            try {
                calendo::process_date(s, t, mode, clock26);
            } catch (const numerals::fatal &e) {
                ASSERT_TRUE(e.status() == 1 || e.status() == 2 || e.status() == 3 ||
                            e.status() == 10 || e.status() == 11)
                    << s << ": " << e.message();
                continue;
            }
            // Day 0 (the 00 of "0000 Dec 1E") is accepted, and is none of these.
            if (mode != 0 || t.tm_mday == 0) continue;
            ++valid;
            ASSERT_TRUE(
                std::chrono::year_month_day(std::chrono::year{t.tm_year + 1900},
                                            std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)},
                                            std::chrono::day{static_cast<unsigned>(t.tm_mday)})
                    .ok())
                << s;
            ASSERT_EQ(t.tm_wday, record(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday).tm_wday) << s;
            // Back by the same days, away from the ends of the years: the same date.
            const int y = t.tm_year + 1900;
            if (y == calendo::firstyear || y == calendo::lastyear) continue;
            std::tm back = t;
            calendo::process_date("+1E2 days -1E2 days", back, mode, clock26);
            ASSERT_EQ(back.tm_year, t.tm_year) << s;
            ASSERT_EQ(back.tm_mon, t.tm_mon) << s;
            ASSERT_EQ(back.tm_mday, t.tm_mday) << s;
        }
    }
    EXPECT_GT(valid, 2000);
}

TEST(ProcessDate, HugeStrings) {
    const std::string pad(1 << 20, 'x');
    std::tm t = held;
    calendo::process_date(pad + "11E9-03-1E 10:30:00" + pad, t, 0);
    expectdate(t, {2013, 3, 23, 12, 36, 0});

    // A megabyte run of digits is no year and no field wider than its width.
    t = held;
    calendo::process_date(std::string(1 << 20, '5') + ":" + std::string(1 << 20, '7'), t, 2);
    EXPECT_EQ(t.tm_hour, 5 * 12 + 5);
    EXPECT_EQ(t.tm_min, 7 * 12 + 7);
    EXPECT_EQ(t.tm_year, held.tm_year);

    t = held;
    std::string names;
    for (int i = 0; i < 100000; ++i) names += "Sun, Jan ";
    calendo::process_date(names + "1E, 11E9", t, 0);
    expectdate(t, {2013, 1, 1, 0, 0, 0});

    // Names and digits right at both ends of the string.
    for (const char *edge :
         {"Dec", "Sat", "5Dec", "Dec5", "1;", ";1", ":", ";", "12:", "1/", "-1"}) {
        t = held;
        EXPECT_NO_THROW(calendo::process_date(edge, t, 2)) << edge;
    }
    // A lone mark with no field is no date.
    for (const char *edge : {"/", "-", "--"}) {
        t = held;
        expectfatal([&] { calendo::process_date(edge, t, 2); },
                    std::string("calendo:  error:  no date or time in \"") + edge + "\"\n", 11);
    }
}

TEST(ProcessDate, TextThatNamesNothingIsRefused) {
    const std::string message = "calendo:  error:  no date or time in \"";
    struct refused {
        std::string s, text;
    };
    const std::vector<refused> cases = {
        {"plain words", "plain words"},
        {"@1700000000", "@1700000000"},
        // 0000 is no year, and the last candidate counts.
        {"0000", "0000"},
        {"11E8 0000", "11E8 0000"},
        {"0000-0x-18", "0000-0x-18"},
        // A day alone, with no month, sets nothing that stays.
        {"day /5", "day /5"},
        {"day x-y-05", "day x-y-05"},
        // Near misses of the words of date arithmetic.
        {"nowhere", "nowhere"},
        {"Now", "Now"},
        {"+3 dayz", "+3 dayz"},
        {"3 days", "3 days"},
        {"+x days", "+x days"},
        {"snow\n", "snow"},                // without its newline
        {"snow\r\n", "snow\r"},            // a carriage return is the text's own
        {std::string("no\0w\n", 5), "no"}, // up to a NUL
    };
    for (const refused &c : cases) {
        for (int mode : {0, 1, 2, 3}) {
            std::tm t = held;
            expectfatal([&] { calendo::process_date(c.s, t, mode); }, message + c.text + "\"\n",
                        11);
        }
    }
    // One item anywhere keeps the string's meaning, whatever else it holds.
    const std::vector<datecase> kept = {
        {"nowhere 11E9", held, {2013, 1, 1, 0, 0, 0}},
        {"plain Dec", held, {2013, 12, 1, 0, 0, 0}},
        {"+3 dayz 10:", held, {2013, 3, 13, 12, 11, 0}},
        {"next Mon", held, {2013, 3, 25, 0, 0, 0}},
        {"at 10;6", held, {2013, 3, 13, 12, 30, 0}},
        {"0000-05", held, {2013, 5, 1, 0, 0, 0}},
        {"", held, {2013, 1, 1, 0, 0, 0}},
        {" \t\n", held, {2013, 1, 1, 0, 0, 0}},
    };
    for (const datecase &c : kept) {
        std::tm t = c.held;
        EXPECT_NO_THROW(calendo::process_date(c.s, t, 0)) << c.s;
        expectdate(t, c.want);
    }
}

struct stepcase {
    const char *s;
    when want;
};

TEST(ProcessDate, GregorianArithmetic) {
    const std::vector<stepcase> cases = {
        {"120X-10-21 +1 day", {2026, 12, 26, 0, 0, 0}},
        {"120X-10-21 -1 day", {2026, 12, 24, 0, 0, 0}},
        {"120X-10-21 +1 week", {2027, 1, 1, 0, 0, 0}}, // across the year
        {"120X-10-21 -2 weeks", {2026, 12, 11, 0, 0, 0}},
        {"120X-01-27 +1 month", {2026, 2, 28, 0, 0, 0}}, // 31 January: the last day
        {"1200-01-27 +1 month", {2016, 2, 29, 0, 0, 0}}, // in a leap year
        {"1200-03-27 -1 month", {2016, 2, 29, 0, 0, 0}},
        {"1200-02-25 +1 year", {2017, 2, 28, 0, 0, 0}}, // 29 February
        {"1200-02-25 +4 years", {2020, 2, 29, 0, 0, 0}},
        {"1200-02-25 -1 year", {2015, 2, 28, 0, 0, 0}},
        {"1200-02-24 +1 day", {2016, 2, 29, 0, 0, 0}},
        {"11E9-02-24 +1 day", {2013, 3, 1, 0, 0, 0}},
        {"11E9-10-27 +1 day", {2014, 1, 1, 0, 0, 0}},
        {"11E9-01-01 -1 day", {2012, 12, 31, 0, 0, 0}},
        {"11E9-01-01 -1 month", {2012, 12, 1, 0, 0, 0}},
        {"11E9-0E-26 +1 month", {2013, 12, 30, 0, 0, 0}},
        {"11E9-0E-26 +11 months", {2014, 12, 30, 0, 0, 0}}, // counts are dozenal
        {"11E9-01-01 +10 days", {2013, 1, 13, 0, 0, 0}},
        {"11E9-01-01 +1000 days", {2017, 9, 25, 0, 0, 0}}, // 1728 days; no year 1000
        {"11E9-01-01 +0 days", {2013, 1, 1, 0, 0, 0}},
        {"11E9-03-00 +1 day", {2013, 3, 1, 0, 0, 0}}, // day 0 is the day before the 1st
        // In the order written, after the scanners, wherever the date stands.
        {"11E9-01-27 +1 month +1 day", {2013, 3, 1, 0, 0, 0}},
        {"11E9-01-27 +1 day +1 month", {2013, 3, 1, 0, 0, 0}},
        {"11E9-01-26 +1 day +1 month", {2013, 2, 28, 0, 0, 0}},
        {"11E9-01-26 +1 month +1 day", {2013, 3, 1, 0, 0, 0}},
        {"+1 day 11E9-03-05", {2013, 3, 6, 0, 0, 0}},
        {"11E9-03-05 10:30 -1 week", {2013, 2, 26, 12, 36, 0}},
        {"Dec 1E, 11E9 +1 week", {2013, 12, 30, 0, 0, 0}},
        {"11E9-03-05 +1day", {2013, 3, 6, 0, 0, 0}},
        {"11E9-03-05 +1 day, 10:", {2013, 3, 6, 12, 11, 0}},
        {"next Monday +1 week", {2013, 4, 1, 0, 0, 0}},
        // Steps alone move the date held, and keep its time.
        {"+1 day", {2013, 3, 14, 10, 11, 12}},
        {"-1 year", {2012, 3, 13, 10, 11, 12}},
        {"+1 month -1 month", {2013, 3, 13, 10, 11, 12}},
        // The clock, with its time unless the string names one.
        {"now", {2026, 12, 26, 8, 9, 10}},
        {"today", {2026, 12, 26, 8, 9, 10}},
        {"tomorrow", {2026, 12, 27, 8, 9, 10}},
        {"yesterday", {2026, 12, 25, 8, 9, 10}},
        {"tomorrow 10:30", {2026, 12, 27, 12, 36, 0}},
        {"10;6 yesterday", {2026, 12, 25, 12, 30, 0}},
        {"tomorrow +1 week", {2027, 1, 3, 8, 9, 10}},
        {"+1 week tomorrow", {2026, 12, 27, 8, 9, 10}}, // the clock comes after the week
        {"11E9-03-05 today", {2026, 12, 26, 8, 9, 10}}, // a date is no time
        {"now, +1 month", {2027, 1, 26, 8, 9, 10}},
        // The hyphen date's '-' and a count without its unit stay the scanners'.
        {"11E9-03-05-1 day", {2013, 1, 5, 0, 0, 0}},
    };
    for (int mode : {0, 1}) {
        for (const stepcase &c : cases) {
            SCOPED_TRACE(std::string("\"") + c.s + "\" mode " + std::to_string(mode));
            std::tm t = held;
            EXPECT_EQ(calendo::process_date(c.s, t, mode, clock26), 0);
            expectdate(t, c.want);
        }
    }
}

TEST(ProcessDate, ArithmeticChecksTheDateAndTheYears) {
    const std::string year =
        "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be "
        "calculated\n";
    const std::vector<failcase> cases = {
        // The date named is checked before it moves.
        {"11E9-02-26 +1 day", "calendo:  error:  February does not have 26 days\n", 1},
        {"11E9-02-25 -1 year", "calendo:  error:  11E9 is not a leap year\n", 2},
        {"11E9-11-01 -1 month", "calendo:  error:  invalid month\n", 3},
        {"0E97-10-27 +1 day", year, 10},
        {"20:00 +1 day", "calendo:  error:  hour is too large\n", 7},
        // Each step stays within 0E98 to 168E.
        {"168E-10-27 +1 day", year, 10},
        {"0E98-01-01 -1 day", year, 10},
        {"0E98-01-01 -1 month", year, 10},
        {"168E-01-01 +1 year", year, 10},
        {"11E9 +EEEEEEEEEEEEEEEEEEEE years", year, 10},
        {"11E9 -EEEEEEEEEEEEEEEEEEEE days", year, 10},
        {"168E-10-27 +1 day -1 day", year, 10},
    };
    for (int mode : {0, 1}) {
        for (const failcase &c : cases) {
            SCOPED_TRACE(std::string("\"") + c.s + "\" mode " + std::to_string(mode));
            std::tm t = held;
            expectfatal([&] { calendo::process_date(c.s, t, mode, clock26); }, c.message, c.status);
        }
    }
}

// A Symmetry date as the record holds it: year, month from 1 (13 is
// Irvember) and day.
struct symmdate {
    int y, m, d;
};

struct symmstep {
    const char *s;
    symmdate want;
};

TEST(ProcessDate, SymmetryArithmetic) {
    // Symmetry 13 March 2013 held; the clock is Symmetry 1 Irvember 2026
    // (Gregorian Monday 28 December 2026).
    std::tm symmheld{};
    symmheld.tm_year = 2013 - 1900;
    symmheld.tm_mon = 2;
    symmheld.tm_mday = 13;
    std::tm symmclock = symmheld;
    symmclock.tm_year = 2026 - 1900;
    symmclock.tm_mon = 12;
    symmclock.tm_mday = 1;
    symmclock.tm_yday = 364;
    const std::vector<symmstep> cases = {
        {"11E9-01-26 +1 day", {2013, 2, 1}},  // January has 30 days
        {"11E9-02-26 +1 day", {2013, 2, 31}}, // February 31
        {"11E9-02-27 +1 day", {2013, 3, 1}},
        {"11E9-02-27 +1 month", {2013, 3, 30}}, // 31 February: the last day of March
        {"11E9-01-26 +1 month", {2013, 2, 30}},
        {"11E9-0E-26 -1 week", {2013, 11, 23}},
        {"11E9-10-26 +1 day", {2014, 1, 1}},  // 2013 has no Irvember
        {"11EE-10-26 +1 day", {2015, 13, 1}}, // 2015 has
        {"11EE-10-26 +1 week", {2015, 13, 7}},
        {"11EE-10-26 -1 year", {2014, 12, 30}},
        {"Irv 7, 11EE +1 day", {2016, 1, 1}},
        {"Irv 7, 11EE -1 week", {2015, 12, 30}},
        {"Irv 3, 11EE +1 month", {2016, 1, 30}}, // past December's end: the last day
        {"Irv 3, 11EE -1 month", {2015, 11, 31}},
        {"Irv 3, 11EE +1 year", {2016, 12, 30}},
        {"Irv 3, 11EE +6 years", {2021, 13, 3}},   // a year with an Irvember
        {"Irv 3, 11EE +60 months", {2021, 13, 3}}, // 72 months, the same
        {"Irv 3, 11EE +0 days", {2015, 13, 3}},
        {"11E9-01-27 +0 days", {2013, 2, 1}}, // a day past its month counts on
        {"11E9-01-27 +1 month", {2013, 3, 1}},
        {"11E9-01-01 -1 day", {2012, 12, 30}},
        {"+1 day", {2013, 3, 14}},
        {"today", {2026, 13, 1}},
        {"tomorrow", {2026, 13, 2}},
        {"yesterday", {2026, 12, 30}},
        {"tomorrow +1 week", {2027, 1, 2}},
    };
    for (int mode : {2, 3}) {
        for (const symmstep &c : cases) {
            SCOPED_TRACE(std::string("\"") + c.s + "\" mode " + std::to_string(mode));
            std::tm t = symmheld;
            EXPECT_EQ(calendo::process_date(c.s, t, mode, symmclock), 0);
            EXPECT_EQ(t.tm_year + 1900, c.want.y);
            EXPECT_EQ(t.tm_mon + 1, c.want.m);
            EXPECT_EQ(t.tm_mday, c.want.d);
        }
        // Irvember where there is none is refused before it moves; a step
        // past the supported years is refused too.
        std::tm t = symmheld;
        expectfatal([&] { calendo::process_date("Irv 1, 11EX +1 day", t, mode, symmclock); },
                    "calendo:  error:  11EX is not a leap year\n", 2);
        expectfatal([&] { calendo::process_date("168E-10-26 +1 week", t, mode, symmclock); },
                    "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan "
                    "be calculated\n",
                    10);
    }
}

// The usual YYYY-MM-DD HH:MM:SS is read in one pass; with a blank after it
// the scanners read it.  Both must give the same record or the same error.
TEST(ProcessDate, FixedShapeReadsAsTheScannersDo) {
    const std::string digits = "0123456789XE";
    std::uint32_t state = 11;
    const auto digit = [&] {
        state = state * 1664525u + 1013904223u;
        // Mostly small digits, so that many dates are valid.
        const std::uint32_t r = state >> 8;
        return digits[(r & 3) == 0 ? r / 4 % 12 : r / 4 % 3];
    };
    int valid = 0;
    for (int i = 0; i < 50000; ++i) {
        std::string s = "1" + std::string(1, digit()) + std::string(1, digit()) +
                        std::string(1, digit()) + "-" + digit() + digit() + "-" + digit() +
                        digit() + " " + digit() + digit() + ":" + digit() + digit() + ":" +
                        digit() + digit();
        if (i % 7 == 0) s[0] = '0';
        for (int mode : {0, 2}) {
            std::tm fast = held, slow = held;
            std::string fasterr, slowerr;
            try {
                calendo::process_date(s + (i % 2 ? "\n" : ""), fast, mode);
            } catch (const numerals::fatal &e) {
                fasterr = e.message();
            }
            try {
                calendo::process_date(s + " ", slow, mode);
            } catch (const numerals::fatal &e) {
                slowerr = e.message();
            }
            ASSERT_EQ(fasterr, slowerr) << s;
            if (!fasterr.empty()) continue;
            valid += mode == 0;
            ASSERT_EQ(fast.tm_year, slow.tm_year) << s;
            ASSERT_EQ(fast.tm_mon, slow.tm_mon) << s;
            ASSERT_EQ(fast.tm_mday, slow.tm_mday) << s;
            ASSERT_EQ(fast.tm_hour, slow.tm_hour) << s;
            ASSERT_EQ(fast.tm_min, slow.tm_min) << s;
            ASSERT_EQ(fast.tm_sec, slow.tm_sec) << s;
            ASSERT_EQ(fast.tm_wday, slow.tm_wday) << s;
            ASSERT_EQ(fast.tm_yday, slow.tm_yday) << s;
        }
    }
    EXPECT_GT(valid, 1000);
}

} // namespace

namespace {

// The shapes read in one pass, each as the scanners read it: the fields
// named set, the rest from the held record.
TEST(ProcessDate, CommonShapes) {
    const std::vector<datecase> cases = {
        {"11E9-03-1E 10:30:0E\n", held, {2013, 3, 23, 12, 36, 11}},
        {"11E9-03-1E 10:30:0E", held, {2013, 3, 23, 12, 36, 11}},
        {"11E9-0E-0X\n", held, {2013, 11, 10, 0, 0, 0}},
        {"0E/0X/11E9 1E:2X\n", held, {2013, 11, 10, 23, 34, 0}},
        {"5 Jun 11E9 0E:2X:3E\n", held, {2013, 6, 5, 11, 34, 47}},
        {"1E Dec 11E9 00:00:00\n", held, {2013, 12, 23, 0, 0, 0}},
        {"X Feb 1200 01:02:03", held, {2016, 2, 10, 1, 2, 3}},
        {"1E:3E:3E\n", held, {2013, 3, 13, 23, 47, 47}},
    };
    for (const datecase &c : cases) {
        SCOPED_TRACE(c.s);
        std::tm t = c.held;
        calendo::process_date(c.s, t, 0, clock26);
        expectdate(t, c.want);
        std::tm once = c.held;
        EXPECT_TRUE(calendo::knownshape(c.s, once));
    }
}

// Every field the one pass sets, and every failure, is the scanners' own:
// on the shapes, on strings a byte away from them, in every calendar mode.
TEST(ProcessDate, CommonShapesAsTheScannersReadThem) {
    const std::vector<std::string> cases = {
        "11E9-03-1E 10:30:0E\n",
        "11E9-03-1E 10:30:0E",
        "0000-03-1E 10:30:00",
        "11E9-00-1E 10:30:00",
        "11E9-03-00 10:30:00",
        "11E9-03-1e 10:30:00",
        "11E9-13-01 10:30:00",
        "11E9-03-1E 20:30:00",
        "11E9-03-1E 10:50:00",
        "11E9-03-1E 10:30:51",
        "11E9/03-1E 10:30:00",
        "11E9-03-1E 10:30:00 ",
        " 11E9-03-1E 10:30:00",
        "11E9-02-25 00:00:00",
        "11E9-0E-0X\n",
        "11E9-0E-0X",
        "0000-0E-0X",
        "11E9-00-0X",
        "11E9-0E-00",
        "11E9-0E-0x",
        "11E9-0E/0X",
        "11E9 0E-0X",
        "0E/0X/11E9 1E:2X\n",
        "00/0X/11E9 1E:2X",
        "0E/00/11E9 1E:2X",
        "0E/0X/0000 1E:2X",
        "0E/0X/11E9 1E;2X",
        "0E/0X-11E9 1E:2X",
        "0E/0X/11E9 1E:2X:",
        "5 Jun 11E9 0E:2X:3E\n",
        "1E Dec 11E9 00:00:00",
        "0 Dec 11E9 00:00:00",
        "5 Irv 11E9 0E:2X:3E",
        "5 jun 11E9 0E:2X:3E",
        "5 June 11E9 0E:2X:3",
        "5 Jux 11E9 0E:2X:3E",
        "5 Jun 0000 0E:2X:3E",
        "+5 Jun 11E9 0E:2X:3",
        "Y Jun 11E9 0E:2X:3E",
        "5-Jun 11E9 0E:2X:3E",
        "2X Feb 11E9 00:00:00",
        "1E:3E:3E\n",
        "1E:3E:3E",
        "20:3E:3E",
        "1E:3E:3e",
        "1E:3E;3E",
        "1E-3E:3E",
        "+1:3E:3E",
        "1E:3E:3E\r",
        "",
        "\n",
        "-1 day\n",
    };
    const std::tm starts[] = {held, record(2012, 2, 29, 23, 59, 59), record(1999, 12, 31, 1, 2, 3)};
    for (const std::string &s : cases) {
        for (int mode = 0; mode < 4; ++mode) {
            for (const std::tm &start : starts) {
                SCOPED_TRACE("\"" + s + "\" in mode " + std::to_string(mode));
                std::tm fast = start, scanned = start;
                int fastfail = 0, scanfail = 0;
                std::string fastmessage, scanmessage;
                try {
                    calendo::process_date(s, fast, mode, clock26);
                } catch (const numerals::fatal &e) {
                    fastfail = e.status();
                    fastmessage = e.what();
                }
                try {
                    calendo::scan_date(s, scanned, mode, clock26);
                } catch (const numerals::fatal &e) {
                    scanfail = e.status();
                    scanmessage = e.what();
                }
                EXPECT_EQ(fastfail, scanfail);
                EXPECT_EQ(fastmessage, scanmessage);
                EXPECT_EQ(fast.tm_year, scanned.tm_year);
                EXPECT_EQ(fast.tm_mon, scanned.tm_mon);
                EXPECT_EQ(fast.tm_mday, scanned.tm_mday);
                EXPECT_EQ(fast.tm_hour, scanned.tm_hour);
                EXPECT_EQ(fast.tm_min, scanned.tm_min);
                EXPECT_EQ(fast.tm_sec, scanned.tm_sec);
                EXPECT_EQ(fast.tm_wday, scanned.tm_wday);
                EXPECT_EQ(fast.tm_yday, scanned.tm_yday);
            }
        }
    }
}

} // namespace
