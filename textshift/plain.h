#ifndef TEXTSHIFT_PLAIN_H
#define TEXTSHIFT_PLAIN_H

#include "textshift/shift.h"

#include <string>
#include <string_view>

namespace textshift {

// The defining filter: the whole text in memory, taken a byte at a time, and
// every number converted by the defining conversion.  What the block path of
// shifter writes for a text must be exactly this; the tests and the fuzz
// target hold it to that.
std::string plainshift(const settings &set, std::string_view text);

} // namespace textshift

#endif
