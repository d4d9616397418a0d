/*
 * Copies text, rewriting numbers in dozenal at their own width. One index walks the text: a
 * non-digit is copied alone, while a digit opens a run, and the points and star after it are
 * looked at before anything is written. Dozenal digits come from exactconv or, past exactmost,
 * from strtod's double, then are padded or cut.
 */
#include "textshift/plain.h"

#include "numerals/chars.h"
#include "numerals/doz.h"
#include "textshift/exact.h"

#include <cstdlib>

namespace textshift {

using numerals::isdecimal;

std::string plainshift(const settings &set, std::string_view text) {
    auto show = [&set](char c) {
        if (c == 'X') c = set.tenchar;
        if (c == 'E') c = set.elvchar;
        return c;
    };
    exactconv exact;
    std::string out, doz;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (!isdecimal(c)) {
            if (c != '*' || !set.starprint) out += c;
            ++i;
            continue;
        }
        // The number: digits, and every point that a digit follows.
        std::size_t j = i;
        // In "1..2" the first point has no digit after it, so the run is "1" and the 2 starts
        // another.
        while (j < text.size() && (isdecimal(text[j]) || (text[j] == '.' && j + 1 < text.size() &&
                                                          isdecimal(text[j + 1]))))
            ++j;
        std::size_t k = j; // the points that end it
        while (k < text.size() && text[k] == '.') ++k;
        const std::string_view run = text.substr(i, j - i);
        if (k < text.size() && text[k] == '*') {
            out += text.substr(i, k - i); // a star keeps it in decimal
        } else {
            const std::size_t width = run.size();
            if (digitcount(run) <= exactmost)
                exact.plain(doz, run, width);
            else
                numerals::dectodoz(doz, std::strtod(std::string(run).c_str(), nullptr), width);
            // With default settings "10" gives "X", so fill is 1 and "0X" is written.
            const std::size_t fill = doz.size() < width ? width - doz.size() : 0;
            out.append(fill, show(set.padchar));
            for (std::size_t d = 0; d + fill < width; ++d) out += show(doz[d]);
            out += text.substr(j, k - j);
        }
        // A star at k is left for the next pass, which copies or drops it.
        i = k;
    }
    return out;
}

} // namespace textshift
