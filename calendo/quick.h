#ifndef CALENDO_QUICK_H
#define CALENDO_QUICK_H

// The '%' conversions of the usual formats written straight from the record,
// skipping strftime and the rewriting of its numbers: the defining path is
// strftime's text for the conversion, tokenized (timetext.h, tokenize.h),
// and for any record this path writes the same or declines.  Measured on
// the benchmark's 200,000 dates of the fixed shape in UTC, calendo runs 4.9
// times the instructions without it (3.1 times on the mixed shapes); %Z
// alone, in Europe/Berlin, saves a quarter of the time (1.38 times as long
// without it).  Fuzzed against the defining path by fuzz/calendo_expand.cpp.

#include "calendo/process_date.h"
#include "calendo/shortcopy.h"
#include "numerals/digits.h"
#include "numerals/doz.h"

#include <array>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace calendo {

namespace quickpath {

inline void pair(char *at, long long v) {
    std::memcpy(at, &numerals::digitpairs[static_cast<std::size_t>(v) * 2], 2);
}

// A decimal field of a fixed width (a value below 10 to the width, written
// with leading zeros) tokenizes to its dozenal numeral filled with '0' to
// the same width; larger or negative values are left to strftime.
inline std::size_t padded(char *at, long long v, std::size_t width) {
    switch (width) {
    case 2:
        if (v < 0 || v > 99) return 0;
        pair(at, v);
        return 2;
    case 3:
        if (v < 0 || v > 999) return 0;
        at[0] = numerals::alphabet[static_cast<std::size_t>(v / 144)];
        pair(at + 1, v % 144);
        return 3;
    default:
        if (v < 0 || v > 9999) return 0;
        pair(at, v / 144);
        pair(at + 2, v % 144);
        return 4;
    }
}

// The day as %e writes it: a blank before a single digit.
inline std::size_t spaced(char *at, long long v) {
    if (v < 0 || v > 9) return padded(at, v, 2);
    at[0] = ' ';
    at[1] = static_cast<char>('0' + v);
    return 2;
}

// A name with room to be copied slack bytes at a time.
struct paddedname {
    char text[slack];
    std::size_t size;
};

// The C locale's names are those of the parser's tables, Irvember aside.
template <std::size_t N, class Table>
constexpr std::array<paddedname, N> padnames(const Table &table,
                                             std::string_view Table::value_type::*which) {
    std::array<paddedname, N> t{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view n = table[i].*which;
        for (std::size_t k = 0; k < n.size(); ++k) t[i].text[k] = n[k];
        t[i].size = n.size();
    }
    return t;
}
inline constexpr auto shortdays = padnames<7>(weekdays, &nameday::shortname);
inline constexpr auto longdays = padnames<7>(weekdays, &nameday::longname);
inline constexpr auto shortmonths = padnames<12>(months, &monthdays::shortname);
inline constexpr auto longmonths = padnames<12>(months, &monthdays::longname);

template <std::size_t N>
inline std::size_t name(char *at, int i, const std::array<paddedname, N> &table) {
    if (i < 0 || static_cast<std::size_t>(i) >= N) return 0;
    const paddedname &n = table[static_cast<std::size_t>(i)];
    std::memcpy(at, n.text, slack); // every name fits: one move, as shortcopy makes it
    return n.size;
}

// The zone's name as %Z prints it, unless it is empty (strftime then names
// the zone of TZ) or holds a digit (a number to rewrite).
inline std::size_t zonename(char *at, const char *name, std::size_t room) {
    if (name == nullptr || *name == '\0') return 0;
    std::size_t n = 0;
    for (; name[n] != '\0'; ++n)
        if (n == room || (name[n] >= '0' && name[n] <= '9')) return 0;
    std::memcpy(at, name, n);
    return n;
}

inline bool yearish(const std::tm &t) {
    return t.tm_year >= 1000 - 1900 && t.tm_year <= 9999 - 1900;
}

} // namespace quickpath

// The longest text quick writes: "September", "Wednesday".
inline constexpr std::size_t quickroom = 9;

// Writes at at (room for slack characters) the tokenized strftime
// expansion of the conversion '%' letter, straight from the record; its
// length, or 0 for the letters and values it leaves to strftime.
[[gnu::always_inline]] inline std::size_t quick(char letter, const std::tm &t, char *at) {
    using namespace quickpath;
    switch (letter) {
    case 'Y': return yearish(t) ? padded(at, t.tm_year + 1900LL, 4) : 0;
    case 'y': return yearish(t) ? padded(at, (t.tm_year + 1900LL) % 100, 2) : 0;
    case 'm': return padded(at, t.tm_mon + 1LL, 2);
    case 'd': return padded(at, t.tm_mday, 2);
    case 'e': return spaced(at, t.tm_mday);
    case 'j': return padded(at, t.tm_yday + 1LL, 3);
    case 'H': return padded(at, t.tm_hour, 2);
    case 'M': return padded(at, t.tm_min, 2);
    case 'S': return padded(at, t.tm_sec, 2);
    case 'a': return name(at, t.tm_wday, shortdays);
    case 'A': return name(at, t.tm_wday, longdays);
    case 'b': return name(at, t.tm_mon, shortmonths);
    case 'B': return name(at, t.tm_mon, longmonths);
    case 'p': std::memcpy(at, t.tm_hour > 11 ? "PM" : "AM", 2); return 2;
    case 'Z': return zonename(at, t.tm_zone, quickroom);
    default: return 0;
    }
}

// Appends to out the same text; false, with out unchanged, for the letters
// and values it leaves to strftime.
inline bool quickexpansion(char letter, const std::tm &t, std::string &out) {
    char text[slack];
    const std::size_t n = quick(letter, t, text);
    out.append(text, n);
    return n > 0;
}

} // namespace calendo

#endif
