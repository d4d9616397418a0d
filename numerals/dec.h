#ifndef NUMERALS_DEC_H
#define NUMERALS_DEC_H

#include <string_view>

namespace numerals {

// The value of a dozenal numeral.  A text that is not a numeral throws fatal
// with the reader's message and status 1.
double doztodec(std::string_view s);

} // namespace numerals

#endif
