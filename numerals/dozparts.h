#ifndef NUMERALS_DOZPARTS_H
#define NUMERALS_DOZPARTS_H

// The suite's fast printer and the two halves of expnotate; not installed.

#include <cstddef>
#include <string>

namespace numerals {

// The most fraction digits dozfast writes, and the room its line may take.
inline constexpr int dozfastplaces = 200;
inline constexpr std::size_t dozfastroom = 16 + 1 + dozfastplaces + 1;

// Writes at p, which has dozfastroom bytes, the line dozline makes for value
// and gives its end; nullptr, with nothing written, for the values and
// notations it leaves to dozline: exponential notation, a whole part of 2^53
// or more, and values too small or not finite.
char *dozfast(char *p, double value, int places, int expnot);

class writer;
// Puts the line dozprint prints into out: straight into its buffer where
// dozfast can, else built in line by dozline.
void dozwrite(writer &out, std::string &line, double value, int places, int expnot);

// A plain form whose first digit at zenspot - 1 is not zero (or has no point).
void posexp(std::string &s, int zenspot);
// A plain form with a point right after its first digit at zenspot - 1.
void negexp(std::string &s, int zenspot);

} // namespace numerals

#endif
