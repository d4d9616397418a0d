#ifndef NUMERALS_WORD_H
#define NUMERALS_WORD_H

#include <cstdio>
#include <string>

namespace numerals {

// Reads one word, ended by a blank, a tab or a newline (consumed, not stored).
// At most lim - 2 characters are stored; the result counts all of them.  A last
// word that the end of input cut short is still a word; only a call that reads
// nothing before the end gives -1.
int getword(std::string &s, int lim, std::FILE *in = stdin);

// 1 for the 22 characters a numeral may hold: 0-9, A B E T X a b e t x, '-', ';'.
int isdozdig(char c);

} // namespace numerals

#endif
