#ifndef NUMERALS_DOZPARTS_H
#define NUMERALS_DOZPARTS_H

// The suite's own parts of the printer: the fast printer, the forgiving rule,
// exponential notation and the precision of a value; not installed.

#include <cstddef>
#include <cstdint>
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

// Whether digits worth c units of 12^-q, cut from a (a >= 0), print as c + 1
// units: when the place is coarser than a's last bit (a·12^q < 2^48) and a
// lies within a·2^-50 below that next step, the cut digits show only the
// double's representation error, and the step is what was meant.
bool forgiven(double a, std::uint64_t c, int q);

// Adds one unit of the last digit before end to the digits from first on,
// skipping a point, and carries; true when it carried out of the first digit
// (which left every digit 0).
bool carry(char *first, char *end);

// Applies forgiven to a printed line from line to end (no newline; a plain or
// exponential form already cut) of value, carrying one unit up through the
// digits where it holds; a significand that reaches 10;0... becomes 1;0...
// one place up.  The line may grow by one byte past end; gives its new end.
char *forgive(char *line, char *end, double value);

// Rewrites a plain form in place into exponential notation.
void expnotate(std::string &s);

// The whole part of x as a precision: above maxprecis it reports so and gives
// maxprecis; NaN and values below the int range give -1.
int precisionof(double x);

// A plain form whose first digit at zenspot - 1 is not zero (or has no point).
void posexp(std::string &s, int zenspot);
// A plain form with a point right after its first digit at zenspot - 1.
void negexp(std::string &s, int zenspot);

} // namespace numerals

#endif
