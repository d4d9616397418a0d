#ifndef NUMERALS_DECPARTS_H
#define NUMERALS_DECPARTS_H

// The steps of doztodec, for its own tests; not installed.

#include <cstddef>
#include <string>
#include <string_view>

namespace numerals {

// The value of s when it has the common shape, an optional '-' and digits
// with at most one ';' among them, read in one pass exactly as doztodec reads
// it; false, with out unchanged, for every other text.
bool readplain(std::string_view s, double &out);

// Empty when s is a valid numeral text, else the message for its first fault.
std::string errorclear(std::string_view s);

// Works the exponent whose 'e' stands at expspot into the digits of s.
int expkill(std::string &s, std::size_t expspot);

double wholedec(std::string_view s);
double fracdec(std::string_view s);
int decmify(char c);

} // namespace numerals

#endif
