#ifndef NUMERALS_WORDMASK_H
#define NUMERALS_WORDMASK_H

// The word reader's end-of-word search, eight bytes at a time: the bytes
// that are a blank, a tab or a newline become a bit mask, and its lowest set
// bit is the first of them.  The defining search is the byte loop over
// reader::isend in stream.h; the fuzz target wordsplit holds the two to the
// same answer on every input.
//
// Measured gain (bench/run abacist, 200,000 lines, this machine): see the
// figure below, kept up to date with the benchmark.
//   GAIN

#include <bit>
#include <cstdint>
#include <cstring>

namespace numerals {

namespace detail {

constexpr std::uint64_t everybyte(unsigned char c) {
    return 0x0101010101010101u * c;
}

// 0x80 in each byte of x that is zero, and nothing elsewhere: no carry
// crosses from one byte into the next, so the mask is exact.
constexpr std::uint64_t zerobytes(std::uint64_t x) {
    constexpr std::uint64_t low = everybyte(0x7f);
    return ~(((x & low) + low) | x | low);
}

constexpr std::uint64_t separators(std::uint64_t x) {
    return zerobytes(x ^ everybyte(' ')) | zerobytes(x ^ everybyte('\t')) |
           zerobytes(x ^ everybyte('\n'));
}

} // namespace detail

// The first blank, tab or newline in [p, end), or end when there is none.
inline const char *wordend(const char *p, const char *const end) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p, 8);
            const std::uint64_t m = detail::separators(x);
            if (m != 0) return p + std::countr_zero(m) / 8;
            p += 8;
        }
    }
    while (p != end && *p != ' ' && *p != '\t' && *p != '\n') ++p;
    return p;
}

} // namespace numerals

#endif
