#include "textshift/shift.h"

#include "numerals/chars.h"
#include "numerals/digits.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textshift {

namespace {

// More whole digits than this (from the first that is not zero) make a value
// beyond the largest double.
constexpr std::size_t wholemost = 309;
// Every tie between two doubles is a multiple of 2^-1075, so of 10^-1075: with
// this many fraction digits kept, the dropped ones only say "a little more".
constexpr std::size_t fracmost = 1100;
// A waiting number is kept as it stands up to this length, in case a '*'
// after it asks for it unconverted; the rest goes to a temporary file.
constexpr std::size_t heldmost = std::size_t{1} << 20;

using numerals::isdecimal;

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
        const std::uint64_t nextdigit = base + 64 < n_ && isdecimal(text_[base + 64]);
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
            digits |= static_cast<std::uint64_t>(isdecimal(p[k])) << k;
            points |= static_cast<std::uint64_t>(p[k] == '.') << k;
        }
#endif
    }

    const char *text_;
    std::size_t n_;
    std::size_t base_ = ~std::size_t{0};
    std::uint64_t digits_ = 0, run_ = 0;
};

// The value of up to eight decimal digits, held in x as they stand in memory
// (the first in the lowest byte) with the bytes past them cleared: three
// multiplications combine neighbours into pairs, fours and eights.
std::uint32_t eightdigits(std::uint64_t x, std::size_t width) {
    x -= 0x3030303030303030;
    x <<= 8 * (8 - width); // the digits end in the top byte; leading zeros below
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
    return static_cast<std::uint32_t>(x);
}

constexpr std::uint64_t tenpowers[] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};

// Powers of twelve, and for each bit length of a number below 2^32 the count
// of dozenal digits of the smallest number of that length.
constexpr std::uint32_t twelves[] = {1,      12,      144,      1728,      20736,
                                     248832, 2985984, 35831808, 429981696, 0xFFFFFFFF};
constexpr std::uint8_t lowdigits[33] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5,
                                        5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9};

// Stores the first n (1 to 8) bytes of b at to, in stores that stay inside
// them: a store that reached past them would stall the loads of the next run.
void putsmall(char *to, std::uint64_t b, std::size_t n) {
    if (n >= 4) {
        const auto first = static_cast<std::uint32_t>(b);
        const auto last = static_cast<std::uint32_t>(b >> (8 * (n - 4)));
        std::memcpy(to, &first, 4);
        std::memcpy(to + n - 4, &last, 4);
    } else if (n >= 2) {
        const auto first = static_cast<std::uint16_t>(b);
        const auto last = static_cast<std::uint16_t>(b >> (8 * (n - 2)));
        std::memcpy(to, &first, 2);
        std::memcpy(to + n - 2, &last, 2);
    } else {
        *to = static_cast<char>(b);
    }
}

[[noreturn]] void cannotkeep(int err) {
    throw numerals::fatal(std::string(program) +
                              ":  error:  cannot keep a long number: " + std::strerror(err) + "\n",
                          1);
}

} // namespace

void leadtext::clear() {
    text_.clear();
    wholedigits_ = fracdigits_ = 0;
    phase_ = 0;
    infinite_ = sticky_ = false;
}

void leadtext::add(std::string_view run) {
    for (const char c : run) {
        if (infinite_ || phase_ == 2) return;
        if (c == '.') {
            if (phase_ == 0) text_ += '.';
            ++phase_;
        } else if (phase_ == 0) {
            if (wholedigits_ == 0 && c == '0') continue;
            if (wholedigits_ == wholemost) {
                infinite_ = true;
            } else {
                text_ += c;
                ++wholedigits_;
            }
        } else if (fracdigits_ < fracmost) {
            text_ += c;
            ++fracdigits_;
        } else if (c != '0') {
            sticky_ = true;
        }
    }
}

double leadtext::value() {
    if (infinite_) return HUGE_VAL;
    if (sticky_) text_ += '1';
    const double v = std::strtod(text_.c_str(), nullptr);
    if (sticky_) text_.pop_back();
    return v;
}

shifter::shifter(const settings &set, numerals::writer &out) : set_(set), out_(out) {
    for (std::size_t c = 0; c < shown_.size(); ++c) {
        char shown = static_cast<char>(c);
        if (shown == 'X') shown = set_.tenchar;
        if (shown == 'E') shown = set_.elvchar;
        shown_[c] = shown;
    }
    for (std::size_t d = 0; d < 144; ++d) {
        const auto lo = static_cast<unsigned char>(
            shown_[static_cast<unsigned char>(numerals::alphabet[d / 12])]);
        const auto hi = static_cast<unsigned char>(
            shown_[static_cast<unsigned char>(numerals::alphabet[d % 12])]);
        pairs_[d] = static_cast<std::uint16_t>(lo | hi << 8);
    }
    padword_ = 0x0101010101010101ULL *
               static_cast<unsigned char>(shown_[static_cast<unsigned char>(set_.padchar)]);
}

