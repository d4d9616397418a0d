#include "numerals/doz.h"

#include "numerals/dec.h"
#include "numerals/digits.h"
#include "numerals/dozparts.h"
#include "numerals/word.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace numerals {

namespace {

char dozenify(int digit) {
    return alphabet[static_cast<std::size_t>(digit)];
}

constexpr int fixedplaces = 308;

// The count of dozenal digits of n.
std::size_t digitcount(std::uint64_t n) {
    std::size_t len = 1;
    while (len < twelvepowers.size() && n >= twelvepowers[len]) ++len;
    return len;
}

// The characters of the whole part of v's plain form, its sign included.  A
// value with a fraction is below 2^52, so only those need be exact.
std::size_t wholelength(double v) {
    const double a = std::fabs(v);
    const std::size_t sign = v < 0 ? 1 : 0;
    if (a >= 0x1p52) return sign + 16;
    return sign + digitcount(static_cast<std::uint64_t>(a));
}

// The line doz prints of a plain or exponential form: the whole digits, the
// point and at most places fraction digits (neither with a negative
// precision), the exponent suffix once, and a newline.
void makeline(std::string &s, int places, double value) {
    const std::size_t point = s.find(';');
    if (point != std::string::npos) {
        const std::size_t suffix = s.find('e', point);
        const std::size_t fracend = suffix == std::string::npos ? s.size() : suffix;
        std::size_t end = point;
        if (places >= 0)
            end = point + 1 + std::min(static_cast<std::size_t>(places), fracend - point - 1);
        s.erase(end, suffix == std::string::npos ? std::string::npos : suffix - end);
    }
    const std::size_t len = s.size();
    s += ' ';
    char *const line = s.data();
    s.resize(static_cast<std::size_t>(forgive(line, line + len, value) - line));
    s += '\n';
}

int printline(const std::string &s, std::FILE *out) {
    std::fwrite(s.data(), 1, s.size(), out);
    return 0;
}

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
constexpr std::array<double, 331> threepowers = [] {
    std::array<double, 331> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 3;
    return t;
}();

void appendexp(std::string &s, int exponent) {
    std::string e;
    dectodoz(e, exponent);
    s += 'e';
    s += e;
}

} // namespace

