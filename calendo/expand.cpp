#include "calendo/expand.h"

#include "calendo/chars.h"
#include "calendo/process_date.h"
#include "numerals/digits.h"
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

// Two dozenal digits of every value below 144, and the third of those below 1728.
constexpr std::array<char, 288> digitpairs = [] {
    std::array<char, 288> t{};
    for (std::size_t v = 0; v < 144; ++v) {
        t[2 * v] = numerals::alphabet[v / 12];
        t[2 * v + 1] = numerals::alphabet[v % 12];
    }
    return t;
}();

void pair(char *at, long long v) {
    std::memcpy(at, &digitpairs[static_cast<std::size_t>(v) * 2], 2);
}

// A decimal field of a fixed width (a value below 10 to the width, written
// with leading zeros) tokenizes to its dozenal numeral filled with '0' to
// the same width; larger or negative values are left to strftime.
std::size_t padded(char *at, long long v, std::size_t width) {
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
std::size_t spaced(char *at, long long v) {
    if (v < 0 || v > 9) return padded(at, v, 2);
    at[0] = ' ';
    at[1] = static_cast<char>('0' + v);
    return 2;
}

// Every write in place may run this far past its text, into room that
// later text overwrites: short copies then take one fixed-size move.
constexpr std::size_t slack = 16;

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
constexpr auto shortdays = padnames<7>(weekdays, &nameday::shortname);
constexpr auto longdays = padnames<7>(weekdays, &nameday::longname);
constexpr auto shortmonths = padnames<12>(months, &monthdays::shortname);
constexpr auto longmonths = padnames<12>(months, &monthdays::longname);

template <std::size_t N> std::size_t name(char *at, int i, const std::array<paddedname, N> &table) {
    if (i < 0 || static_cast<std::size_t>(i) >= N) return 0;
    const paddedname &n = table[static_cast<std::size_t>(i)];
    std::memcpy(at, n.text, slack);
    return n.size;
}

bool yearish(const std::tm &t) {
    return t.tm_year >= 1000 - 1900 && t.tm_year <= 9999 - 1900;
}

// The longest text quick writes: "September", "Wednesday".
constexpr std::size_t quickroom = 9;

// Writes at at (room for slack characters) the tokenized strftime
// expansion of the conversion '%' letter, straight from the record; its
// length, or 0 for the letters and values it leaves to strftime.
inline std::size_t quick(char letter, const std::tm &t, char *at) {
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
    default: return 0;
    }
}

} // namespace

bool quickexpansion(char letter, const std::tm &t, std::string &out) {
    char text[slack];
    const std::size_t n = quick(letter, t, text);
    out.append(text, n);
    return n > 0;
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
    compile(format, keep);
}

void steps::compile(std::string_view format, const literals &keep) {
    text_.clear();
    list_.clear();
    room_ = 0;
    std::size_t start = 0; // of the literal text being gathered in text_
    const auto literal = [&] {
        const std::size_t size = text_.size() - start;
        room_ += size;
        if (size > 0) list_.push_back({start, size, 0, false});
    };
    const std::size_t n = format.size();
    std::size_t i = 0, next = 0;
    while (i < n) {
        const std::size_t stop = next < keep.size() ? keep[next].first : n;
        if (i == stop) {
            text_.append(format.substr(i, keep[next].second));
            i += keep[next++].second;
            continue;
        }
        const std::size_t pc = std::min(format.find('%', i), stop);
        text_.append(format.substr(i, pc - i));
        i = pc;
        if (i == stop) continue;
        std::size_t letter = pc + 1;
        while (letter < stop && !isletter(format[letter])) ++letter;
        if (letter == stop) {
            // A conversion that never ends is printed as it stands.
            text_.append(format.substr(pc, stop - pc));
            i = stop;
            continue;
        }
        literal();
        const std::size_t at = text_.size();
        text_ += mark;
        text_.append(format.substr(pc, letter + 1 - pc));
        list_.push_back({at, text_.size() - at, format[letter], letter == pc + 1});
        text_ += '\0';
        room_ += quickroom;
        start = text_.size();
        i = letter + 1;
    }
    literal();
    // A short literal text is moved slack bytes at once.
    text_.append(slack, '\0');
}

void steps::expand(std::string &out, std::tm &thetime, int usesymm) {
    // Written in place, in room made once for the literal text and the
    // quick conversions; only strftime's expansions need more.
    std::size_t n = out.size();
    if (out.size() < n + room_ + slack) out.resize(n + room_ + slack);
    std::size_t left = room_;
    for (const step &p : list_) {
        if (p.letter == 0) {
            if (p.size <= slack)
                std::memcpy(out.data() + n, text_.data() + p.at, slack); // one move, inlined
            else
                std::memcpy(out.data() + n, text_.data() + p.at, p.size);
            n += p.size;
            left -= p.size;
            continue;
        }
        if ((p.letter == 'b' || p.letter == 'B') && thetime.tm_yday > 363 &&
            (usesymm == 1 || usesymm == 3))
            thetime.tm_mon = 0;
        left -= quickroom;
        if (p.plain) {
            const std::size_t k = quick(p.letter, thetime, out.data() + n);
            n += k;
            if (k > 0) continue;
        }
        marked(expansion_, text_.data() + p.at, thetime);
        tokenize(expansion_);
        if (out.size() < n + expansion_.size() + left + slack)
            out.resize(n + expansion_.size() + left + slack);
        expansion_.copy(out.data() + n, expansion_.size());
        n += expansion_.size();
    }
    out.resize(n);
}

int breakup(std::string &s, std::tm &thetime, int usesymm) {
    std::string scratch;
    return breakup(s, thetime, usesymm, scratch);
}

int breakup(std::string &s, std::tm &thetime, int usesymm, std::string &out, const literals &keep) {
    if (s.find('%') == std::string::npos) return 0;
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
