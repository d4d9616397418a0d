#include "textshift/shift.h"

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

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}

// The position of the next decimal digit at or after i, or n.
std::size_t nextdigit(const char *text, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8('0' - 1), above = _mm_set1_epi8('9' + 1);
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hit = _mm_and_si128(_mm_cmpgt_epi8(x, below), _mm_cmplt_epi8(x, above));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && !isdigit(text[i])) ++i;
    return i;
}

// A run as strtod reads it: the digits up to a second point make the integer
// m, with places of them after the first point.  Up to 15 significant digits
// m is exact, and m divided by an exact power of ten is rounded once,
// correctly, as strtod rounds.
struct decimal {
    std::uint64_t m = 0;
    int places = 0;
    bool exact = true; // false: more digits than a quick reading can take
};

decimal readrun(std::string_view run) {
    decimal d;
    int significant = 0;
    bool fraction = false;
    for (char c : run) {
        if (c == '.') {
            if (fraction) break; // "1.2.3" is 1.2
            fraction = true;
            continue;
        }
        if (d.m != 0 || c != '0') ++significant;
        d.m = d.m * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction) ++d.places;
        if (significant > 15 || d.places > 22) {
            d.exact = false;
            break;
        }
    }
    return d;
}

constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The first width characters of the plain form of m / 10^places, as dectodoz
// writes them: below 2^53 the whole part's digits are exact and the fraction
// is v minus it, exactly; its digits come from the same products.
std::size_t quickdigits(const decimal &d, std::size_t width, char *out) {
    std::uint64_t whole = d.m;
    double frac = 0;
    if (d.places != 0) {
        const double v = static_cast<double>(d.m) / tens[d.places];
        whole = static_cast<std::uint64_t>(v);
        frac = v - static_cast<double>(whole);
    }
    char digits[16];
    const char *q = numerals::dozdigits(digits + sizeof digits, whole);
    std::size_t n = 0;
    while (q < digits + sizeof digits) out[n++] = *q++;
    const std::size_t len = std::min(width, numerals::plainlen);
    if (frac > 0 && n < len) {
        out[n++] = ';';
        n = static_cast<std::size_t>(numerals::dozfraction(out + n, frac, len - n) - out);
    }
    return n;
}

[[noreturn]] void cannotkeep(int err) {
    throw numerals::fatal(std::string("textshift:  error:  cannot keep a long number: ") +
                              std::strerror(err) + "\n",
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
    const decimal d = readrun(text);
    if (d.exact) {
        char quick[numerals::plainlen + 4];
        shown(run, std::string_view(quick, quickdigits(d, width, quick)), width);
        return;
    }
    lead_.clear();
    lead_.add(text);
    numerals::dectodoz(doznum_, lead_.value(), width);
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

void shifter::putrun(std::uint64_t width, double value) {
    numerals::dectodoz(
        doznum_, value,
        static_cast<std::size_t>(std::min<std::uint64_t>(width, numerals::plainlen)));
    const std::size_t len =
        static_cast<std::size_t>(std::min<std::uint64_t>(width, doznum_.size()));
    putrepeated(shown_[static_cast<unsigned char>(set_.padchar)], width - len);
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
    if (n == 0) return;
    if (spill_ == nullptr && (spill_ = std::tmpfile()) == nullptr) cannotkeep(errno);
    if (std::fwrite(run, 1, n, spill_) != n) cannotkeep(errno);
}

// The waiting number is decided: written unconverted (a '*' follows) or
// converted, then the points that ended it.
void shifter::pending(bool verbatim) {
    if (verbatim) {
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
        putrun(width_, waitlead_.value());
    }
    putrepeated('.', points_);
    waiting_ = false;
    width_ = points_ = 0;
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
            if (isdigit(c)) {
                std::size_t j = i;
                while (j < n && isdigit(text[j])) ++j;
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
        } else if (points_ == 1 && isdigit(c)) {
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
    for (;;) {
        i = nextdigit(p, i, n);
        if (i == n) break;
        // The run: digits, and each point that a digit follows.
        std::size_t j = i;
        for (;;) {
            while (j < n && isdigit(p[j])) ++j;
            if (j + 1 < n && p[j] == '.' && isdigit(p[j + 1]))
                ++j;
            else
                break;
        }
        std::size_t k = j;
        while (k < n && p[k] == '.') ++k;
        if (k == n) { // what follows decides: the next piece, or the end
            end = i;
            waiting_ = true;
            hold(p + i, j - i);
            points_ = k - j;
            break;
        }
        if (p[k] != '*') rewrite(p + i, j - i);
        i = k;
    }
    std::size_t len = end - start;
    if (set_.starprint) {
        char *const from = p + start;
        len = static_cast<std::size_t>(std::remove(from, from + len, '*') - from);
    }
    if (len != 0) out_.putdirect(std::string_view(p + start, len));
}

void shifter::finish() {
    if (waiting_) pending(false);
}

} // namespace textshift
