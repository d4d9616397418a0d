#ifndef MEASURA_PRINT_H
#define MEASURA_PRINT_H

#include <cstdio>
#include <string>

namespace measura {

// Prints value as one dozenal line, byte for byte what doz prints for the
// text of value written with "%.*f" at precision 308.  doznum is the reused
// work buffer.
int printvalue(std::string &doznum, double value, int places, int expnot, std::FILE *out = stdout);

// The same line, always through the "%.*f" text and doz.
int printfixed(std::string &doznum, double value, int places, int expnot, std::FILE *out = stdout);

} // namespace measura

#endif
