#ifndef CALENDO_SHAPES_H
#define CALENDO_SHAPES_H

// The shapes nearly every line of a date file has, read in one pass each:
// YYYY-MM-DD HH:MM:SS, YYYY-MM-DD, MM/DD/YYYY HH:MM, D Mon YYYY HH:MM:SS
// and HH:MM:SS, each with nothing else but a newline.  The defining path is
// the scanners of process_date.cpp (each looking for its item anywhere in
// the string), which read these shapes the same way: for any string and
// record this path sets the same fields to the same values, or declines.
// A year or month of zero, which the scanners treat apart, is left to them.
// Measured with callgrind on the benchmark's mixed shapes in Europe/Berlin,
// calendo runs 1.74 times the instructions a line without it (2,765 against
// 1,590); the fixed shape was read in one pass before and costs 20 more a
// line here.  Fuzzed against the scanners by fuzz/calendo_shapes.cpp.

#include <ctime>
#include <string_view>

namespace calendo {

// Sets the fields that s names, as the scanners would; false, with the
// record unchanged, when s has none of the shapes.
bool knownshape(std::string_view s, std::tm &thetime);

} // namespace calendo

#endif
