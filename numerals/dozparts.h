#ifndef NUMERALS_DOZPARTS_H
#define NUMERALS_DOZPARTS_H

// The two halves of expnotate; not installed.

#include <string>

namespace numerals {

// A plain form whose first digit at zenspot - 1 is not zero (or has no point).
void posexp(std::string &s, int zenspot);
// A plain form with a point right after its first digit at zenspot - 1.
void negexp(std::string &s, int zenspot);

} // namespace numerals

#endif
