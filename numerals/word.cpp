/*
 * Reads one word character by character without locking the stream; two separators in a row give
 * an empty word and 0.
 */
#include "numerals/word.h"

#include <climits>

namespace numerals {

int getword(std::string &s, int lim, std::FILE *in) {
    s.clear();
    // A lim of 8 keeps six characters.
    const long keep = lim > 2 ? lim - 2 : 0;
    long count = 0;
    int c;
    while ((c = getc_unlocked(in)) != EOF) {
        if (c == ' ' || c == '\t' || c == '\n') break;
        if (count < keep) s.push_back(static_cast<char>(c));
        ++count;
    }
    if (c == EOF && count == 0) return -1;
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

} // namespace numerals
