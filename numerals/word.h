#ifndef NUMERALS_WORD_H
#define NUMERALS_WORD_H

#include <cstdint>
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
// Inline, from two 64-bit sets of the byte values below 128: readers ask it
// of every character.
inline int isdozdig(char c) {
    constexpr auto set = [](std::string_view chars, unsigned from) {
        std::uint64_t bits = 0;
        for (char ch : chars)
            if (static_cast<unsigned char>(ch) - from < 64)
                bits |= std::uint64_t{1} << (static_cast<unsigned char>(ch) - from);
        return bits;
    };
    constexpr std::string_view numeral = "0123456789ABETXabetx-;";
    constexpr std::uint64_t low = set(numeral, 0), high = set(numeral, 64);
    const unsigned u = static_cast<unsigned char>(c);
    if (u < 64) return static_cast<int>(low >> u & 1);
    if (u < 128) return static_cast<int>(high >> (u - 64) & 1);
    return 0;
}

} // namespace numerals

#endif
