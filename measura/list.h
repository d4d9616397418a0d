#ifndef MEASURA_LIST_H
#define MEASURA_LIST_H

#include "numerals/stream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace measura {

// The columns of a line of the unit list, each a field padded with blanks to
// its width: the system, the name, the kind, the prefixes it takes ("metric",
// "twelve", "both" or "none") and the table's description, which ends the
// line.  A script cuts them by these widths.
inline constexpr std::size_t listwidths[] = {8, 10, 24, 8};

// The line of the list for one unit, without its newline.
std::string listline(std::string_view sys, std::string_view unit, std::string_view kind,
                     std::string_view what);

// Prints every unit the tables hold, one a line, the TGM units first, then
// the metric and then the customary ones, each group in table order.  With a
// name (a kind, such as "length", or any unit text) only the units that
// measure its kind are printed.  A name that is neither throws the unit
// text's failure.
void listunits(numerals::writer &out, const char *name);

} // namespace measura

#endif
