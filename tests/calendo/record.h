#ifndef TESTS_CALENDO_RECORD_H
#define TESTS_CALENDO_RECORD_H

#include "calendo/steps.h"
#include "numerals/error.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace calendotest {

// A held record for a Gregorian date and time, with the weekday and the day of
// the year filled in by std::chrono (not by the code under test).
inline std::tm record(int y, int m, int d, int hour = 0, int min = 0, int sec = 0) {
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)},
                             day{static_cast<unsigned>(d)}};
    const sys_days days{ymd};
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_wday = static_cast<int>(weekday{days}.c_encoding());
    t.tm_yday = static_cast<int>((days - sys_days{year{y} / January / 1}).count());
    return t;
}

// The record of an instant in UTC, as the C library fills it (zone "GMT").
inline std::tm utc(std::chrono::sys_seconds when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm r{};
    gmtime_r(&t, &r);
    return r;
}

// The '%' conversions of s expanded for t in the calendar mode, in place,
// by the steps the output chain runs.
inline void expandformat(std::string &s, std::tm &t, int usesymm) {
    calendo::steps format(s);
    std::string out;
    format.expand(out, t, usesymm);
    s.swap(out);
}

// Runs f, which must throw the fatal error with this message and status.
template <class F> void expectfatal(F f, const std::string &message, int status) {
    try {
        f();
        ADD_FAILURE() << "no failure; expected " << message;
    } catch (const numerals::fatal &e) {
        EXPECT_EQ(e.message(), message);
        EXPECT_EQ(e.status(), status);
    }
}

} // namespace calendotest

#endif
