#include "calendo/process_date.h"

#include "calendo/chars.h"
#include "calendo/gregorian.h"
#include "numerals/dec.h"
#include "numerals/error.h"

#include <array>
#include <cstdint>
#include <string>

namespace calendo {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t yearwidth = 4;
constexpr std::size_t fieldwidth = 2; // month, day, hour, minute, second
constexpr std::size_t timwidth = 4;

// The digits of one field, collected up to the field's width.
class field {
  public:
    explicit field(std::size_t width) : width_(width) {}
    bool full() const { return n_ == width_; }
    bool empty() const { return n_ == 0; }
    void add(char c) {
        if (!full()) text_[n_++] = c;
    }
    void reverse() {
        for (std::size_t i = 0, j = n_; i + 1 < j; ++i, --j) std::swap(text_[i], text_[j - 1]);
    }
    std::string_view text() const { return {text_, n_}; }
    // What doztodec makes of these digits, without its checks and scratch
    // copies: a field holds nothing but 0-9, X and E, at most four of them.
    int value() const {
        int v = 0;
        for (char c : text()) v = v * 12 + digitvalue(c);
        return v;
    }

  private:
    char text_[yearwidth] = {};
    std::size_t n_ = 0;
    std::size_t width_;
};

// Which capitals occur in s: a name can only stand where its first letter does,
// and most date strings hold no name at all.
class capitals {
  public:
    explicit capitals(std::string_view s) {
        for (char c : s)
            if (c >= 'A' && c <= 'Z') mask_ |= bit(c);
    }
    static constexpr std::uint32_t bit(char c) { return std::uint32_t{1} << (c - 'A'); }
    bool has(char c) const { return (mask_ >> (c - 'A') & 1) != 0; }
    // Whether any capital but the digits X and E occurs: no name begins with those.
    bool any() const { return (mask_ & ~(bit('X') | bit('E'))) != 0; }

  private:
    std::uint32_t mask_ = 0;
};

// The first row of table whose long name, or else short name, occurs in s;
// its index goes to row and the name's position is returned.
template <class Table>
std::size_t findname(std::string_view s, const Table &table, std::size_t &row) {
    const capitals caps(s);
    row = table.size();
    if (!caps.any()) return npos;
    for (row = 0; row < table.size(); ++row) {
        if (!caps.has(table[row].longname[0])) continue;
        std::size_t at = s.find(table[row].longname);
        if (at == npos) at = s.find(table[row].shortname);
        if (at != npos) return at;
    }
    return npos;
}

// The digits among the (at most two) characters before s[end]; a character of
// stops among them ends the field there.
field before(std::string_view s, std::size_t end, std::string_view stops = {}) {
    field f(fieldwidth);
    std::size_t from = end;
    while (from > 0 && end - from < fieldwidth && stops.find(s[from - 1]) == npos) --from;
    for (std::size_t i = from; i < end; ++i)
        if (isdatedigit(s[i])) f.add(s[i]);
    return f;
}

// From s[from]: digits, skipping everything else, until the field is full, a
// stop character is reached or the string ends.
field after(std::string_view s, std::size_t from, char stop) {
    field f(fieldwidth);
    for (std::size_t i = from; i < s.size() && !f.full() && s[i] != stop; ++i)
        if (isdatedigit(s[i])) f.add(s[i]);
    return f;
}

// A field of a hyphen date: from s[from] to the end, a blank or a punctuation
// character (the '-' among them); its first two digits.
field hyphenfield(std::string_view s, std::size_t from) {
    field f(fieldwidth);
    for (std::size_t i = from; i < s.size() && !isblankish(s[i]) && !ispunctuation(s[i]); ++i)
        if (isdatedigit(s[i])) f.add(s[i]);
    return f;
}

// The day written next to a month name at s[at]: up to two digits before it,
// read backwards and not past a punctuation character; else up to two after
// it, kept only when a ',' ends them.
field dayofname(std::string_view s, std::size_t at) {
    field f(fieldwidth);
    for (std::size_t i = at + 1; i-- > 0;) {
        if (isdatedigit(s[i])) {
            f.add(s[i]);
            if (f.full()) break;
        } else if (ispunctuation(s[i])) {
            break;
        }
    }
    f.reverse();
    if (!f.empty()) return f;
    field g(fieldwidth);
    std::size_t i = at;
    for (; i < s.size() && s[i] != ','; ++i)
        if (isdatedigit(s[i])) g.add(s[i]);
    return i < s.size() ? g : field(fieldwidth);
}

int yearlength(int year) {
    return leapyear(0, year) ? 366 : 365;
}

// Whether word occurs in s and its first occurrence stands before at.
bool saidbefore(std::string_view s, std::string_view word, std::size_t at) {
    const std::size_t w = s.find(word);
    return w != npos && w < at;
}

} // namespace

