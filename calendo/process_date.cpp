#include "calendo/process_date.h"

#include "calendo/chars.h"
#include "calendo/get_symmdate.h"
#include "calendo/gregorian.h"
#include "calendo/shapes.h"
#include "numerals/dec.h"
#include "numerals/error.h"

#include <algorithm>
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
        for (char c : text()) v = v * 12 + datedigits[static_cast<unsigned char>(c)];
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

int parse_for_year(std::string_view s, std::tm &thetime) {
    int year = 0;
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
        }
        i = end;
    }
    // The last candidate counts, and 0000 is no year.
    if (year == 0) return -1;
    thetime.tm_year = year - 1900;
    return 0;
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

// What a hyphen or a slash date names: the month (from 0), or -1 when its
// field has no digits or is 0; the day when its field has digits, else the
// 1st when there is a month.
int monthandday(const field &month, const field &day, std::tm &thetime) {
    const int mon = month.empty() || month.value() == 0 ? -1 : month.value() - 1;
    if (!day.empty())
        thetime.tm_mday = day.value();
    else if (mon >= 0)
        thetime.tm_mday = 1;
    return mon;
}

} // namespace

int parse_for_hyphen_month(std::string_view s, std::tm &thetime) {
    // Odd hyphens start a month field and even ones a day field; later
    // ones replace earlier ones.
    std::size_t monthat = npos, dayat = npos;
    bool odd = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '-') continue;
        (odd ? monthat : dayat) = i + 1;
        odd = !odd;
    }
    const field month = monthat != npos ? hyphenfield(s, monthat) : field(fieldwidth);
    const field day = dayat != npos ? hyphenfield(s, dayat) : field(fieldwidth);
    return monthandday(month, day, thetime);
}

int parse_for_slash_month(std::string_view s, std::tm &thetime) {
    const std::size_t slash = s.find('/');
    if (slash == npos) return -1;
    return monthandday(before(s, slash), after(s, slash + 1, '/'), thetime);
}

namespace {

// The weekday named in s, if any: tm_wday becomes it, and offset the days
// from the record's date to the day meant.
bool weekdaystep(std::string_view s, std::tm &thetime, int &offset) {
    std::size_t row;
    const std::size_t at = findname(s, weekdays, row);
    if (at == npos) return false;
    const int base = thetime.tm_wday;
    const int target = weekdays[row].num;
    thetime.tm_wday = target;
    if (saidbefore(s, "last", at)) {
        offset = target < base ? target - base : target - base - 7;
    } else {
        const int ahead = target == 0 ? 7 : target;
        offset = ahead > base ? ahead - base : 7 - (base - ahead);
        if (saidbefore(s, "next", at)) offset += 7;
    }
    return true;
}

// The weekday of a Symmetry date: the same steps, in Symmetry years.
int symmetryweekday(std::string_view s, std::tm &thetime) {
    int offset;
    if (!weekdaystep(s, thetime, offset)) return -1;
    symmetryof(symnewyear(thetime.tm_year + 1900) + thetime.tm_yday + offset, thetime);
    return 0;
}

} // namespace

int parse_for_weekday(std::string_view s, std::tm &thetime) {
    int offset;
    if (!weekdaystep(s, thetime, offset)) return -1;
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

// One item of date arithmetic: the clock, then count days (tomorrow,
// yesterday); or count days or months on from the date.
struct step {
    enum class kind { clock, days, months } what;
    int count;
};

struct unitword {
    std::string_view name;
    step::kind what;
    int times;
};

// The units a count may take; a week is seven days and a year twelve months,
// so that a year from 29 February is 28 February, as twelve months are.
constexpr std::array<unitword, 8> units = {{
    {"day", step::kind::days, 1},
    {"days", step::kind::days, 1},
    {"week", step::kind::days, 7},
    {"weeks", step::kind::days, 7},
    {"month", step::kind::months, 1},
    {"months", step::kind::months, 1},
    {"year", step::kind::months, 12},
    {"years", step::kind::months, 12},
}};

struct clockword {
    std::string_view name;
    int days;
};

constexpr std::array<clockword, 4> clockwords = {{
    {"now", 0},
    {"today", 0},
    {"tomorrow", 1},
    {"yesterday", -1},
}};

// A count far beyond the supported years, which no step can bring back.
constexpr int countcap = 10000000;

// The word of s at from: its end, and the word without one ',' after it.
std::string_view wordat(std::string_view s, std::size_t from, std::size_t &end) {
    end = from;
    while (end < s.size() && !isblankish(s[end])) ++end;
    std::string_view w = s.substr(from, end - from);
    if (!w.empty() && w.back() == ',') w.remove_suffix(1);
    return w;
}

const unitword *unitof(std::string_view w) {
    for (const unitword &u : units)
        if (w == u.name) return &u;
    return nullptr;
}

// Calls found(from, to, step) for every item of date arithmetic in s, in the
// order written, and gives their number.  Items are whole words, a ',' after
// one allowed: a clock word, or a sign and dozenal digits followed by a unit,
// with or without blanks between.  A '-' inside a word stays the hyphen
// date's, and a count without its unit stays the scanners'.
template <class F> std::size_t forsteps(std::string_view s, F &&found) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        if (isblankish(s[i])) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        std::size_t end;
        const std::string_view w = wordat(s, from, end);
        i = end;
        const char c = w.empty() ? '\0' : w[0];
        if (c == 'n' || c == 't' || c == 'y') {
            for (const clockword &k : clockwords) {
                if (w != k.name) continue;
                found(from, from + w.size(), step{step::kind::clock, k.days});
                ++n;
            }
            continue;
        }
        if ((c != '+' && c != '-') || w.size() < 2 || !isdatedigit(w[1])) continue;
        std::size_t k = 1;
        int count = 0;
        for (; k < w.size() && isdatedigit(w[k]); ++k)
            count = std::min(count * 12 + datedigits[static_cast<unsigned char>(w[k])], countcap);
        std::size_t to = from + w.size();
        const unitword *u = unitof(w.substr(k));
        if (u == nullptr && k == w.size()) {
            // The unit as the next word.
            std::size_t next = end;
            while (next < s.size() && isblankish(s[next])) ++next;
            std::size_t after;
            const std::string_view unit = wordat(s, next, after);
            u = unitof(unit);
            if (u != nullptr) {
                to = next + unit.size();
                i = after;
            }
        }
        if (u == nullptr) continue;
        found(from, to, step{u->what, (c == '-' ? -count : count) * u->times});
        ++n;
    }
    return n;
}

