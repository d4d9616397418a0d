#include "textshift/shift.h"

#include "numerals/doz.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textshift {

namespace {

constexpr std::size_t outchunk = 1 << 16;

bool isdigit(char c) {
    return c >= '0' && c <= '9';
}
bool inrun(char c) {
    return isdigit(c) || c == '.';
}

// The position of the next digit or star at or after i, or n.
std::size_t nextspecial(const char *text, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8('0' - 1), above = _mm_set1_epi8('9' + 1);
    const __m128i star = _mm_set1_epi8('*');
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const __m128i hit =
            _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(x, below), _mm_cmplt_epi8(x, above)),
                         _mm_cmpeq_epi8(x, star));
        if (const int mask = _mm_movemask_epi8(hit))
            return i + static_cast<unsigned>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && !isdigit(text[i]) && text[i] != '*') ++i;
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
    const std::size_t len = std::min<std::size_t>(width, 309);
    if (frac > 0 && n < len) {
        out[n++] = ';';
        while (n < len) {
            const double p = frac * 12;
            const int digit = static_cast<int>(p);
            out[n++] = "0123456789XE"[digit];
            frac = p - digit;
        }
    }
    return n;
}

} // namespace

shifter::shifter(const settings &set, std::FILE *out) : set_(set), stream_(out) {
    for (std::size_t c = 0; c < shown_.size(); ++c) {
        char shown = static_cast<char>(c);
        if (shown == 'X') shown = set_.tenchar;
        if (shown == 'E') shown = set_.elvchar;
        shown_[c] = shown;
    }
    out_.resize(outchunk * 2);
}

void shifter::flush() {
    if (used_ != 0) std::fwrite(out_.data(), 1, used_, stream_);
    used_ = 0;
}

char *shifter::room(std::size_t n) {
    if (used_ + n > out_.size()) {
        flush();
        if (n > out_.size()) out_.resize(n);
    }
    char *p = out_.data() + used_;
    used_ += n;
    return p;
}

void shifter::put(const char *text, std::size_t n) {
    if (n >= outchunk) {
        flush();
        std::fwrite(text, 1, n, stream_);
        return;
    }
    std::memcpy(room(n), text, n);
}

// Width matching: the result is filled on the left with the fill character,
// or cut, to exactly the width of the run; then the ten and eleven symbols
// replace X and E, in the fill as well.
void shifter::convert(std::string_view run) {
    const std::size_t width = run.size();
    const decimal d = readrun(run);
    std::string_view digits;
    char quick[312];
    if (d.exact) {
        digits = std::string_view(quick, quickdigits(d, width, quick));
    } else {
        // The longest leading number counts; a value beyond the doubles comes
        // back infinite and is written as the largest double.
        scratch_.assign(run);
        numerals::dectodoz(doznum_, std::strtod(scratch_.c_str(), nullptr), width);
        digits = doznum_;
    }
    const std::size_t fill = digits.size() < width ? width - digits.size() : 0;
    char *p = room(width);
    const char pad = shown_[static_cast<unsigned char>(set_.padchar)];
    for (std::size_t k = 0; k < fill; ++k) p[k] = pad;
    for (std::size_t k = fill; k < width; ++k)
        p[k] = shown_[static_cast<unsigned char>(digits[k - fill])];
}

void shifter::feed(const char *text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        if (decnum_.empty()) {
            const std::size_t j = nextspecial(text, i, n);
            put(text + i, j - i);
            i = j;
            if (i == n) break;
        }
        std::size_t j = i;
        while (j < n && inrun(text[j])) ++j;
        if (j == n) { // the run may go on in the next piece
            decnum_.append(text + i, j - i);
            break;
        }
        std::string_view run(text + i, j - i);
        if (!decnum_.empty()) {
            decnum_.append(text + i, j - i);
            run = decnum_;
        }
        const char c = text[j];
        i = j + 1;
        if (c == '*') {
            put(run.data(), run.size());
            if (!set_.starprint) put("*", 1);
        } else {
            convert(run);
            *room(1) = c;
        }
        decnum_.clear();
    }
}

void shifter::finish() {
    if (!decnum_.empty()) convert(decnum_);
    decnum_.clear();
    if (set_.newline) *room(1) = '\n';
    flush();
}

} // namespace textshift
