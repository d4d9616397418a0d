#include "calendo/expand.h"

#include "calendo/chars.h"
#include "calendo/process_date.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace calendo {

namespace {

constexpr std::size_t firstsize = 256;

// Room for what strftime writes besides its widths: the longest C-locale
// expansion of one conversion is far below this.
constexpr std::size_t roomperconversion = 1024;

constexpr std::array<bool, 256> separators = [] {
    std::array<bool, 256> t{};
    for (char c : tokchars) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool isseparator(char c) {
    return separators[static_cast<unsigned char>(c)];
}

// Put before every format given to strftime, so that its result is never
// empty: a result of 0 then only means that the room was too small.
constexpr char mark = '#';

// Up to 19 digits fit an unsigned 64-bit number exactly.
constexpr std::size_t exactdigits = 19;

// The widest field width among fmt's digits: strftime pads a conversion to it.
std::size_t widthin(const char *fmt) {
    std::size_t width = 0, run = 0;
    for (const char *p = fmt; *p != '\0'; ++p) {
        run = isdecimal(*p) ? std::min(maxwidth + 1, run * 10 + static_cast<std::size_t>(*p - '0'))
                            : 0;
        width = std::max(width, run);
    }
    return width;
}

// A token's number, if it has one: after its leading zeros a digit 1 to 9 and
// the decimal digits that follow.  Its dozenal numeral goes over the token.
void rewrite(std::string &s, std::size_t start, std::size_t len, std::string &number) {
    const std::size_t end = start + len;
    std::size_t first = start;
    while (first < end && s[first] == '0') ++first;
    if (first == end || s[first] < '1' || s[first] > '9') return;
    std::size_t last = first;
    while (last < end && isdecimal(s[last])) ++last;
    if (last - first <= exactdigits) {
        unsigned long long n = 0;
        for (std::size_t i = first; i < last; ++i) n = n * 10 + static_cast<unsigned>(s[i] - '0');
        dozint(number, n);
    } else {
        // Beyond 64 bits the value is the nearest double, whose digits are
        // still fewer than the decimal ones.
        const std::string digits = s.substr(first, last - first);
        numerals::dectodoz(number, std::strtod(digits.c_str(), nullptr));
    }
    convert(number, s, start, len);
}

constexpr long long powersoften[] = {1, 10, 100, 1000, 10000};

// A decimal field of a fixed width (a value below 10 to the width, written
// with leading zeros) tokenizes to its dozenal numeral filled with '0' to
// the same width; larger or negative values are left to strftime.
bool padded(std::string &out, long long v, std::size_t width) {
    if (v < 0 || v >= powersoften[width]) return false;
    out.append(width, '0');
    numerals::dozdigits(out.data() + out.size(), static_cast<std::uint64_t>(v));
    return true;
}

// The day as %e writes it: a blank before a single digit.
bool spaced(std::string &out, long long v) {
    if (v < 0 || v > 9) return padded(out, v, 2);
    out += ' ';
    out += static_cast<char>('0' + v);
    return true;
}

template <class Table>
bool name(std::string &out, int i, const Table &table, std::string_view Table::value_type::*which) {
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return false;
    out += table[static_cast<std::size_t>(i)].*which;
    return true;
}

// The C locale's names are those of the parser's tables, Irvember aside.
constexpr std::array<monthdays, 12> monthnames = [] {
    std::array<monthdays, 12> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = months[i];
    return t;
}();

bool yearish(const std::tm &t) {
    return t.tm_year >= 1000 - 1900 && t.tm_year <= 9999 - 1900;
}

} // namespace

bool quickexpansion(char letter, const std::tm &t, std::string &out) {
    switch (letter) {
    case 'Y': return yearish(t) && padded(out, t.tm_year + 1900LL, 4);
    case 'y': return yearish(t) && padded(out, (t.tm_year + 1900LL) % 100, 2);
    case 'm': return padded(out, t.tm_mon + 1LL, 2);
    case 'd': return padded(out, t.tm_mday, 2);
    case 'e': return spaced(out, t.tm_mday);
    case 'j': return padded(out, t.tm_yday + 1LL, 3);
    case 'H': return padded(out, t.tm_hour, 2);
    case 'M': return padded(out, t.tm_min, 2);
    case 'S': return padded(out, t.tm_sec, 2);
    case 'a': return name(out, t.tm_wday, weekdays, &nameday::shortname);
    case 'A': return name(out, t.tm_wday, weekdays, &nameday::longname);
    case 'b': return name(out, t.tm_mon, monthnames, &monthdays::shortname);
    case 'B': return name(out, t.tm_mon, monthnames, &monthdays::longname);
    case 'p': out += t.tm_hour > 11 ? "PM" : "AM"; return true;
    default: return false;
    }
}

void dozint(std::string &out, unsigned long long n) {
    char digits[24];
    char *const end = digits + sizeof digits;
    const char *const begin = numerals::dozdigits(end, n);
    out.assign(begin, static_cast<std::size_t>(end - begin));
}

namespace {

// The expansion of a format that begins with the mark, without the mark.
void marked(std::string &out, const char *fmt, const std::tm &thetime) {
    char first[firstsize];
    std::size_t n = std::strftime(first, sizeof first, fmt, &thetime);
    if (n > 0) {
        out.assign(first + 1, n - 1);
        return;
    }
    // The text fits in the widest width strftime may pad to, and some room
    // per letter.
    const std::size_t width = widthin(fmt);
    if (width > maxwidth) throw numerals::fatal(widthtoolarge, 4);
    const std::size_t bound = (std::strlen(fmt) + 1) * (width + roomperconversion);
    std::size_t size = firstsize;
    while (n == 0 && size < bound) {
        size = std::min(size * 2, bound);
        out.resize(size);
        n = std::strftime(out.data(), size, fmt, &thetime);
    }
    if (n == 0) {
        out.clear();
        return;
    }
    out.resize(n);
    out.erase(0, 1);
}

} // namespace

void timetext(std::string &out, const char *fmt, const std::tm &thetime) {
    std::string f(1, mark);
    f += fmt;
    marked(out, f.c_str(), thetime);
}

int convert(std::string_view number, std::string &theans, std::size_t tokpos, std::size_t toklen) {
    const std::size_t fill = toklen > number.size() ? toklen - number.size() : 0;
    char *at = theans.data() + tokpos;
    std::fill_n(at, fill, '0');
    number.copy(at + fill, toklen - fill);
    return 0;
}

int tokenize(std::string &s) {
    std::string number;
    // A '-' right after a digit separates (2011-03-05); anywhere else it is
    // a sign that stays with its token (-0500), which is then left alone.
    bool afterdigit = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (isseparator(s[i]) || (s[i] == '-' && afterdigit)) {
            afterdigit = false;
            ++i;
            continue;
        }
        const std::size_t start = i++;
        while (i < s.size() && !isseparator(s[i]) && !(s[i] == '-' && isdecimal(s[i - 1]))) ++i;
        // Judged before the token is rewritten, since X and E are no decimal digits.
        afterdigit = isdecimal(s[i - 1]);
        rewrite(s, start, i - start, number);
    }
    return 0;
}

