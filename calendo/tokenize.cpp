#include "calendo/tokenize.h"

#include "calendo/chars.h"
#include "numerals/doz.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace calendo {

namespace {

constexpr std::array<bool, 256> separators = [] {
    std::array<bool, 256> t{};
    for (char c : tokchars) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool isseparator(char c) {
    return separators[static_cast<unsigned char>(c)];
}

// Up to 19 digits fit an unsigned 64-bit number exactly.
constexpr std::size_t exactdigits = 19;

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

} // namespace

void dozint(std::string &out, unsigned long long n) {
    char digits[24];
    char *const end = digits + sizeof digits;
    const char *const begin = numerals::dozdigits(end, n);
    out.assign(begin, static_cast<std::size_t>(end - begin));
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

void tokenizecount(std::string &s) {
    // Seconds before 1970 are negative: the sign is no part of the number
    // (as it is of a zone's offset), so the digits after it are rewritten
    // as every other number is and the sign stays in front.
    std::size_t sign = s.find('-');
    if (sign != std::string::npos && (sign + 1 == s.size() || !isdecimal(s[sign + 1])))
        sign = std::string::npos;
    if (sign != std::string::npos) s[sign] = ' ';
    tokenize(s);
    if (sign != std::string::npos) s[sign] = '-';
}

} // namespace calendo
