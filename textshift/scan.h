#ifndef TEXTSHIFT_SCAN_H
#define TEXTSHIFT_SCAN_H

// Finding the numbers in a block of text 64 bytes at a time, for the block
// path of shifter; the defining way is plainshift's byte-at-a-time reading
// (plain.cpp), which the fuzz target and the tests hold this to.  Measured
// with bench/run's 50 MB dense text: with the same questions answered by byte
// loops, textshift took 43% longer (346 ms against 242 ms, the fastest of 15
// runs each); on the log text its instructions grow by 15%.

#include "numerals/chars.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textshift {

// A stretch of text as bitmasks, 64 bytes at a time: bit k of one is set
// when byte k is a decimal digit, of the other when it is a digit or a point
// that a digit follows, so that a number is one stretch of set bits.  Bytes
// past the end count as text.
class digitscan {
  public:
    digitscan(const char *text, std::size_t n) : text_(text), n_(n) {}

    // The position of the next digit at or after i, or n.
    std::size_t digit(std::size_t i) { return find(i, false); }
    // The end of the number that starts at i: the next byte at or after i
    // that is neither a digit nor a point that a digit follows, or n.
    std::size_t runend(std::size_t i) { return find(i, true); }
    // The points in [i, j), a number that lies in the 64 bytes last looked
    // at: the first, the second (0 when none) and whether there is any.
    bool points(std::size_t i, std::size_t j, std::size_t &first, std::size_t &second) {
        if (((j - 1) & ~std::size_t{63}) != base_ || i < base_)
            return scalarpoints(i, j, first, second);
        const std::uint64_t span =
            (~std::uint64_t{0} << (i - base_)) & (~std::uint64_t{0} >> (63 - (j - 1 - base_)));
        std::uint64_t m = run_ & ~digits_ & span;
        if (m == 0) return false;
        first = base_ + static_cast<std::size_t>(__builtin_ctzll(m));
        m &= m - 1;
        second = m == 0 ? 0 : base_ + static_cast<std::size_t>(__builtin_ctzll(m));
        return true;
    }

  private:
    std::size_t find(std::size_t i, bool run) {
        while (i < n_) {
            const std::size_t base = i & ~std::size_t{63};
            if (base != base_) load(base);
            const std::uint64_t m = (run ? ~run_ : digits_) & (~std::uint64_t{0} << (i - base));
            if (m != 0) return std::min(n_, base + static_cast<std::size_t>(__builtin_ctzll(m)));
            i = base + 64;
        }
        return n_;
    }

    bool scalarpoints(std::size_t i, std::size_t j, std::size_t &first, std::size_t &second) {
        bool any = false;
        second = 0;
        for (std::size_t k = i; k < j; ++k) {
            if (text_[k] != '.') continue;
            if (!any)
                first = k;
            else if (second == 0)
                second = k;
            any = true;
        }
        return any;
    }

    void load(std::size_t base) {
        base_ = base;
        const char *p = text_ + base;
        char tail[64];
        if (base + 64 > n_) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, p, n_ - base);
            p = tail;
        }
        std::uint64_t pointmask;
        masks(p, digits_, pointmask);
        const std::uint64_t nextdigit = base + 64 < n_ && numerals::isdecimal(text_[base + 64]);
        run_ = digits_ | (pointmask & ((digits_ >> 1) | nextdigit << 63));
    }

    static void masks(const char *p, std::uint64_t &digits, std::uint64_t &points) {
        digits = points = 0;
#if defined(__SSE2__)
        const __m128i below = _mm_set1_epi8('0' - 1), above = _mm_set1_epi8('9' + 1);
        const __m128i point = _mm_set1_epi8('.');
        for (int k = 0; k < 4; ++k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            const __m128i hit = _mm_and_si128(_mm_cmpgt_epi8(x, below), _mm_cmplt_epi8(x, above));
            digits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)))
                      << (16 * k);
            points |= static_cast<std::uint64_t>(
                          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, point))))
                      << (16 * k);
        }
#else
        for (int k = 0; k < 64; ++k) {
            digits |= static_cast<std::uint64_t>(numerals::isdecimal(p[k])) << k;
            points |= static_cast<std::uint64_t>(p[k] == '.') << k;
        }
#endif
    }

    const char *text_;
    std::size_t n_;
    std::size_t base_ = ~std::size_t{0};
    std::uint64_t digits_ = 0, run_ = 0;
};

} // namespace textshift

#endif