namespace {

// The year: the last run of exactly four digits, unless it is 0000.  seen
// tells whether any such run stood in s.
int yearof(std::string_view s, std::tm &thetime, bool &seen) {
    int year = 0;
    seen = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!isdatedigit(s[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && isdatedigit(s[end])) ++end;
        // Four digits right after ':' or ';' belong to a time (the Tims of 10;3X41).
        if (end - i == yearwidth && (i == 0 || (s[i - 1] != ';' && s[i - 1] != ':'))) {
            field f(yearwidth);
            for (std::size_t k = i; k < end; ++k) f.add(s[k]);
            year = f.value();
            seen = true;
        }
        i = end;
    }
    if (year == 0) return -1;
    thetime.tm_year = year - 1900;
    return 0;
}

} // namespace

int parse_for_year(std::string_view s, std::tm &thetime) {
    bool seen;
    return yearof(s, thetime, seen);
}

int parse_for_alpha_month(std::string_view s, std::tm &thetime) {
    std::size_t row;
    const std::size_t at = findname(s, months, row);
    if (at == npos) return -1;
    const field day = dayofname(s, at);
    thetime.tm_mday = day.empty() ? 1 : day.value();
    return months[row].num;
}

namespace {

// A hyphen date: its month (or -1), with found set when it named a month or
// a day.
int hyphendate(std::string_view s, std::tm &thetime, bool &found) {
    std::size_t monthat = npos, dayat = npos;
    bool odd = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '-') continue;
        (odd ? monthat : dayat) = i + 1;
        odd = !odd;
    }
    int month = -1;
    if (monthat != npos) {
        const field m = hyphenfield(s, monthat);
        if (!m.empty() && m.value() != 0) month = m.value() - 1;
    }
    const field day = dayat != npos ? hyphenfield(s, dayat) : field(fieldwidth);
    if (!day.empty())
        thetime.tm_mday = day.value();
    else if (month >= 0)
        thetime.tm_mday = 1;
    found = month >= 0 || !day.empty();
    return month;
}

int slashdate(std::string_view s, std::tm &thetime, bool &found) {
    found = false;
    const std::size_t slash = s.find('/');
    if (slash == npos) return -1;
    const field m = before(s, slash);
    const field day = after(s, slash + 1, '/');
    const int month = m.empty() ? -1 : m.value() - 1;
    if (!day.empty())
        thetime.tm_mday = day.value();
    else if (month >= 0)
        thetime.tm_mday = 1;
    found = month >= 0 || !day.empty();
    return month;
}

} // namespace

int parse_for_hyphen_month(std::string_view s, std::tm &thetime) {
    bool found;
    return hyphendate(s, thetime, found);
}

int parse_for_slash_month(std::string_view s, std::tm &thetime) {
    bool found;
    return slashdate(s, thetime, found);
}

int parse_for_weekday(std::string_view s, std::tm &thetime) {
    std::size_t row;
    const std::size_t at = findname(s, weekdays, row);
    if (at == npos) return -1;
    const int base = thetime.tm_wday;
    const int target = weekdays[row].num;
    thetime.tm_wday = target;

    int offset;
    if (saidbefore(s, "last", at)) {
        offset = target < base ? target - base : target - base - 7;
    } else {
        const int ahead = target == 0 ? 7 : target;
        offset = ahead > base ? ahead - base : 7 - (base - ahead);
        if (saidbefore(s, "next", at)) offset += 7;
    }

    int day = thetime.tm_yday + offset;
    while (day < 0) {
        --thetime.tm_year;
        day += yearlength(thetime.tm_year + 1900);
    }
    while (day >= yearlength(thetime.tm_year + 1900)) {
        day -= yearlength(thetime.tm_year + 1900);
        ++thetime.tm_year;
    }
    thetime.tm_yday = day;
    date_from_ydays(day, thetime);
    return 0;
}

int parse_sexa_time(std::string_view s, std::tm &thetime) {
    const std::size_t first = s.find(':');
    if (first == npos) {
        thetime.tm_hour = thetime.tm_min = thetime.tm_sec = 0;
        return -1;
    }
    const field hour = before(s, first);
    if (!hour.empty()) thetime.tm_hour = hour.value();
    const field minute = after(s, first + 1, ':');
    if (!minute.empty()) thetime.tm_min = minute.value();
    const std::size_t second = s.find(':', first + 1);
    if (second == npos) {
        thetime.tm_sec = 0;
    } else {
        const field sec = after(s, second + 1, ':');
        if (!sec.empty()) thetime.tm_sec = sec.value();
    }
    return 0;
}

