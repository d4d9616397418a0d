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

// The value strtod gives a run, without its general machinery where that is
// provably the same: up to 15 significant digits make an exact integer m, and
// m divided by an exact power of ten is rounded once, correctly, as strtod is.
// A second point ends the number ("1.2.3" is 1.2); a last point is harmless.
double runvalue(std::string_view run, std::string &scratch) {
    static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t m = 0;
    int significant = 0, places = 0;
    bool fraction = false;
    for (char c : run) {
        if (c == '.') {
            if (fraction) break;
            fraction = true;
            continue;
        }
        if (m != 0 || c != '0') ++significant;
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction) ++places;
        if (significant > 15 || places > 22) {
            scratch.assign(run);
            return std::strtod(scratch.c_str(), nullptr);
        }
    }
    return static_cast<double>(m) / tens[places];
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
    std::string_view digits;
    char small[16];
    std::uint64_t m = 0;
    if (width <= 15 && std::all_of(run.begin(), run.end(), isdigit)) {
        // Whole numbers below 2^53 have exact digits: no floating point needed.
        for (char c : run) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        char *q = small + sizeof small;
        do {
            *--q = "0123456789XE"[m % 12];
            m /= 12;
        } while (m != 0);
        digits = std::string_view(q, static_cast<std::size_t>(small + sizeof small - q));
    } else {
        numerals::dectodoz(doznum_, runvalue(run, scratch_), width);
        digits = doznum_;
    }
    const std::size_t fill = digits.size() < width ? width - digits.size() : 0;
    char *p = room(width);
    std::memset(p, shown_[static_cast<unsigned char>(set_.padchar)], fill);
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
