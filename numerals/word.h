#ifndef NUMERALS_WORD_H
#define NUMERALS_WORD_H

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace numerals {

// Reads one word, ended by a blank, a tab or a newline (consumed, not stored).
// At most lim - 2 characters are stored; the result counts all of them.  A last
// word that the end of input cut short is still a word; only a call that reads
// nothing before the end gives -1.
int getword(std::string &s, int lim, std::FILE *in = stdin);

// 1 for the 22 characters a numeral may hold: 0-9, A B E T X a b e t x, '-', ';'.
// Inline, from a table of its own: readers ask it of every character.
inline int isdozdig(char c) {
    static constexpr auto table = [] {
        std::array<bool, 256> t{};
        for (char ch : std::string_view("0123456789ABETXabetx-;"))
            t[static_cast<unsigned char>(ch)] = true;
        return t;
    }();
    return table[static_cast<unsigned char>(c)] ? 1 : 0;
}

} // namespace numerals

#endif
