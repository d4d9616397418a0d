#ifndef CALENDO_GET_SYMMDATE_H
#define CALENDO_GET_SYMMDATE_H

#include <ctime>

namespace calendo {

// Converts the held record as the calendar mode says: 2 from Symmetry to
// Gregorian, 1 from Gregorian to Symmetry, 3 both ways (and then the mode
// becomes 1), 0 not at all.  Irvember in a short Symmetry year throws (status 2).
int get_symmdate(std::tm &thetime, int &usesymm);

// Throws when the record names Irvember in a year that has none.
int symm_errcheck(const std::tm &thetime);

// The Modified Julian Day, plus one, of the Symmetry date in the record; a day
// beyond its month's end counts on into the next month.
int symmtofixed(const std::tm &thetime);

// Writes the Gregorian date of Julian day judate + 2400000 into tm_year,
// tm_mon (counted from 1) and tm_mday.
int getgregdate(int judate, std::tm &thetime);

// The Modified Julian Day of the Gregorian date in the record.
int get_judate(const std::tm &thetime);

// A Symmetry year is leap (53 weeks) for 52 of every 293 years, spread as
// evenly as whole years allow.
constexpr int issymleapyear(int symyear) {
    return (52 * symyear + 146) % 293 < 52 ? 1 : 0;
}

// The MJD of the Monday a Symmetry year starts on: 52 weeks for every year
// before it, and a week for each leap year among them.
constexpr int symnewyear(int symyear) {
    return 364 * (symyear - 1) - 678575 + 7 * ((52 * (symyear - 1) + 146) / 293);
}

// Days of the year before Symmetry month symmonth (1 to 13): quarters of 30,
// 31 and 30 days, that is 30 a month and one more after every third month.
constexpr int daysbfmonth(int symmonth) {
    return 30 * symmonth + symmonth / 3 - 30;
}

// The Symmetry year that holds MJD judate; the MJD of its first day goes to
// firstday.
int fixed_to_symyear(int judate, int &firstday);

// Writes the Symmetry year, month, day and day of the year of MJD judate,
// which lies in symyear, whose first day is firstday.
int convtosym(std::tm &thetime, int judate, int symyear, int firstday);

// Writes the Symmetry year, month, day and day of the year of MJD mjd.
void symmetryof(int mjd, std::tm &thetime);

// Move the Symmetry date in the record n days or n months on (back for a
// negative n); a day beyond its month counts on first.  After a month step a
// day the month lacks becomes its last day; Irvember steps as the end of
// December, and stays Irvember only in December of a leap year.
void addsymmdays(std::tm &thetime, int n);
void addsymmmonths(std::tm &thetime, int n);

} // namespace calendo

#endif