shifter::~shifter() {
    if (spill_ != nullptr) std::fclose(spill_);
}

// Width matching: the result is filled on the left with the fill character,
// or cut, to exactly the width of the run; then the ten and eleven symbols
// replace X and E, in the fill as well.
std::size_t shifter::shown(char *to, std::string_view digits, std::size_t width) const {
    const std::size_t fill = digits.size() < width ? width - digits.size() : 0;
    const char pad = shown_[static_cast<unsigned char>(set_.padchar)];
    for (std::size_t k = 0; k < fill; ++k) to[k] = pad;
    for (std::size_t k = fill; k < width; ++k)
        to[k] = shown_[static_cast<unsigned char>(digits[k - fill])];
    return width;
}

void shifter::rewrite(char *run, std::size_t width) {
    const std::string_view text(run, width);
    if (digitcount(text) <= exactmost) {
        exact_.plain(doznum_, text, width);
    } else {
        lead_.clear();
        lead_.add(text);
        numerals::dectodoz(doznum_, lead_.value(), width);
    }
    shown(run, doznum_, width);
}

void shifter::putrepeated(char c, std::uint64_t n) {
    while (n > 0) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, 1 << 16));
        std::memset(out_.room(k), c, k);
        out_.commit(k);
        n -= k;
    }
}

// The waiting number converted: exactly when it is short enough to have been
// kept whole, else as the double nearest it.
void shifter::putrun() {
    const auto most = static_cast<std::size_t>(std::min<std::uint64_t>(width_, numerals::plainlen));
    if (head_.size() == width_ && digitcount(head_) <= exactmost)
        exact_.plain(doznum_, head_, most);
    else
        numerals::dectodoz(doznum_, waitlead_.value(), most);
    const std::size_t len =
        static_cast<std::size_t>(std::min<std::uint64_t>(width_, doznum_.size()));
    putrepeated(shown_[static_cast<unsigned char>(set_.padchar)], width_ - len);
    shown(out_.room(len), doznum_, len);
    out_.commit(len);
}

void shifter::hold(const char *run, std::size_t n) {
    waitlead_.add(std::string_view(run, n));
    width_ += n;
    if (head_.size() < heldmost) {
        const std::size_t take = std::min(n, heldmost - head_.size());
        head_.append(run, take);
        run += take;
        n -= take;
    }
    // Only a '*' after the run needs these bytes again: a failure to keep
    // them counts when one comes.
    if (n == 0 || spillerror_ != 0) return;
    if (spill_ == nullptr && (spill_ = std::tmpfile()) == nullptr)
        spillerror_ = errno;
    else if (std::fwrite(run, 1, n, spill_) != n)
        spillerror_ = errno;
}

// The waiting number is decided: written unconverted (a '*' follows) or
// converted, then the points that ended it.
void shifter::pending(bool verbatim) {
    if (verbatim) {
        if (spillerror_ != 0) cannotkeep(spillerror_);
        out_.put(head_);
        if (spill_ != nullptr) {
            if (std::fflush(spill_) != 0) cannotkeep(errno);
            std::rewind(spill_);
            for (;;) {
                const std::size_t k = std::fread(out_.room(1 << 16), 1, 1 << 16, spill_);
                out_.commit(k);
                if (k < (1 << 16)) break;
            }
            if (std::ferror(spill_)) cannotkeep(errno);
        }
    } else {
        putrun();
    }
    putrepeated('.', points_);
    waiting_ = false;
    width_ = points_ = 0;
    spillerror_ = 0;
    head_.clear();
    waitlead_.clear();
    if (spill_ != nullptr) {
        std::fclose(spill_);
        spill_ = nullptr;
    }
}

// Goes on with a waiting number at the start of text: the count of bytes it
// took, all of them while it still waits.
std::size_t shifter::resume(const char *text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (points_ == 0) {
            if (isdecimal(c)) {
                std::size_t j = i;
                while (j < n && isdecimal(text[j])) ++j;
                hold(text + i, j - i);
                i = j;
                continue;
            }
            if (c == '.') {
                points_ = 1;
                ++i;
                continue;
            }
        } else if (c == '.') {
            ++points_;
            ++i;
            continue;
        } else if (points_ == 1 && isdecimal(c)) {
            points_ = 0;
            hold(".", 1);
            continue;
        }
        pending(c == '*');
        return i;
    }
    return n;
}

