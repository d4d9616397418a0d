#ifndef NUMERALS_CONV_H
#define NUMERALS_CONV_H

// The suite's own part of the library, not installed: what only the four
// programs print.  The word reader that used to live here is public, in word.h.
#include "numerals/word.h"

namespace numerals {

// The three lines that follow each program's name and version in its -v text.
extern const char *const notice[3];

} // namespace numerals

#endif
