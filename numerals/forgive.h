#ifndef NUMERALS_FORGIVE_H
#define NUMERALS_FORGIVE_H

// The forgiving rule of the printers: digits cut from a value that lies a few
// units of its last bit below the next printed step print as that step.  The
// defining printer and the fast one both compile it from here, with internal
// linkage, so the installed archive exports none of it.

#include "numerals/dec.h"
#include "numerals/digits.h"
#include "numerals/doz.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace numerals {
namespace {

// A nonnegative integer of up to 768 bits, for the exact comparisons of the
// forgiving rule: a double times a power of three, or a step times one.
class wide {
  public:
    explicit wide(std::uint64_t v) {
        limb_[0] = v;
        size_ = v != 0 ? 1 : 0;
    }
    void times(std::uint64_t m) {
        __extension__ using twice = unsigned __int128;
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < size_; ++k) {
            const twice t = static_cast<twice>(limb_[k]) * m + carry;
            limb_[k] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        if (carry != 0) limb_[size_++] = carry;
    }
    void timesthree(int n) {
        for (; n >= 40; n -= 40) times(12157665459056928801u); // 3^40
        times(threes[static_cast<std::size_t>(n)]);
    }
    static constexpr std::array<std::uint64_t, 40> threes = [] {
        std::array<std::uint64_t, 40> t{};
        t[0] = 1;
        for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 3;
        return t;
    }();
    int bits() const {
        if (size_ == 0) return 0;
        return static_cast<int>(64 * size_) - std::countl_zero(limb_[size_ - 1]);
    }
    void shift(int n) {
        if (size_ == 0 || n == 0) return;
        const std::size_t words = static_cast<std::size_t>(n / 64);
        const int rest = n % 64;
        std::array<std::uint64_t, 12> out{};
        for (std::size_t k = 0; k < size_ && k + words < out.size(); ++k) {
            out[k + words] |= limb_[k] << rest;
            if (rest != 0 && k + words + 1 < out.size())
                out[k + words + 1] |= limb_[k] >> (64 - rest);
        }
        limb_ = out;
        size_ = std::min(out.size(), size_ + words + 1);
        while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    }
    // The sign of this times 2^s minus y times 2^t.
    int compare(int s, wide y, int t) const {
        wide x = *this;
        if (x.size_ == 0 || y.size_ == 0) return (x.size_ != 0) - (y.size_ != 0);
        const int top = x.bits() + s, ytop = y.bits() + t;
        if (top != ytop) return top < ytop ? -1 : 1;
        if (s > t)
            x.shift(s - t);
        else
            y.shift(t - s);
        for (std::size_t k = x.size_; k > 0; --k)
            if (x.limb_[k - 1] != y.limb_[k - 1]) return x.limb_[k - 1] < y.limb_[k - 1] ? -1 : 1;
        return 0;
    }

