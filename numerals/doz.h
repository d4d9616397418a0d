#ifndef NUMERALS_DOZ_H
#define NUMERALS_DOZ_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace numerals {

// The twelve digits, in order.
inline constexpr std::string_view alphabet = "0123456789XE";

// The longest plain form dectodoz writes: DBL_MAX has 286 digits, and a
// fraction is written to this length in all.
inline constexpr std::size_t plainlen = 309;

// The most fraction digits a precision may ask for.
inline constexpr int maxprecis = 308;

// The plain form of a double: digits with no leading zeros, a '-' for a
// negative value and, when there is a fraction, ';' and fraction digits up to
// 309 characters in all.  Digits are cut, never rounded.  A NaN is written 0;
// an infinity is written as the largest finite double of its sign.
int dectodoz(std::string &doznum, double decnum);
// The same text cut to its first maxlen characters (the whole part is always
// written whole), for callers that print no more than that.
int dectodoz(std::string &doznum, double decnum, std::size_t maxlen);

// Prints the decimal text t in dozenal, with at most places fraction digits
// (none, and no point, when places is negative), in exponential notation when
// expnot is 1, and a newline.  t is read before s is written, so both may be
// the same buffer.
int doz(std::string &s, const char *t, int places, int expnot, std::FILE *out = stdout);
// The line doz prints, newline included, left in s.
void dozline(std::string &s, const char *t, int places, int expnot);

// Prints value exactly as doz prints the text "%.*f" writes for it at 308
// decimals, working out only the digits the line shows where that text
// provably reads back as the value itself.
int dozprint(std::string &s, double value, int places, int expnot, std::FILE *out = stdout);
// The line dozprint prints, newline included, left in s.
void dozline(std::string &s, double value, int places, int expnot);

// The precision written in dozenal in s: -1 for a null, empty or non-numeral
// text; above 308 (218 in dozenal) reports it and gives 308.
int dozprecis(const char *s);

} // namespace numerals

#endif
