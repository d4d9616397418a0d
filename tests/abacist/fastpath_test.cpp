// The calculator reads every number and prints every result through the
// library's short paths; each must give exactly what the defining path gives.
#include "numerals/dec.h"
#include "numerals/decparts.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/error.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

// The line dozfast writes, or "(none)" when it leaves the value to dozline.
std::string fastline(double value, int places, int expnot) {
    // The eight spare bytes keep a slightly overlong line inside the array, so that the length
    // check can report it. The '#' filling makes a byte that was skipped within the returned range
    // show up in the comparison.
    char buf[numerals::dozfastroom + 8];
    std::memset(buf, '#', sizeof buf);
    const char *end = numerals::dozfast(buf, value, places, expnot);
    // A null return means the value was declined, and is tested before end takes part in any
    // pointer subtraction.
    if (end == nullptr) return "(none)";
    EXPECT_LE(static_cast<std::size_t>(end - buf), numerals::dozfastroom);
    return std::string(buf, static_cast<std::size_t>(end - buf));
}

std::string slowline(double value, int places, int expnot) {
    std::string s;
    numerals::dozline(s, value, places, expnot);
    return s;
}

// Both paths are held to the same written lines, so they cannot agree on a wrong answer here.
// Digits are cut, not rounded: 0.1 * 12^4 is 2073.6, and 2073 is 1249, where rounding up would
// give 124X.
TEST(FastPrint, Examples) {
    const struct {
        double value;
        int places;
        const char *line;
    } rows[] = {
        {0, 4, "0\n"},
        {-0.0, 4, "0\n"},
        {7, 4, "7\n"},
        {-7, 4, "-7\n"},
        {144, 4, "100\n"},
        {12345, 4, "7189\n"},
        {3.5, 4, "3;6000\n"},
        {30.5, 4, "26;6000\n"},
        {0.1, 4, "0;1249\n"},
        {-0.25, 4, "-0;3000\n"},
        {1234.5678, 4, "86X;6991\n"},
        {0.001, 4, "0;0018\n"},
        {3.5, 0, "3;\n"},
        {144, 0, "100\n"},
        {3.5, -1, "3\n"},
        {20735, 2, "EEEE\n"},
        {9007199254740991.0, 4, "702273685E77X27\n"},
        {0.5, 12, "0;600000000000\n"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(fastline(r.value, r.places, 0), r.line) << r.value << " " << r.places;
        EXPECT_EQ(slowline(r.value, r.places, 0), r.line) << r.value << " " << r.places;
    }
}

// The short path must decline exponential notation, 2^53 and above, infinities, NaN, a value as
// tiny as 1e-300, and 201 or more places. The largest value it takes in the examples above is 2^53
// - 1.
TEST(FastPrint, LeavesTheRestToTheDefiningPath) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int places, expnot;
    } rows[] = {
        {3.5, 4, 1},   {9007199254740992.0, 4, 0}, {1e300, 4, 0},  {inf, 4, 0},
        {-inf, 4, 0},  {std::nan(""), 4, 0},       {1e-300, 4, 0}, {0.5, 201, 0},
        {0.5, 308, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(fastline(r.value, r.places, r.expnot), "(none)") << r.value << " " << r.places;
}

// Values of every size the calculator makes, at every precision the short
// path takes: byte for byte the defining line.
TEST(FastPrint, RandomAgainstTheDefiningPath) {
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 gen(20261222);
    std::uniform_int_distribution<int> places(-3, numerals::dozfastplaces);
    std::uniform_int_distribution<int> scale(-60, 53);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 200000; ++k) {
        double v;
        // The three kinds are sizes from tiny up to 2^53, multiples of 1/4096 with many
        // significant bits, and multiples of 1/144. The last lie on or right beside a two-place
        // step, where the final digit is easiest to get wrong.
        switch (k % 3) {
        case 0: v = std::ldexp(unit(gen), scale(gen)); break;
        case 1: v = static_cast<double>(bits(gen) >> (k % 40)) / 4096.0; break;
        default: v = std::round(unit(gen) * 1e6) / 144; break;
        }
        const int p = k % 2 == 0 ? places(gen) : k % 9;
        const std::string fast = fastline(v, p, 0);
        // Declined values are skipped without being counted, so it is the examples test that shows
        // the short path does accept ordinary values.
        if (fast == "(none)") continue;
        ASSERT_EQ(fast, slowline(v, p, 0)) << v << " places " << p;
    }
}

// The one-pass reader against the defining steps: wholedec and fracdec.
double defining(const std::string &s) {
    const bool negative = !s.empty() && s[0] == '-';
    std::string text = negative ? s.substr(1) : s;
    double fraction = 0;
    const std::size_t point = text.find(';');
    if (point != std::string::npos) {
        // The view points into text, so the fraction must be read before the resize below cuts it
        // off.
        fraction = numerals::fracdec(std::string_view(text).substr(point + 1));
        text.resize(point);
    }
    const double value = numerals::wholedec(text) + fraction;
    // Negating at the end, rather than subtracting from 0, keeps the sign of zero: "-" gives -0.0.
    return negative ? -value : value;
}

// Compares the bits, so 0.0 and -0.0 differ and an error in the last place counts.
bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FastRead, RandomAgainstTheDefiningPath) {
    std::mt19937_64 gen(12);
    // The lowercase e is left out because it starts an exponent, which defining does not handle.
    const std::string chars = "0123456789XxTtAaEBb";
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int k = 0; k < 200000; ++k) {
        std::string s;
        if (k % 2) s += '-';
        for (int n = length(gen); n > 0; --n) s += chars[pick(gen)];
        if (k % 3 != 0) {
            s += ';';
            // Fractions reach 300 digits in one round of five, far more than a double can hold, to
            // test how the digits beyond its precision are treated.
            for (int n = length(gen) * (k % 5 == 0 ? 10 : 1); n > 0; --n) s += chars[pick(gen)];
        }
        ASSERT_TRUE(same(numerals::doztodec(s), defining(s))) << s;
    }
}

TEST(FastRead, ShapesItLeavesToTheDefiningPath) {
    const struct {
        const char *text;
        double value;
    } rows[] = {
        {"", 0},
        {";", 0},
        {"-", -0.0},
        {"1-2", 146},
        {"--5", -5},
        {"1;2;3", 1 + 2.0 / 1728},
        {"7;189e3", 12345},
        {"1;e2", 144},
        {"1E2", 278},
        {"-1;6", -1.5},
        {"1;5e-1", 0.11805555555555555},
    };
    // Two rows by hand: "1-2" counts the dash as a 0 digit, 144 + 0 + 2 = 146, and "1E2" has the
    // digit eleven, 144 + 132 + 2 = 278, since the capital E is no exponent.
    for (const auto &r : rows) EXPECT_TRUE(same(numerals::doztodec(r.text), r.value)) << r.text;
    // These must throw: an exponent without a point, a character that is no digit, and a second e.
    for (const char *bad : {"1e2", "12G", "1;5e2e3", "1;2G"})
        EXPECT_THROW(numerals::doztodec(bad), numerals::fatal) << bad;
}

} // namespace
