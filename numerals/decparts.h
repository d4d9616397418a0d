#ifndef NUMERALS_DECPARTS_H
#define NUMERALS_DECPARTS_H

// The steps of doztodec, for its own tests; not installed.

#include <cstddef>
#include <string>
#include <string_view>

namespace numerals {

// Empty when s is a valid numeral text, else the message for its first fault.
std::string errorclear(std::string_view s);

// Works the exponent whose 'e' stands at expspot into the digits of s.
int expkill(std::string &s, std::size_t expspot);

double wholedec(std::string_view s);
double fracdec(std::string_view s);
int decmify(char c);

} // namespace numerals

#endif