void shifter::feed(std::span<char> text) {
    char *const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (waiting_) {
        i = resume(p, n);
        if (waiting_) return;
    }
    const std::size_t start = i;
    std::size_t end = n;
    std::size_t done = start, w = start; // with -s: the text taken, and the output's end
    digitscan scan(p, n);
    for (;;) {
        i = scan.digit(i);
        if (i == n) break;
        // The run: digits, and each point that a digit follows.
        const std::size_t j = scan.runend(i);
        std::size_t point = 0, second = 0;
        const bool haspoint = scan.points(i, j, point, second);
        std::size_t k = j;
        while (k < n && p[k] == '.') ++k;
        if (k == n) { // what follows decides: the next piece, or the end
            end = i;
            waiting_ = true;
            hold(p + i, j - i);
            points_ = k - j;
            break;
        }
        if (set_.starprint) { // the text before the run loses its stars, the run none
            w = static_cast<std::size_t>(std::remove_copy(p + done, p + i, p + w, '*') - p);
            done = i;
        }
        if (p[k] != '*') {
            const std::size_t width = j - i;
            const std::size_t placesend =
                second == 0 ? j : second; // strtod stops at a second point
            if (!haspoint && width <= 8)
                shortint(p + i, width, i + 8 <= n);
            else if (haspoint && point - i <= 8 && placesend - point <= 9 && width <= 16 &&
                     point + 9 <= n)
                shortdecimal(p + i, width, point - i, placesend - point - 1);
            else
                rewrite(p + i, width);
        }
        if (set_.starprint) {
            std::memmove(p + w, p + i, k - i);
            w += k - i;
            done = k;
        }
        i = k;
    }
    std::size_t len = end - start;
    if (set_.starprint)
        len = static_cast<std::size_t>(std::remove_copy(p + done, p + end, p + w, '*') - p) - start;
    if (len != 0) out_.putdirect(std::string_view(p + start, len));
}

// The eight places of v < 12^8 as shown, leading zeros included.
inline std::uint64_t shifter::places8(std::uint32_t v) const {
    const std::uint32_t hi = v / 20736, lo = v % 20736;
    return static_cast<std::uint64_t>(pairs_[hi / 144]) |
           static_cast<std::uint64_t>(pairs_[hi % 144]) << 16 |
           static_cast<std::uint64_t>(pairs_[lo / 144]) << 32 |
           static_cast<std::uint64_t>(pairs_[lo % 144]) << 48;
}

// The eight places of v < 12^8 as shown, the places before its first digit
// that counts (the last always counts) filled; the count of digits.
inline unsigned shifter::dozenal8(std::uint32_t v, char *to) const {
    // The bit length gives the count of digits or one less; one compare
    // with the power of twelve decides.
    const unsigned bits = 32u - static_cast<unsigned>(__builtin_clz(v | 1u));
    const unsigned guess = lowdigits[bits];
    const unsigned digits = guess + (v >= twelves[guess]);
    const std::uint64_t fillmask = (std::uint64_t{1} << (8 * (8 - digits))) - 1;
    const std::uint64_t shown = (places8(v) & ~fillmask) | (padword_ & fillmask);
    std::memcpy(to, &shown, 8);
    return digits;
}

// A decimal of up to eight digits on each side of its point (and any more
// points and digits up to a width of 16, which only count in the width): the
// whole part W and the fraction F / 10^places, exactly.  W has at most eight
// dozenal digits, which fill the rest of the width unless there is no
// fraction; the fraction's next eight digits are always the whole part of
// F * 12^8 / 10^places, an exact integer division.
void shifter::shortdecimal(char *run, std::size_t width, std::size_t point, std::size_t places) {
    std::uint64_t before, after;
    std::memcpy(&before, run, 8);
    std::memcpy(&after, run + point + 1, 8);
    const std::uint32_t whole = eightdigits(before, point);
    std::uint64_t frac = eightdigits(after, places);
    char text[40];
    std::memcpy(text, &padword_, 8);
    const unsigned digits = dozenal8(whole, text + 8);
    const char *from = text + 16 - digits;
    if (frac != 0) {
        text[16] = ';';
        const std::uint64_t scale = tenpowers[places];
        for (char *q = text + 17, *end = text + 17 + (width - digits - 1); q < end; q += 8) {
            frac *= numerals::twelvepowers[8]; // below 10^8 * 12^8 < 2^56
            const std::uint64_t group = places8(static_cast<std::uint32_t>(frac / scale));
            frac %= scale;
            std::memcpy(q, &group, 8);
        }
    } else {
        from = text + 16 - width;
    }
    if (width >= 8) {
        std::memcpy(run, from, 8);
        std::memcpy(run + width - 8, from + width - 8, 8);
    } else {
        std::uint64_t result;
        std::memcpy(&result, from, 8);
        putsmall(run, result, width);
    }
}

// An integer of up to eight digits, rewritten without a branch on its
// digits: below 10^8 < 12^8 it has at most eight dozenal digits, made two at
// a time from a table of the 144 pairs as they are shown; the places before
// the first digit that counts (the last always counts) take the fill.
void shifter::shortint(char *run, std::size_t width, bool whole8) {
    std::uint64_t stored = 0;
    if (whole8)
        std::memcpy(&stored, run, 8);
    else
        std::memcpy(&stored, run, width);
    char text[8];
    dozenal8(eightdigits(stored, width), text);
    std::uint64_t result;
    std::memcpy(&result, text, 8);
    result >>= 8 * (8 - width);
    putsmall(run, result, width);
}

void shifter::finish() {
    if (waiting_) pending(false);
}

} // namespace textshift
