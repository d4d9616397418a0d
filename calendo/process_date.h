#ifndef CALENDO_PROCESS_DATE_H
#define CALENDO_PROCESS_DATE_H

#include <array>
#include <ctime>
#include <string_view>

namespace calendo {

struct nameday {
    std::string_view longname;
    std::string_view shortname;
    int num; // tm_wday
};

struct monthdays {
    std::string_view longname;
    std::string_view shortname;
    int num; // tm_mon; 12 is the Symmetry leap week
};

inline constexpr std::array<nameday, 7> weekdays = {{
    {"Sunday", "Sun", 0},
    {"Monday", "Mon", 1},
    {"Tuesday", "Tue", 2},
    {"Wednesday", "Wed", 3},
    {"Thursday", "Thu", 4},
    {"Friday", "Fri", 5},
    {"Saturday", "Sat", 6},
}};

inline constexpr std::array<monthdays, 13> months = {{
    {"January", "Jan", 0},
    {"February", "Feb", 1},
    {"March", "Mar", 2},
    {"April", "Apr", 3},
    {"May", "May", 4},
    {"June", "Jun", 5},
    {"July", "Jul", 6},
    {"August", "Aug", 7},
    {"September", "Sep", 8},
    {"October", "Oct", 9},
    {"November", "Nov", 10},
    {"December", "Dec", 11},
    {"Irvember", "Irv", 12},
}};

// Lays the date string s over the held record: the fields it names are set,
// the others kept; then its steps of date arithmetic (+N days, -N months,
// tomorrow ...) move the date, in the order written.  In the Gregorian-input
// modes (0 and 1) the weekday and the day of the year are recomputed and the
// date is validated, which may throw; in the Symmetry-input modes (2 and 3)
// the record and the steps are in the Symmetry calendar.  today is the clock's
// date and time in the calendar of the input, for now, today, tomorrow and
// yesterday.  A string that names nothing, steps and blanks aside, throws
// (status 11).
int process_date(std::string_view s, std::tm &thetime, int usesymm, const std::tm &today);

// The same read by the scanners alone, without the one pass over the
// shapes of shapes.h that process_date tries first.
int scan_date(std::string_view s, std::tm &thetime, int usesymm, const std::tm &today);

// The same with the held record itself for the clock.
int process_date(std::string_view s, std::tm &thetime, int usesymm);

// The scanners, in the order process_date calls them.  None reads outside s.
int parse_for_year(std::string_view s, std::tm &thetime);
int parse_for_alpha_month(std::string_view s, std::tm &thetime);
int parse_for_hyphen_month(std::string_view s, std::tm &thetime);
int parse_for_slash_month(std::string_view s, std::tm &thetime);
int parse_for_weekday(std::string_view s, std::tm &thetime);
int parse_sexa_time(std::string_view s, std::tm &thetime);
int parse_tgm_time(std::string_view s, std::tm &thetime);

// s holds four Tim digits; sets tm_min and gives the seconds past the minute.
int timtosec(std::string_view s, std::tm &thetime);

} // namespace calendo

#endif