bool carry(char *first, char *end) {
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

bool forgiven(double a, std::uint64_t c, int q) {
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

int dectodoz(std::string &doznum, double decnum) {
    return dectodoz(doznum, decnum, plainlen);
}

int dectodoz(std::string &doznum, double decnum, std::size_t maxlen) {
    doznum.clear();
    if (std::isnan(decnum)) {
        doznum = "0";
        return 0;
    }
    if (std::isinf(decnum)) decnum = decnum > 0 ? DBL_MAX : -DBL_MAX;
    const bool negative = decnum < 0;
    if (negative) decnum = -decnum;
    double whole;
    double frac = std::modf(decnum, &whole);

    // Written from the least significant digit, at the end of the buffer.
    char digits[plainlen + 2];
    char *const end = digits + sizeof digits;
    char *p = end;
    if (whole <= 9007199254740992.0) {
        // Below 2^53 the quotients below stay exact integers plus a fraction
        // that never carries, so integer division gives the same digits.
        p = dozdigits(p, static_cast<std::uint64_t>(whole));
    } else {
        // The quotient keeps its fraction, which only adds less than one to
        // the next remainder before it is cut.
        while (whole >= 12) {
            *--p = dozenify(static_cast<int>(std::fmod(whole, 12)));
            whole = whole / 12;
        }
        *--p = dozenify(static_cast<int>(whole));
    }
    if (negative) *--p = '-';
    doznum.reserve(plainlen);
    doznum.assign(p, static_cast<std::size_t>(end - p));

    const std::size_t len = maxlen < plainlen ? maxlen : plainlen;
    if (frac > 0 && doznum.size() < len) {
        doznum += ';';
        const std::size_t from = doznum.size();
        doznum.resize(len);
        dozfraction(doznum.data() + from, frac, len - from);
    }
    return 0;
}

void posexp(std::string &s, int zenspot) {
    const std::size_t z = static_cast<std::size_t>(zenspot);
    std::size_t point = s.find(';');
    if (point == std::string::npos) point = s.size();
    const int exponent = static_cast<int>(point - (z - 1)) - 1;
    if (point < s.size()) s.erase(point, 1);
    s.insert(z, 1, ';');
    appendexp(s, exponent);
}

void negexp(std::string &s, int zenspot) {
    const std::size_t z = static_cast<std::size_t>(zenspot);
    if (s[z - 1] != '0') {
        appendexp(s, 0);
        return;
    }
    const std::size_t first = s.find_first_not_of('0', z + 1);
    if (first == std::string::npos) {
        // Only zeros after the point: the value is zero after all.
        s.erase(z + 1);
        appendexp(s, 0);
        return;
    }
    const int place = static_cast<int>(first - z);
    std::string mantissa = s.substr(0, z - 1);
    mantissa += s[first];
    mantissa += ';';
    mantissa.append(s, first + 1, std::string::npos);
    s.swap(mantissa);
    appendexp(s, -place);
}

void expnotate(std::string &s) {
    const int zenspot = (!s.empty() && s[0] == '-') ? 2 : 1;
    const std::size_t z = static_cast<std::size_t>(zenspot);
    if (z < s.size() && s[z] == ';')
        negexp(s, zenspot);
    else
        posexp(s, zenspot);
}

void dozline(std::string &s, const char *t, int places, int expnot) {
    double decnum = std::strtod(t, nullptr);
    if (decnum > DBL_MAX) {
        std::fprintf(stderr,
                     "doz:  requested value too high; reducing to highest possible value, %f\n",
                     DBL_MAX);
        decnum = DBL_MAX;
    } else if (decnum < -DBL_MAX) {
        std::fprintf(stderr,
                     "doz:  requested value too low; increasing to lowest possible value, %f\n",
                     -DBL_MAX);
        decnum = -DBL_MAX;
    }
    dectodoz(s, decnum);
    if (expnot == 1) expnotate(s);
    makeline(s, places, decnum);
}

int doz(std::string &s, const char *t, int places, int expnot, std::FILE *out) {
    dozline(s, t, places, expnot);
    return printline(s, out);
}

void dozline(std::string &s, double value, int places, int expnot) {
    if (!std::isfinite(value) || (value != 0 && std::fabs(value) < exactfrom)) {
        char text[1000]; // 309 whole digits, a sign, the point and 308 decimals
        std::snprintf(text, sizeof text, "%.*f", fixedplaces, value);
        dozline(s, text, places, expnot);
        return;
    }
    // The plain form is written digit after digit, so a cut one is a prefix of
    // the whole.  Below one, exponential notation shows digits from the first
    // nonzero one on, wherever that is: those values get the whole form.
    std::size_t keep = plainlen;
    if (expnot != 1 || value == 0 || std::fabs(value) >= 1)
        keep = places < 0
                   ? 0
                   : std::min(plainlen, wholelength(value) + 1 + static_cast<std::size_t>(places));
    dectodoz(s, value, keep);
    if (expnot == 1) expnotate(s);
    makeline(s, places, value);
}

int dozprint(std::string &s, double value, int places, int expnot, std::FILE *out) {
    dozline(s, value, places, expnot);
    return printline(s, out);
}

int precisionof(double x) {
    const double whole = std::trunc(x);
    if (whole > maxprecis) {
        std::fprintf(stderr, "doz:  requested precision too high; truncating to maximum %d\n",
                     maxprecis);
        return maxprecis;
    }
    if (std::isnan(whole) || whole < INT_MIN) return -1;
    return static_cast<int>(whole);
}

int dozprecis(const char *s) {
    if (s == nullptr || *s == '\0') return -1;
    for (const char *p = s; *p; ++p)
        if (!isdozdig(*p)) return -1;
    return precisionof(doztodec(s));
}

} // namespace numerals