  private:
    std::array<std::uint64_t, 12> limb_{};
    std::size_t size_;
};

// 3 to the powers 0 to 330 as the nearest doubles, or nearly: for estimates.
inline constexpr std::array<double, 331> threepowers = [] {
    std::array<double, 331> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 3;
    return t;
}();

// Adds one unit of the last digit before end to the digits from first on,
// skipping a point, and carries; true when it carried out of the first digit
// (which left every digit 0).
inline bool carry(char *first, char *end) {
    for (char *p = end; p > first;) {
        --p;
        if (*p == ';') continue;
        if (*p != 'E') {
            *p = alphabet[static_cast<std::size_t>(numeraldigits[static_cast<unsigned char>(*p)] +
                                                   1)];
            return false;
        }
        *p = '0';
    }
    return true;
}

// Whether digits worth c units of 12^-q, cut from a (a >= 0), print as c + 1
// units: when the place is coarser than a's last bit (a·12^q < 2^48) and a
// lies within a·2^-50 below that next step, the cut digits show only the
// double's representation error, and the step is what was meant.
inline bool forgiven(double a, std::uint64_t c, int q) {
    // The step is one unit u = 12^-q of the last printed place, and in those
    // units a is A = a·12^q and the digits are worth c: the digits become c + 1
    // when A < 2^48 (the place is coarser than the double's resolution) and
    // c + 1 - A <= A·2^-50, that is (c + 1)·2^50 <= (2^50 + 1)·A (which also
    // makes c < A).  An estimate of A within 2^-44 settles nearly every case.
    if (q > 330 || q < -330) return false;
    const std::size_t three = static_cast<std::size_t>(q < 0 ? -q : q);
    const double estimate =
        q >= 0 && q <= 33
            ? a * twelvedoubles[three]
            : std::ldexp(q < 0 ? a / threepowers[three] : a * threepowers[three], 2 * q);
    if (!(estimate < 0x1p48 * (1 + 0x1p-40))) return false;
    if (estimate < (static_cast<double>(c) + 1) * (1 - 0x1p-40)) return false;
    // Exactly: a = m·2^e with m an integer, from the bits of a.
    std::uint64_t m = 0;
    std::memcpy(&m, &a, sizeof m);
    const int biased = static_cast<int>(m >> 52);
    m &= (std::uint64_t{1} << 52) - 1;
    if (biased != 0) m |= std::uint64_t{1} << 52;
    const int e = (biased != 0 ? biased : 1) - 1075;
    const int t = e + 2 * q;
    if (q >= 0 && q < 40 && t > -76) {
        // In 128 bits, with A = m·3^q·2^t: below 2^48, and the shortfall
        // d = c + 1 - A, times 2^-t, is at most m·3^q·2^-50.
        __extension__ using twice = __int128;
        const twice scaled =
            static_cast<twice>(m) * static_cast<twice>(wide::threes[static_cast<std::size_t>(q)]);
        if (t >= 0) {
            if (t >= 48 || scaled >= (twice{1} << (48 - t))) return false;
            const twice d = static_cast<twice>(c) + 1 - (scaled << t);
            return d <= 0 || (d << 50) <= (scaled << t);
        }
        if (scaled >= (twice{1} << (48 - t))) return false;
        const twice d = ((static_cast<twice>(c) + 1) << -t) - scaled;
        return d <= 0 || (d < (twice{1} << 70) && (d << 50) <= scaled);
    }
    wide value(m), step(c + 1), limit(1);
    wide bigger(m);
    bigger.times((std::uint64_t{1} << 50) + 1);
    if (q >= 0) {
        value.timesthree(q);
        bigger.timesthree(q);
    } else {
        limit.timesthree(-q);
        step.timesthree(-q);
    }
    return value.compare(e + 2 * q, limit, 48) < 0 && step.compare(50, bigger, e + 2 * q) <= 0;
}

char *forgive(char *line, char *end, double value) {
    const double a = std::fabs(value);
    char *first = line + (line < end && *line == '-' ? 1 : 0);
    char *suffix = std::find(first, end, 'e');
    // The printed digits as one number, held only while it may be a step
    // below a value under 2^48.
    std::uint64_t c = 0;
    int places = 0;
    bool point = false;
    for (const char *p = first; p < suffix; ++p) {
        if (*p == ';') {
            point = true;
            continue;
        }
        places += point ? 1 : 0;
        c = c < (std::uint64_t{1} << 52)
                ? c * 12 + static_cast<std::uint64_t>(numeraldigits[static_cast<unsigned char>(*p)])
                : c;
    }
    int exponent = 0;
    if (suffix < end) exponent = static_cast<int>(doztodec(std::string(suffix + 1, end)));
    if (!forgiven(a, c, places - exponent)) return end;
    if (!carry(first, suffix)) return end;
    if (suffix == end) {
        // Every digit was the last one: a new leading 1.
        std::memmove(first + 1, first, static_cast<std::size_t>(end - first));
        *first = '1';
        return end + 1;
    }
    // A significand of 10;00... is 1;000... times twelve: the same digits
    // after a 1, one place up.
    *first = '1';
    std::string e;
    dectodoz(e, exponent + 1);
    suffix[0] = 'e';
    std::memcpy(suffix + 1, e.data(), e.size());
    return suffix + 1 + e.size();
}

} // namespace
} // namespace numerals

#endif
