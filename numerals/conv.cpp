/*
 * Holds the notice text and reads a stream word by word.
 */
#include "numerals/conv.h"

#include <climits>

namespace numerals {

const char *const notice[3] = {
    "Copyright (C) 2026 the dozenal suite authors.",
    "Licensed under the MIT License: see the LICENSE file that comes with the suite.",
    "This program comes with ABSOLUTELY NO WARRANTY, to the extent permitted by law.",
};

int getword(std::string &s, int lim, std::FILE *in) {
    s.clear();
    const long keep = lim > 2 ? lim - 2 : 0;
    long count = 0;
    int c;
    while ((c = getc_unlocked(in)) != EOF) {
        if (c == ' ' || c == '\t' || c == '\n') break;
        // With lim 21, 19 characters are kept; the rest are only counted.
        if (count < keep) s.push_back(static_cast<char>(c));
        ++count;
    }
    // -1 needs EOF before any character; two separators in a row give 0.
    if (c == EOF && count == 0) return -1;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

} // namespace numerals
