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
// the others kept.  In the Gregorian-input modes (0 and 1) the weekday and the
// day of the year are recomputed and the date is validated, which may throw.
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
