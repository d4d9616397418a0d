#ifndef CALENDO_TOKENIZE_H
#define CALENDO_TOKENIZE_H

#include <string>
#include <string_view>

namespace calendo {

// What separates the numbers that tokenize rewrites.  '-' and '+' are no
// separators: a sign stays with its number.
inline constexpr std::string_view tokchars = " ,.:;\t\n'\"/!#$%^&*()%";

// Rewrites every decimal number in s as a dozenal numeral of the same width.
int tokenize(std::string &s);

// The same for the count of seconds since 1970 that %s prints: before 1970
// its sign is kept in front of its rewritten digits.
void tokenizecount(std::string &s);

// Writes number over the token s[tokpos, tokpos + toklen), filled on the left
// with '0' to the token's length.
int convert(std::string_view number, std::string &theans, std::size_t tokpos, std::size_t toklen);

// The dozenal numeral of a whole number.
void dozint(std::string &out, unsigned long long n);

} // namespace calendo

#endif
