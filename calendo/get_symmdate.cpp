#include "calendo/get_symmdate.h"

#include "calendo/gregorian.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <string>

namespace calendo {

namespace {

constexpr double meanyear = 365.24232082;
constexpr double quartersperweek = 0.07547169811320754; // 4/53
constexpr double monthsperday = 0.03278688524590164;    // 2/61
constexpr int irvember = 12;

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

// Fliegel and Van Flandern: the divisions by 146097, 1461 and 2447 peel off the
// 400-year cycles, the years and the months (counted from March).
int getgregdate(int judate, std::tm &thetime) {
    const int jd = judate + 2400000;
    int l = jd + 68569;
    const int n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const int i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const int j = 80 * l / 2447;
    const int day = l - 2447 * j / 80;
    l = j / 11;
    const int month = j + 2 - 12 * l;
    const int year = 100 * (n - 49) + i + l;
    thetime.tm_year = year - 1900;
    thetime.tm_mon = month;
    thetime.tm_mday = day;
    return 0;
}

// Counting the year from March puts the leap day last, so the month lengths
// before it follow (153 m + 2) / 5.
int get_judate(const std::tm &thetime) {
    const int month = thetime.tm_mon + 1;
    const int a = (14 - month) / 12;
    const int y = thetime.tm_year + 6700 - a;
    const int mm = month + 12 * a - 3;
    const int jd =
        thetime.tm_mday + (153 * mm + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return jd - 2400001;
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
    if (usesymm == 1) {
        const int m = get_judate(thetime);
        int first;
        const int year = fixed_to_symyear(m, first);
        convtosym(thetime, m, year, first);
        monthend(thetime);
    }
    return 0;
}

} // namespace calendo