// What the scanners found.
struct scanned {
    bool named; // some scanner set a field of the record
    bool time;  // among them the time of day
};

// The scanners, each looking for its item anywhere in s.
scanned scan(std::string_view s, std::tm &thetime, bool symmetry) {
    const int year = parse_for_year(s, thetime);
    if (year == 0) {
        thetime.tm_mon = 0;
        thetime.tm_mday = 1;
    }
    int month = parse_for_alpha_month(s, thetime);
    if (month == -1) month = parse_for_hyphen_month(s, thetime);
    if (month == -1) month = parse_for_slash_month(s, thetime);
    // The weekday counts on from the record's date in its own calendar.
    int weekday = -1;
    if (month < 0) weekday = symmetry ? symmetryweekday(s, thetime) : parse_for_weekday(s, thetime);
    int time = parse_sexa_time(s, thetime);
    if (time == -1) time = parse_tgm_time(s, thetime);

    if (month == -1 && weekday == -1 && time == -1) {
        thetime.tm_mon = 0;
        thetime.tm_mday = 1;
    } else if (month >= 0) {
        thetime.tm_mon = month;
    }
    return {year == 0 || month >= 0 || weekday == 0 || time == 0, time == 0};
}

// The weekday and the day of the year of a Gregorian date, and its checks.
void gregoriancheck(std::string_view s, std::tm &thetime) {
    thetime.tm_wday = dayofweek(thetime.tm_year + 1900, thetime.tm_mon + 1, thetime.tm_mday);
    thetime.tm_yday = ydays_from_date(thetime);
    errorcheck(s, thetime);
}

void movedays(std::tm &thetime, int n, bool gregorian) {
    if (gregorian)
        adddays(thetime, n);
    else
        addsymmdays(thetime, n);
}

void apply(const step &st, std::tm &thetime, const std::tm &today, bool gregorian, bool timegiven) {
    switch (st.what) {
    case step::kind::clock:
        thetime.tm_year = today.tm_year;
        thetime.tm_mon = today.tm_mon;
        thetime.tm_mday = today.tm_mday;
        thetime.tm_wday = today.tm_wday;
        thetime.tm_yday = today.tm_yday;
        if (!timegiven) {
            thetime.tm_hour = today.tm_hour;
            thetime.tm_min = today.tm_min;
            thetime.tm_sec = today.tm_sec;
        }
        if (st.count != 0) movedays(thetime, st.count, gregorian);
        break;
    // Even a step of none moves a Symmetry day past its month into the next.
    case step::kind::days: movedays(thetime, st.count, gregorian); break;
    case step::kind::months:
        if (gregorian)
            addmonths(thetime, st.count);
        else
            addsymmmonths(thetime, st.count);
        break;
    }
    // Each step stays within the years there are dates for, so that no count
    // can carry the arithmetic beyond them.
    if (!supportedyear(thetime.tm_year + 1900)) yearoutofrange();
}

} // namespace

int process_date(std::string_view s, std::tm &thetime, int usesymm, const std::tm &today) {
    if (!knownshape(s, thetime)) return scan_date(s, thetime, usesymm, today);
    if (usesymm == 0 || usesymm == 1) gregoriancheck(s, thetime);
    return 0;
}

int scan_date(std::string_view s, std::tm &thetime, int usesymm, const std::tm &today) {
    const bool gregorian = usesymm == 0 || usesymm == 1;
    // The scanners read the string without its steps: a '-' of "-1 day"
    // would be a hyphen date's, and the digits of "+1000 days" a year.
    std::string masked;
    const std::size_t steps = forsteps(s, [&](std::size_t from, std::size_t to, const step &) {
        if (masked.empty()) masked = s;
        for (std::size_t i = from; i < to; ++i) masked[i] = ' ';
    });
    std::tm laid = thetime;
    const scanned found = scan(steps != 0 ? std::string_view(masked) : s, laid, !gregorian);
    if (!found.named && steps == 0 && !blank(s)) nothingfound(s);
    // Steps alone move the date held, with its time of day.
    if (found.named || steps == 0) thetime = laid;
    if (steps != 0) {
        // The date the string names must be a real one before it is moved.
        if (gregorian)
            gregoriancheck(s, thetime);
        else
            symm_errcheck(thetime);
        forsteps(s, [&](std::size_t, std::size_t, const step &st) {
            apply(st, thetime, today, gregorian, found.time);
        });
    }
    if (gregorian) gregoriancheck(s, thetime);
    return 0;
}

int process_date(std::string_view s, std::tm &thetime, int usesymm) {
    const std::tm held = thetime;
    return process_date(s, thetime, usesymm, held);
}

} // namespace calendo