int dateinsert(std::string &s, std::string_view t, std::size_t pos) {
    s.resize(s.size() - (pos + 1));
    s += t;
    return 0;
}

steps::steps(std::string_view format, const literals &keep) {
    std::string text;
    const auto literal = [&] {
        if (!text.empty()) list_.push_back({std::move(text), 0, false});
        text.clear();
    };
    const std::size_t n = format.size();
    std::size_t i = 0, next = 0;
    while (i < n) {
        const std::size_t stop = next < keep.size() ? keep[next].first : n;
        if (i == stop) {
            text.append(format.substr(i, keep[next].second));
            i += keep[next++].second;
            continue;
        }
        const std::size_t pc = std::min(format.find('%', i), stop);
        text.append(format.substr(i, pc - i));
        i = pc;
        if (i == stop) continue;
        std::size_t letter = pc + 1;
        while (letter < stop && !isletter(format[letter])) ++letter;
        if (letter == stop) {
            // A conversion that never ends is printed as it stands.
            text.append(format.substr(pc, stop - pc));
            i = stop;
            continue;
        }
        literal();
        std::string conversion(1, mark);
        conversion.append(format.substr(pc, letter + 1 - pc));
        list_.push_back({std::move(conversion), format[letter], letter == pc + 1});
        i = letter + 1;
    }
    literal();
}

void steps::expand(std::string &out, std::tm &thetime, int usesymm) {
    for (const step &p : list_) {
        if (p.letter == 0) {
            out += p.text;
            continue;
        }
        if ((p.letter == 'b' || p.letter == 'B') && thetime.tm_yday > 363 &&
            (usesymm == 1 || usesymm == 3))
            thetime.tm_mon = 0;
        if (p.plain && quickexpansion(p.letter, thetime, out)) continue;
        marked(expansion_, p.text.c_str(), thetime);
        tokenize(expansion_);
        out += expansion_;
    }
}

int breakup(std::string &s, std::tm &thetime, int usesymm) {
    std::string scratch;
    return breakup(s, thetime, usesymm, scratch);
}

int breakup(std::string &s, std::tm &thetime, int usesymm, std::string &out, const literals &keep) {
    if (keep.empty() && s.find('%') == std::string::npos) return 0;
    steps format(s, keep);
    out.clear();
    format.expand(out, thetime, usesymm);
    s.swap(out);
    return 0;
}

namespace {

// The first occurrence of the long name, else of the short one, which the
// long one begins with: neither can stand before the first short one.
void renamefirst(std::string &buffer, std::string_view shortname, std::string_view longname,
                 std::string_view newshort, std::string_view newlong) {
    const std::size_t first = buffer.find(shortname);
    if (first == std::string::npos) return;
    if (const std::size_t at = buffer.find(longname, first); at != std::string::npos)
        buffer.replace(at, longname.size(), newlong);
    else
        buffer.replace(first, shortname.size(), newshort);
}

} // namespace

int dectoirv(std::string &buffer, std::tm &thetime) {
    renamefirst(buffer, "Jan", "January", "Irv", "Irvember");
    thetime.tm_mon = 12;
    return 0;
}

int irvtojan(std::string &buffer) {
    renamefirst(buffer, "Irv", "Irvember", "Jan", "January");
    return 0;
}

} // namespace calendo
