// The fast printer's fraction digits from one multiplication: for a fraction
// that is a whole number F of 2^-51, the defining loop's q <= 8 digits are the
// whole part of F·3^q·2^(2q - 51) and its rest is what that leaves, and the
// fast printer's lines are the defining printer's.
#include "numerals/digits.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The fractions where the claim is tightest (F near 2^51, where twelve
// times the rest needs all 53 bits, and F near 0) in full, then others of
// every bit length.
template <class each> void decisivefractions(each &&f) {
    constexpr std::uint64_t top = std::uint64_t{1} << 51;
    for (std::uint64_t k = 1; k <= (1u << 18); ++k) {
        f(top - k);
        f(k);
    }
    std::mt19937_64 gen(51);
    for (int k = 0; k < 200000; ++k) f((gen() >> 13) >> (k % 51));
}

TEST(FastDigits, TheLoopCutsFractionsOf51BitsExactly) {
    const std::uint64_t threes[] = {1, 3, 9, 27, 81, 243, 729, 2187, 6561};
    long checked = 0;
    decisivefractions([&](std::uint64_t f) {
        for (int q = 1; q <= 8; ++q) {
            double rest = std::ldexp(static_cast<double>(f), -51);
            char loop[8];
            numerals::dozfractionrest(loop, rest, static_cast<std::size_t>(q));
            const std::uint64_t product = f * threes[q];
            const int shift = 51 - 2 * q;
            std::uint64_t digits = product >> shift;
            std::string want(static_cast<std::size_t>(q), '0');
            for (int k = q - 1; k >= 0; --k, digits /= 12)
                want[static_cast<std::size_t>(k)] = "0123456789XE"[digits % 12];
            const double wantrest = std::ldexp(
                static_cast<double>(product & ((std::uint64_t{1} << shift) - 1)), -shift);
            ASSERT_EQ(std::string(loop, static_cast<std::size_t>(q)), want) << f << " at " << q;
            ASSERT_EQ(rest, wantrest) << f << " at " << q;
            ++checked;
        }
    });
    EXPECT_EQ(checked, 8 * (2 * (1 << 18) + 200000));
}

TEST(FastDigits, LinesAreTheDefiningPrintersOnThoseFractions) {
    std::mt19937_64 gen(2);
    decisivefractions([&](std::uint64_t f) {
        // A whole part of 2 or more whose last bit is still 2^-51 or finer.
        const double whole = static_cast<double>(2 + gen() % 2000000);
        const double v = whole + std::ldexp(static_cast<double>(f >> (whole >= 4 ? 1 : 0)), -51);
        const int places = static_cast<int>(gen() % 10);
        char buf[numerals::dozfastroom];
        const char *end = numerals::dozfast(buf, v, places, 0);
        ASSERT_NE(end, nullptr);
        std::string line;
        numerals::dozline(line, v, places, 0);
        ASSERT_EQ(std::string(static_cast<const char *>(buf), end), line) << v << " at " << places;
    });
}

// Below 2 a fraction may take 52 bits, and then the first product rounds:
// the loop's eighth digit is one more than that of the fraction cut to 51
// bits.  The fast printer must give the loop's.
TEST(FastDigits, FractionsOf52BitsKeepTheLoopsDigits) {
    for (const double v : {1.6074079395230816, 1.5088504279028661, 1.2931155260153215,
                           1.8350546693969039, 1.8590384019509518}) {
        double rest = v - 1;
        char loop[8];
        numerals::dozfractionrest(loop, rest, 8);
        std::uint64_t cut = static_cast<std::uint64_t>((v - 1) * 0x1p51) * 6561 >> 35, digits = 0;
        for (const char c : loop) digits = digits * 12 + numerals::alphabet.find(c);
        EXPECT_EQ(digits, cut + 1) << v;
        char buf[numerals::dozfastroom];
        const char *end = numerals::dozfast(buf, v, 8, 0);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::string(static_cast<const char *>(buf), end),
                  "1;" + std::string(loop, 8) + "\n")
            << v;
    }
}

} // namespace
