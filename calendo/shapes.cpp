#include "calendo/shapes.h"

#include "calendo/chars.h"
#include "calendo/process_date.h"

#include <utility>

namespace calendo {

namespace {

// s is as long as pattern and holds the pattern's characters where it has
// no '.'.  Written out for each place of the pattern, so that the tests are
// those of its separators alone.
template <std::size_t N, std::size_t... I>
[[gnu::always_inline]] inline bool shapedat(std::string_view s, const char (&pattern)[N],
                                            std::index_sequence<I...>) {
    return ((pattern[I] == '.' || s[I] == pattern[I]) && ...);
}

template <std::size_t N>
[[gnu::always_inline]] inline bool shaped(std::string_view s, const char (&pattern)[N]) {
    return s.size() == N - 1 && shapedat(s, pattern, std::make_index_sequence<N - 1>());
}

// The values of the digit fields of s; bad is negative once a field has
// held a byte that is no date digit.
struct fields {
    std::string_view s;
    int bad = 0;
    template <std::size_t N> [[gnu::always_inline]] int value(std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const int d = datedigits[static_cast<unsigned char>(s[at + i])];
            bad |= d;
            v = v * 12 + d;
        }
        return v;
    }
};

// The month of a short name of the Gregorian calendar at s[at], or -1.
int monthnamed(std::string_view s, std::size_t at) {
    const std::string_view w = s.substr(at, 3);
    for (std::size_t m = 0; m < 12; ++m)
        if (months[m].shortname == w) return months[m].num;
    return -1;
}

} // namespace

bool knownshape(std::string_view s, std::tm &thetime) {
    if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    fields f{s};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    switch (s.size()) {
    case 19: // YYYY-MM-DD HH:MM:SS, or D Mon YYYY HH:MM:SS with a day of one digit
    case 20: // D Mon YYYY HH:MM:SS with a day of two digits
        if (s.size() == 19 && shaped(s, "....-..-.. ..:..:..")) {
            year = f.value<4>(0);
            month = f.value<2>(5);
            day = f.value<2>(8);
        } else {
            const std::size_t d = s.size() - 19; // the day's second digit, if any
            if (!shaped(s.substr(d), ". ... .... ..:..:..")) return false;
            const int mon = monthnamed(s, d + 2);
            if (mon < 0) return false;
            year = f.value<4>(d + 6);
            month = mon + 1;
            day = d == 0 ? f.value<1>(0) : f.value<2>(0);
        }
        hour = f.value<2>(s.size() - 8);
        minute = f.value<2>(s.size() - 5);
        second = f.value<2>(s.size() - 2);
        break;
    case 10: // YYYY-MM-DD
        if (!shaped(s, "....-..-..")) return false;
        year = f.value<4>(0);
        month = f.value<2>(5);
        day = f.value<2>(8);
        break;
    case 16: // MM/DD/YYYY HH:MM
        if (!shaped(s, "../../.... ..:..")) return false;
        month = f.value<2>(0);
        day = f.value<2>(3);
        year = f.value<4>(6);
        hour = f.value<2>(11);
        minute = f.value<2>(14);
        break;
    case 8: // HH:MM:SS, on the date held
        if (!shaped(s, "..:..:..")) return false;
        hour = f.value<2>(0);
        minute = f.value<2>(3);
        second = f.value<2>(6);
        if (f.bad < 0) return false;
        thetime.tm_hour = hour;
        thetime.tm_min = minute;
        thetime.tm_sec = second;
        return true;
    default: return false;
    }
    if (f.bad < 0 || year == 0 || month == 0) return false;
    thetime.tm_year = year - 1900;
    thetime.tm_mon = month - 1;
    thetime.tm_mday = day;
    thetime.tm_hour = hour;
    thetime.tm_min = minute;
    thetime.tm_sec = second;
    return true;
}

} // namespace calendo
