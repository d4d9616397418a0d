#include "calendo/process_date.h"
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

TEST(ProcessDate, Examples) {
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
        {"0000", held, {2013, 1, 1, 0, 0, 0}},
        {"11E9 0000", record(2020, 6, 6), {2020, 1, 1, 0, 0, 0}}, // the last candidate wins
        {"0000 1200", held, {2016, 1, 1, 0, 0, 0}},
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
        {"now", "now"},
        {"tomorrow", "tomorrow"},
        {"+3 days", "+3 days"},
        {"@1700000000", "@1700000000"},
        {"plain words", "plain words"},
        {"now\n", "now"},                  // without its newline
        {"now\r\n", "now\r"},              // a carriage return is the text's own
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
        {"tomorrow 11E9", held, {2013, 1, 1, 0, 0, 0}},
        {"now Dec", held, {2013, 12, 1, 0, 0, 0}},
        {"+3 days 10:", held, {2013, 3, 13, 12, 11, 0}},
        {"next Mon", held, {2013, 3, 25, 0, 0, 0}},
        {"at 10;6", held, {2013, 3, 13, 12, 30, 0}},
        // A day alone is read, then 1 January as before, since nothing set the month.
        {"day /5", held, {2013, 1, 1, 0, 0, 0}},
        {"day x-y-05", held, {2013, 1, 1, 0, 0, 0}},
        // Year 0000 is no year, but a year was written: 1 January as before.
        {"0000", held, {2013, 1, 1, 0, 0, 0}},
        {"", held, {2013, 1, 1, 0, 0, 0}},
        {" \t\n", held, {2013, 1, 1, 0, 0, 0}},
    };
    for (const datecase &c : kept) {
        std::tm t = c.held;
        EXPECT_NO_THROW(calendo::process_date(c.s, t, 0)) << c.s;
        expectdate(t, c.want);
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
