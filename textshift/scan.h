#ifndef TEXTSHIFT_SCAN_H
#define TEXTSHIFT_SCAN_H

// Finding the numbers in a block of text 64 bytes at a time, for the block
// path of shifter; the defining way is plainshift's byte-at-a-time reading
// (plain.cpp), which the fuzz target and the tests hold this to.  Measured
// with bench/run's texts of 50 MB: with byte loops finding the same numbers,
// textshift took 37% longer on the dense text (316 ms against 230 ms, the
// fastest of 11 runs each) and 14% longer on the log text.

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
// when byte k is a decimal digit, of another when it belongs to a number (a
// digit, or a point with a digit on each side), so that a number is one
// stretch of set bits; the bits where such stretches start and end are walked
// in order.  Bytes before the first asked for and past the end count as text.
class runscan {
  public:
    runscan(const char *text, std::size_t from, std::size_t n) : text_(text), n_(n) {
        if (from < n)
            load(from & ~std::size_t{63}, from);
        else
            base_ = n; // nothing to walk
    }

    // The next number [start, end), in order; end is n for one that reaches
    // the end.  False when no other starts before n.
    bool next(std::size_t &start, std::size_t &end) {
        while (starts_ == 0) {
            if (base_ + 64 >= n_) return false;
            load(base_ + 64, 0);
        }
        start = base_ + static_cast<std::size_t>(__builtin_ctzll(starts_));
        starts_ &= starts_ - 1;
        while (ends_ == 0) {
            if (base_ + 64 >= n_) {
                end = n_;
                return true;
            }
            load(base_ + 64, 0);
        }
        end = std::min(n_, base_ + static_cast<std::size_t>(__builtin_ctzll(ends_)));
        ends_ &= ends_ - 1;
        return true;
    }

    // The points in the number [i, j) just walked: the first, the second (0
    // when none) and whether there is any.
    bool points(std::size_t i, std::size_t j, std::size_t &first, std::size_t &second) const {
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
    bool scalarpoints(std::size_t i, std::size_t j, std::size_t &first, std::size_t &second) const {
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

    // The masks of the block at base, its bytes before from (when from is
    // in it) counted as text.
    // The block before it was loaded last, or none: its last bits carry on.
    void load(std::size_t base, std::size_t from) {
        const bool lastdigit = base_ + 64 == base && (digits_ >> 63) != 0;
        const bool lastrun = base_ + 64 == base && (run_ >> 63) != 0;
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
        const std::uint64_t cut =
            from <= base ? ~std::uint64_t{0} : ~std::uint64_t{0} << (from - base);
        digits_ &= cut;
        const std::uint64_t nextdigit = base + 64 < n_ && numerals::isdecimal(text_[base + 64]);
        const std::uint64_t before = digits_ << 1 | std::uint64_t{lastdigit};
        const std::uint64_t after = digits_ >> 1 | nextdigit << 63;
        run_ = digits_ | (pointmask & before & after & cut);
        const std::uint64_t prior = run_ << 1 | std::uint64_t{lastrun};
        starts_ = run_ & ~prior;
        ends_ = ~run_ & prior;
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
    std::size_t base_ = ~std::size_t{0} - 63; // so that no block seems to follow it
    std::uint64_t digits_ = 0, run_ = 0, starts_ = 0, ends_ = 0;
};

} // namespace textshift

#endif
