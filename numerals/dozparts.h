#ifndef NUMERALS_DOZPARTS_H
#define NUMERALS_DOZPARTS_H

// The suite's own parts of the printer: the fast printer and the printing
// into the writer's buffer; not installed.

#include <cstddef>
#include <string>

namespace numerals {

// From here up a value's last bit is worth more than 10^-308, so its text at
// 308 decimals lies within half a bit of it and reads back as the value.
inline constexpr double exactfrom = 0x1p-960;

// The most fraction digits dozfast writes, and the room its line may take.
inline constexpr int dozfastplaces = 200;
inline constexpr std::size_t dozfastroom = 17 + 1 + dozfastplaces + 1;

// Writes at p, which has dozfastroom bytes, the line dozline makes for value
// and gives its end; nullptr, with nothing written, for the values and
// notations it leaves to dozline: exponential notation, a whole part of 2^53
// or more, and values too small or not finite.
char *dozfast(char *p, double value, int places, int expnot);

class writer;
// Puts the line dozprint prints into out: straight into its buffer where
// dozfast can, else built in line by dozline.
void dozwrite(writer &out, std::string &line, double value, int places, int expnot);

} // namespace numerals

#endif
