#ifndef CALENDO_TIMETEXT_H
#define CALENDO_TIMETEXT_H

#include <ctime>
#include <string>

namespace calendo {

// No one pads a field to a million characters: a wider width, in a "%" or
// an "@" conversion, is a mistake that would build a line of gigabytes.
inline constexpr std::size_t maxwidth = 1000000;
inline constexpr char widthtoolarge[] = "calendo:  error:  conversion width is too large\n";

// Put before every format given to strftime, so that its result is never
// empty: a result of 0 then only means that the room was too small.
inline constexpr char mark = '#';

// The expansion of the strftime format fmt for thetime, however long.
void timetext(std::string &out, const char *fmt, const std::tm &thetime);

// The same for a format that begins with the mark, which the expansion
// leaves out.
void markedtext(std::string &out, const char *fmt, const std::tm &thetime);

} // namespace calendo

#endif
