#ifndef CALENDO_SHORTCOPY_H
#define CALENDO_SHORTCOPY_H

// Short copies in one fixed-size move: the defining path is a copy of the
// n bytes (std::memcpy with the length), which for the few bytes of a
// literal stretch or a name is a call into the C library.  Every write in
// place may run slack bytes past its text, into room that later text
// overwrites.  Measured on the benchmark's 200,000 dates of the fixed shape
// in UTC, calendo takes 1.2 to 1.37 times as long with the exact copies (9%
// more instructions); fuzzed against the exact copies by
// fuzz/calendo_expand.cpp, which checks whole expansions against a plain
// model.

#include <cstddef>
#include <cstring>

namespace calendo {

inline constexpr std::size_t slack = 16;

// Copies n bytes from from to to.  When n is at most slack, slack bytes
// are moved: from must have slack bytes to read, and to room for them.
inline void shortcopy(char *to, const char *from, std::size_t n) {
    if (n <= slack)
        std::memcpy(to, from, slack); // one move, inlined
    else
        std::memcpy(to, from, n);
}

} // namespace calendo

#endif
