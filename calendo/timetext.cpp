#include "calendo/timetext.h"

#include "calendo/chars.h"
#include "numerals/error.h"

#include <algorithm>
#include <cstring>

namespace calendo {

namespace {

constexpr std::size_t firstsize = 256;

// Room for what strftime writes besides its widths: the longest C-locale
// expansion of one conversion is far below this.
constexpr std::size_t roomperconversion = 1024;

// The widest field width among fmt's digits: strftime pads a conversion to it.
std::size_t widthin(const char *fmt) {
    std::size_t width = 0, run = 0;
    for (const char *p = fmt; *p != '\0'; ++p) {
        run = isdecimal(*p) ? std::min(maxwidth + 1, run * 10 + static_cast<std::size_t>(*p - '0'))
                            : 0;
        width = std::max(width, run);
    }
    return width;
}

} // namespace

void markedtext(std::string &out, const char *fmt, const std::tm &thetime) {
    char first[firstsize];
    std::size_t n = std::strftime(first, sizeof first, fmt, &thetime);
    if (n > 0) {
        out.assign(first + 1, n - 1);
        return;
    }
    // The text fits in the widest width strftime may pad to, and some room
    // per letter.
    const std::size_t width = widthin(fmt);
    if (width > maxwidth) throw numerals::fatal(widthtoolarge, 4);
    const std::size_t bound = (std::strlen(fmt) + 1) * (width + roomperconversion);
    std::size_t size = firstsize;
    while (n == 0 && size < bound) {
        size = std::min(size * 2, bound);
        out.resize(size);
        n = std::strftime(out.data(), size, fmt, &thetime);
    }
    if (n == 0) {
        out.clear();
        return;
    }
    out.resize(n);
    out.erase(0, 1);
}

void timetext(std::string &out, const char *fmt, const std::tm &thetime) {
    std::string f(1, mark);
    f += fmt;
    markedtext(out, f.c_str(), thetime);
}

} // namespace calendo
