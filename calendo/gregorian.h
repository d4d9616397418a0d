#ifndef CALENDO_GREGORIAN_H
#define CALENDO_GREGORIAN_H

#include <array>
#include <ctime>
#include <string_view>

namespace calendo {

// The years the weekday table covers, and so the only years a date may have.
inline constexpr int firstyear = 1700;
inline constexpr int lastyear = 2699;

struct centtab {
    int twocent;  // the century: the year's first two decimal digits
    int firstday; // its key: the weekday shift that century's years start from
};

// The weekday key of each century.  400 Gregorian years are exactly 20871
// weeks, so the keys repeat every four centuries.
inline constexpr std::array<centtab, 10> centuries = {{
    {17, 4},
    {18, 2},
    {19, 0},
    {20, 6},
    {21, 4},
    {22, 2},
    {23, 0},
    {24, 6},
    {25, 4},
    {26, 2},
}};

// A century's key without the table: 6, 4, 2 and 0 for the centuries
// that are 0, 1, 2 and 3 past a multiple of four, as the 400-year cycle repeats.
constexpr int centurykey(int cent) {
    return 2 * (3 - cent % 4);
}
static_assert([] {
    for (const centtab &row : centuries)
        if (centurykey(row.twocent) != row.firstday) return false;
    return true;
}());

// Throws "YEAR is not a leap year" (status 2), the year in dozenal.
[[noreturn]] void notleapyear(int year);

// 1 when cent * 100 + year is a Gregorian leap year.
int leapyear(int cent, int year);

// The weekday (0 = Sunday) of a date from 1700 to 2699; month 1 to 12.  Throws
// the year message (status 10) or the month message (status 3).
int dayofweek(int year, int month, int day);

// The day of the year, from 0, of tm_year, tm_mon (0 to 11) and tm_mday.
int ydays_from_date(const std::tm &thetime);

// Sets tm_mon and tm_mday from dayyear, the day of tm_year counted from 0.
int date_from_ydays(int dayyear, std::tm &thetime);

// Checks the year, the day of the month, 29 February, the hour, the minute
// and the second, in that order; throws the first failure with its status.
int errorcheck(std::string_view s, const std::tm &thetime);

} // namespace calendo

#endif
