/*
 * Does Gregorian calendar arithmetic on a std::tm, whose tm_year counts from 1900 and tm_mon from
 * 0. Steps of days go through a running day count, steps of months through a running month count,
 * and days of the year through a table of month starts. The table helpers index by month without
 * checking it, so the month must be in range before they are called; dayofweek and errorcheck test
 * it themselves and throw a fatal with a status.
 */
#include "calendo/gregorian.h"

#include "calendo/process_date.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <algorithm>
#include <array>
#include <string>

namespace calendo {

namespace {

const char yearmessage[] =
    "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be calculated\n";
const char monthmessage[] = "calendo:  error:  invalid month\n";

constexpr std::array<int, 12> daysbefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> longestday = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// How far each month's first day is moved on in the week from 1 January in a
// common year (days before it, mod 7).  The year's own leap day is already
// counted in yy / 4, so a leap year's January and February take one less.
constexpr std::array<int, 12> monthkeys = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
constexpr int leapjankey = 6;
constexpr int leapfebkey = 2;

// The day of the year, from 0, that month mon (0 to 11) starts on.
int monthstart(int mon, int year) {
    return daysbefore[static_cast<std::size_t>(mon)] + (mon >= 2 && leapyear(0, year) ? 1 : 0);
}

std::string dozenal(int n) {
    std::string s;
    numerals::dectodoz(s, n);
    return s;
}

} // namespace

void notleapyear(int year) {
    throw numerals::fatal("calendo:  error:  " + dozenal(year) + " is not a leap year\n", 2);
}

void yearoutofrange() {
    throw numerals::fatal(yearmessage, 10);
}

int leapyear(int cent, int year) {
    // The year may come split or whole: 20 and 24 give the same sum as 0 and 2024.
    const int y = cent * 100 + year;
    return ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 1 : 0;
}

int daysinmonth(int year, int mon) {
    return longestday[static_cast<std::size_t>(mon)] - (mon == 1 && !leapyear(0, year) ? 1 : 0);
}

void adddays(std::tm &thetime, int n) {
    const civil c = civil_from_days(
        days_from_civil(thetime.tm_year + 1900, thetime.tm_mon + 1, thetime.tm_mday) + n);
    thetime.tm_year = c.year - 1900;
    thetime.tm_mon = c.month - 1;
    thetime.tm_mday = c.day;
}

void addmonths(std::tm &thetime, int n) {
    // Months counted from year 0 carry across years in both directions: January 2024 less one
    // month is 24287, which floordiv splits into year 2023 and month 11, December.
    const int count = (thetime.tm_year + 1900) * 12 + thetime.tm_mon + n;
    const int year = floordiv(count, 12);
    thetime.tm_year = year - 1900;
    thetime.tm_mon = count - year * 12;
    thetime.tm_mday = std::min(thetime.tm_mday, daysinmonth(year, thetime.tm_mon));
}

int dayofweek(int year, int month, int day) {
    if (!supportedyear(year)) yearoutofrange();
    const int cent = year / 100;
    const int yy = year - 100 * cent;
    const int key = centurykey(cent);
    if (month < 1 || month > 12) throw numerals::fatal(monthmessage, 3);
    int mkey = monthkeys[static_cast<std::size_t>(month - 1)];
    if (leapyear(cent, yy) && month == 1) mkey = leapjankey;
    if (leapyear(cent, yy) && month == 2) mkey = leapfebkey;
    // Each year moves the weekday on by one, each leap day by one more.
    const int w = yy / 4 + key + yy + mkey;
    // For 1 January 2000 the sum is 0 + 6 + 0 + 6, and the day makes it 13, so the result is 6,
    // Saturday.
    return (w + day) % 7;
}

int ydays_from_date(const std::tm &thetime) {
    return monthstart(thetime.tm_mon, thetime.tm_year + 1900) + thetime.tm_mday - 1;
}

int date_from_ydays(int dayyear, std::tm &thetime) {
    const int year = thetime.tm_year + 1900;
    int mon = 0;
    while (mon < 11 && monthstart(mon + 1, year) <= dayyear) ++mon;
    // The last month starting on or before dayyear holds it: day 59 is 29 February in 2024, where
    // March starts on 60, but 1 March in 2023.
    thetime.tm_mon = mon;
    thetime.tm_mday = dayyear - monthstart(mon, year) + 1;
    return 0;
}

int errorcheck(std::string_view, const std::tm &thetime) {
    const int year = thetime.tm_year + 1900;
    if (!supportedyear(year)) yearoutofrange();
    if (thetime.tm_mon < 0 || thetime.tm_mon > 11) throw numerals::fatal(monthmessage, 3);
    const auto mon = static_cast<std::size_t>(thetime.tm_mon);
    // The table gives February 29 days in every year, so 29 February of a common year passes here
    // and gets the leap year message below. The month test above keeps the index in range.
    if (thetime.tm_mday > longestday[mon])
        throw numerals::fatal("calendo:  error:  " + std::string(months[mon].longname) +
                                  " does not have " + dozenal(thetime.tm_mday) + " days\n",
                              1);
    if (thetime.tm_mon == 1 && thetime.tm_mday == 29 && !leapyear(0, year)) notleapyear(year);
    if (thetime.tm_hour > 23) throw numerals::fatal("calendo:  error:  hour is too large\n", 7);
    if (thetime.tm_min > 59) throw numerals::fatal("calendo:  error:  minute is too large\n", 8);
    // A second of 60 is let through, as tm_sec has room for a leap second.
    if (thetime.tm_sec > 60) throw numerals::fatal("calendo:  error:  second is too large\n", 9);
    return 0;
}

} // namespace calendo
