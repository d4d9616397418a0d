#ifndef CALENDO_GREGORIAN_H
#define CALENDO_GREGORIAN_H

#include <cstdint>
#include <ctime>
#include <string_view>

namespace calendo {

// The years the weekday table covers, and so the only years a date may have.
inline constexpr int firstyear = 1700;
inline constexpr int lastyear = 2699;

constexpr bool supportedyear(int year) {
    return year >= firstyear && year <= lastyear;
}

// The weekday key of a century (the year's first two decimal digits).  A
// century of 36524 days is two days short of whole weeks, so each key is two
// less than the one before; into a century that begins with a leap year (a day
// more, which that year's January key takes back) it is one less.  Four
// centuries are exactly 20871 weeks, so the keys repeat: 6, 4, 2 and 0 for the
// centuries 0, 1, 2 and 3 past a multiple of four.
constexpr int centurykey(int cent) {
    return 2 * (3 - cent % 4);
}

// Integer division rounded toward minus infinity, for day counts before 1970.
constexpr int floordiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The days from 1 January 1970 to the Gregorian date year-month-day (month 1
// to 12; a day of 0, or beyond the month, counts on from its first day).
// Counted from March, the leap day is the last day of its year, and the month
// lengths 31, 30, 31, 30, 31 repeat every five months (153 days), so the days
// before a month are (153 m + 2) / 5.  The 400-year cycle of 146097 days
// holds 365 a year, one in four more, and one in a hundred less; 719468 is
// the day count from 1 March of the year 0 to 1970.
constexpr int days_from_civil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = floordiv(y, 400);
    const int yoe = y - era * 400;                                // 0 to 399
    const int doy = (153 * ((month + 9) % 12) + 2) / 5 + day - 1; // from 1 March
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;        // from the cycle's start
    return era * 146097 + doe - 719468;
}

// Seconds since 1970 of the date and time of t counted as UTC: a local time
// as a count, for the zone tables.  A month beyond 0 to 11 counts on into
// the years around, a day beyond the month into the months after.
constexpr std::int64_t localseconds(const std::tm &t) {
    const int count = t.tm_year * 12 + t.tm_mon;
    const int year = floordiv(count, 12);
    const std::int64_t days = days_from_civil(1900 + year, count - year * 12 + 1, t.tm_mday);
    return days * 86400 + t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec;
}

struct civil {
    int year, month, day; // month 1 to 12
};

// The inverse of days_from_civil.  Within a 400-year cycle counted from
// 1 March, doe / 1460 counts the leap days before the day (each ends four
// years of 1461 days), doe / 36524 the century years that have none, and
// doe / 146096 the cycle's own last day, a leap day: without them every year
// is 365 days long.  The month comes from the day of the year by inverting
// (153 m + 2) / 5.
constexpr civil civil_from_days(int days) {
    const int z = days + 719468;
    const int era = floordiv(z, 146097);
    const int doe = z - era * 146097;                                      // 0 to 146096
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // 0 to 399
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // from 1 March
    const int mp = (5 * doy + 2) / 153;                                    // 0 is March
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, doy - (153 * mp + 2) / 5 + 1};
}

// Throws "YEAR is not a leap year" (status 2), the year in dozenal.
[[noreturn]] void notleapyear(int year);

// Throws the message of a year outside firstyear to lastyear (status 10).
[[noreturn]] void yearoutofrange();

// 1 when cent * 100 + year is a Gregorian leap year.
int leapyear(int cent, int year);

// The days of month mon (0 to 11) in year.
int daysinmonth(int year, int mon);

// Move the Gregorian date in the record n days or n months on (back for a
// negative n).  A day of 0 or beyond its month counts on before the days are
// added; after a month step a day the month lacks becomes its last day.  Only
// tm_year, tm_mon and tm_mday change.
void adddays(std::tm &thetime, int n);
void addmonths(std::tm &thetime, int n);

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
