/*
 * Holds the printer that works from a double to the bytes of the one that reads decimal text. A
 * value goes down both routes, directly into one and as a 308-decimal text into the other, and the
 * two captured lines must be equal. Clamped infinities and a value that rounds to zero are checked
 * against fixed text instead.
 */
#include "cli.h"
#include "numerals/doz.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using cli::captured;

std::string printed(double x, int places, int expnot) {
    return captured([&](std::FILE *out) {
        std::string work;
        numerals::dozprint(work, x, places, expnot, out);
    });
}

// What a result line is defined to be: "%.*f" at 308, read back by doz.
std::string reference(double x, int places, int expnot) {
    char text[1000];
    std::snprintf(text, sizeof text, "%.*f", 308, x);
    return captured([&](std::FILE *out) {
        std::string work;
        numerals::doz(work, text, places, expnot, out);
    });
}

// Copying the bytes can reach every bit pattern, NaN, infinities and denormals included.
double frombits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(Dozprint, InfinitiesAreClampedWithTheirMessage) {
    const double inf = std::numeric_limits<double>::infinity();
    testing::internal::CaptureStderr();
    const std::string high = printed(inf, 4, 0);
    const std::string low = printed(-inf, 4, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(high.substr(0, 50), "4X617E880E3328944408804840004844840080480804808488");
    EXPECT_EQ(high.size(), 287u);
    EXPECT_EQ(low, "-" + high);
    EXPECT_EQ(err.substr(0, 70),
              "doz:  requested value too high; reducing to highest possible value, 17");
    // One capture spans both calls, so the newline leading the search text shows that the second
    // message starts a line of its own after the first.
    EXPECT_NE(err.find("\ndoz:  requested value too low; increasing to lowest possible value, -17"),
              std::string::npos);
}

// Values whose 308 decimals lose digits read back as another double: the line
// must be that of the decimal text, not of the value.
TEST(Dozprint, TinyValuesPrintWhatTheirDecimalTextSays) {
    // At 308 decimals 1e-300 keeps only nine digits, from place 300 on, and 5e-324 keeps none, so
    // its line is that of zero.
    for (double x : {1e-300, -3e-305, 5e-324, DBL_MIN, 1.5e-292, 7e-290, 0x1p-971, 0x1p-1000,
                     std::nextafter(0x1p-960, 0.0), 0x1p-960, -0x1p-960})
        for (int places : {4, 308})
            for (int expnot : {0, 1})
                EXPECT_EQ(printed(x, places, expnot), reference(x, places, expnot)) << x;
    EXPECT_EQ(printed(1e-309, 4, 0), "0\n") << "rounds to zero at 308 decimals";
}

// Values of every kind: random bit patterns, the whole exponent range,
// everyday magnitudes, short binary fractions, both sides of the smallest
// magnitude built from the value, integers beyond 2^53; every precision.
TEST(Dozprint, SameBytesAsTheDecimalTextOverManyValues) {
    std::mt19937_64 gen(20240601);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    // Draws lie below 1, so even scaling by 2^1024 gives a finite double.
    const auto mantissa = [&] { return std::generate_canonical<double, 53>(gen); };
    for (int k = 0; k < 60000; ++k) {
        double x;
        switch (k % 6) {
        case 0: x = std::ldexp(mantissa(), uniform(-1074, 1024)); break;
        case 1: x = std::ldexp(mantissa(), uniform(-60, 60)); break;
        case 2: x = std::ldexp(uniform(0, 1 << 20), -uniform(0, 12)); break;
        case 3: x = std::ldexp(mantissa(), uniform(-965, -955)); break;
        case 4: x = frombits(gen()); break;
        default: x = std::ldexp(mantissa(), uniform(53, 1024)); break;
        }
        if (k % 2) x = -x;
        // Every third round draws from the whole range, negative precisions included; the rest
        // keep to 0 to 8.
        const int p = k % 3 == 0 ? uniform(-2, 308) : uniform(0, 8);
        // 7 shares no factor with the 6 kinds of value, so each kind is printed in both notations.
        const int e = k % 7 < 3;
        // The first mismatch ends the test, and the hexadecimal form shows a finite value exactly.
        ASSERT_EQ(printed(x, p, e), reference(x, p, e))
            << std::hexfloat << x << " places " << p << " expnot " << e;
    }
}

TEST(Dozprint, SameBytesAtEveryPrecision) {
    // 2e15 + 0.5 is exact, since doubles of that size are 0.25 apart, and 9007199254740991 is 2^53
    // - 1.
    for (double x : {3.5, -0.1, 1234.5678, 0.001, 1.0 / 3, 12345.0, 144.0, 7.0, 0.0, 2e15 + 0.5,
                     9007199254740991.0, 1e300, DBL_MAX, 1.2e-280, 5e-11, 0.29568291258759627})
        for (int p = -1; p <= 308; ++p)
            for (int e : {0, 1})
                ASSERT_EQ(printed(x, p, e), reference(x, p, e))
                    << x << " places " << p << " expnot " << e;
}

} // namespace
