#include "calendo/get_symmdate.h"

#include "calendo/gregorian.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <algorithm>
#include <string>

namespace calendo {

namespace {

constexpr double meanyear = 365.24232082;
constexpr double quartersperweek = 0.07547169811320754; // 4/53
constexpr double monthsperday = 0.03278688524590164;    // 2/61
constexpr int irvember = 12;
// Day 0 of the Modified Julian Days, 17 November 1858, counted from 1970.
constexpr int mjdzero = days_from_civil(1858, 11, 17);
static_assert(mjdzero == -40587);

// The estimate of convtosym lands one month too far on the last day of a
// quarter's second and third months, where it gives day 0.
void monthend(std::tm &thetime) {
    if (thetime.tm_mday != 0) return;
    --thetime.tm_mon;
    const int m = thetime.tm_mon;
    thetime.tm_mday = (m == 1 || m == 4 || m == 7 || m == 10) ? 31 : 30;
}

} // namespace

int symm_errcheck(const std::tm &thetime) {
    const int year = thetime.tm_year + 1900;
    if (thetime.tm_mon >= irvember && !issymleapyear(year)) notleapyear(year);
    return 0;
}

int symmtofixed(const std::tm &thetime) {
    return symnewyear(thetime.tm_year + 1900) + daysbfmonth(thetime.tm_mon + 1) + thetime.tm_mday;
}

int getgregdate(int judate, std::tm &thetime) {
    // judate is the Modified Julian Day plus one.
    const civil c = civil_from_days(judate - 1 + mjdzero);
    thetime.tm_year = c.year - 1900;
    thetime.tm_mon = c.month;
    thetime.tm_mday = c.day;
    return 0;
}

int get_judate(const std::tm &thetime) {
    return days_from_civil(thetime.tm_year + 1900, thetime.tm_mon + 1, thetime.tm_mday) - mjdzero;
}

int fixed_to_symyear(int judate, int &firstday) {
    int year = static_cast<int>((judate + 678575) / meanyear) + 1;
    int first = symnewyear(year);
    if (first < judate && judate - first > 363) {
        const int next = symnewyear(year + 1);
        if (judate >= next) {
            ++year;
            first = next;
        }
    } else if (first > judate) {
        --year;
        first = symnewyear(year);
    }
    firstday = first;
    return year;
}

int convtosym(std::tm &thetime, int judate, int symyear, int firstday) {
    const int dayofyear = judate - firstday + 1;
    thetime.tm_yday = dayofyear - 1;
    thetime.tm_year = symyear - 1900;
    const int weekofyear = static_cast<int>(dayofyear / 7.0 + 1);
    const int currquart = static_cast<int>(weekofyear * quartersperweek + 1);
    const int dayofquart = dayofyear - (currquart - 1) * 91;
    const int monthofquart = static_cast<int>(dayofquart * monthsperday + 1);
    const int symmonth = (currquart - 1) * 3 + monthofquart;
    thetime.tm_mon = symmonth - 1;
    thetime.tm_mday = dayofyear - daysbfmonth(symmonth);
    return 0;
}

int get_symmdate(std::tm &thetime, int &usesymm) {
    if (usesymm == 2 || usesymm == 3) {
        if (usesymm == 3) usesymm = 1;
        symm_errcheck(thetime);
        const int n = symmtofixed(thetime);
        getgregdate(n, thetime);
        thetime.tm_mon -= 1;
        thetime.tm_wday = ((n + 2) % 7 + 7) % 7;
        thetime.tm_yday = ydays_from_date(thetime);
    }
    if (usesymm == 1) symmetryof(get_judate(thetime), thetime);
    return 0;
}

void symmetryof(int mjd, std::tm &thetime) {
    int first;
    const int year = fixed_to_symyear(mjd, first);
    convtosym(thetime, mjd, year, first);
    monthend(thetime);
}

void addsymmdays(std::tm &thetime, int n) {
    symmetryof(symmtofixed(thetime) - 1 + n, thetime);
}

void addsymmmonths(std::tm &thetime, int n) {
    // A day beyond its month counts on first, as everywhere in this calendar.
    symmetryof(symmtofixed(thetime) - 1, thetime);
    // Irvember lies after December's last day: it steps as December does, and
    // lands on the last day of its month unless that is December of a year
    // with an Irvember of its own.
    const int december = irvember - 1;
    const bool inirvember = thetime.tm_mon == irvember;
    const int count = (thetime.tm_year + 1900) * 12 + (inirvember ? december : thetime.tm_mon) + n;
    const int year = floordiv(count, 12);
    const int mon = count - year * 12;
    // Days before the next month less the days before this one.
    const int length = daysbfmonth(mon + 2) - daysbfmonth(mon + 1);
    thetime.tm_year = year - 1900;
    if (inirvember && mon == december && issymleapyear(year)) {
        thetime.tm_mon = irvember;
    } else {
        thetime.tm_mon = mon;
        thetime.tm_mday = inirvember ? length : std::min(thetime.tm_mday, length);
    }
}

} // namespace calendo