int parse_tgm_time(std::string_view s, std::tm &thetime) {
    const std::size_t point = s.rfind(';');
    if (point == npos) return -1;
    const field hour = before(s, point, ";");
    thetime.tm_hour = hour.empty() ? 0 : hour.value();
    char tims[timwidth] = {'0', '0', '0', '0'};
    for (std::size_t i = 0; i < timwidth && point + 1 + i < s.size(); ++i) {
        if (!isdatedigit(s[point + 1 + i])) break;
        tims[i] = s[point + 1 + i];
    }
    thetime.tm_sec = timtosec(std::string_view(tims, timwidth), thetime);
    return 0;
}

int timtosec(std::string_view s, std::tm &thetime) {
    // A Tim is 25/144 of a second; adding half the divisor rounds halves up.
    const long tims = static_cast<long>(numerals::doztodec(s));
    const long seconds = (tims * 25 * 2 + 144) / (144 * 2);
    thetime.tm_min = static_cast<int>(seconds / 60);
    return static_cast<int>(seconds % 60);
}

namespace {

// The digits of s[at, at + n), all of them date digits.
bool digitsat(std::string_view s, std::size_t at, std::size_t n, int &value) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!isdatedigit(s[i])) return false;
        v = v * 12 + digitvalue(s[i]);
    }
    value = v;
    return true;
}

// The shape nearly every line of a file has, YYYY-MM-DD HH:MM:SS with
// nothing else but a newline, read in one pass.  The scanners read it the
// same way (a year, a hyphen month and day, a sexagesimal time); a year or
// month of zero, which the scanners treat apart, is left to them.
bool fixedshape(std::string_view s, std::tm &thetime) {
    if (s.size() == 20 && s[19] == '\n') s.remove_suffix(1);
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ':')
        return false;
    int year, month, day, hour, minute, second;
    if (!digitsat(s, 0, 4, year) || !digitsat(s, 5, 2, month) || !digitsat(s, 8, 2, day) ||
        !digitsat(s, 11, 2, hour) || !digitsat(s, 14, 2, minute) || !digitsat(s, 17, 2, second) ||
        year == 0 || month == 0)
        return false;
    thetime.tm_year = year - 1900;
    thetime.tm_mon = month - 1;
    thetime.tm_mday = day;
    thetime.tm_hour = hour;
    thetime.tm_min = minute;
    thetime.tm_sec = second;
    return true;
}

bool blank(std::string_view s) {
    for (char c : s)
        if (!isblankish(c)) return false;
    return true;
}

[[noreturn]] void nothingfound(std::string_view s) {
    if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    s = s.substr(0, s.find('\0'));
    throw numerals::fatal("calendo:  error:  no date or time in \"" + std::string(s) + "\"\n", 11);
}

// The scanners, each looking for its item anywhere in s.  Text that names
// nothing at all is refused rather than read as 1 January.
void scan(std::string_view s, std::tm &thetime) {
    bool seen;
    if (yearof(s, thetime, seen) == 0) {
        thetime.tm_mon = 0;
        thetime.tm_mday = 1;
    }
    bool hyphen = false, slash = false;
    int month = parse_for_alpha_month(s, thetime);
    if (month == -1) month = hyphendate(s, thetime, hyphen);
    if (month == -1) month = slashdate(s, thetime, slash);
    const bool found = hyphen || slash || month >= 0;
    const int weekday = month < 0 ? parse_for_weekday(s, thetime) : -1;
    int time = parse_sexa_time(s, thetime);
    if (time == -1) time = parse_tgm_time(s, thetime);

    if (!seen && !found && weekday == -1 && time == -1 && !blank(s)) nothingfound(s);
    if (month == -1 && weekday == -1 && time == -1) {
        thetime.tm_mon = 0;
        thetime.tm_mday = 1;
    } else if (month >= 0) {
        thetime.tm_mon = month;
    }
}

} // namespace

int process_date(std::string_view s, std::tm &thetime, int usesymm) {
    if (!fixedshape(s, thetime)) scan(s, thetime);
    if (usesymm == 0 || usesymm == 1) {
        thetime.tm_wday = dayofweek(thetime.tm_year + 1900, thetime.tm_mon + 1, thetime.tm_mday);
        thetime.tm_yday = ydays_from_date(thetime);
        errorcheck(s, thetime);
    }
    return 0;
}

} // namespace calendo
