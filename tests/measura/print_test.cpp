/*
 * Checks the base-twelve lines that printvalue writes to a stream. The printed helper catches each
 * line in memory, so that printvalue and printfixed, which share one signature, can be run on the
 * same arguments and their text compared. A short table fixes some lines outright; the rest is
 * agreement between the two over edge values and random ones.
 */
#include "measura/print.h"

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

namespace {

using printer = int (*)(std::string &, double, int, int, std::FILE *);

std::string printed(printer print, double value, int places, int expnot) {
    char *text = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&text, &size);
    std::string doznum;
    print(doznum, value, places, expnot, out);
    // The stream must be closed before text and size are read, since only a flush or a close
    // brings them up to date. The buffer is then the caller's to free.
    std::fclose(out);
    std::string line(text, size);
    std::free(text);
    return line;
}

double frombits(std::uint64_t bits) {
    double d;
    // Copying the bytes can reach every kind of double, among them NaNs, infinities and
    // subnormals.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// With places at 0 the semicolon stays, and at -1 it goes. 12345 is 7*1728 + 1*144 + 8*12 + 9,
// hence 7189.
TEST(Printvalue, KnownLines) {
    struct {
        double value;
        int places, expnot;
        const char *line;
    } rows[] = {
        {12345, 4, 0, "7189\n"},       {12345, 4, 1, "7;189e3\n"}, {0.1, 4, 0, "0;1249\n"},
        {0.001, 4, 1, "1;889Ee-3\n"},  {3.5, 0, 0, "3;\n"},        {3.5, -1, 0, "3\n"},
        {-0.25, 4, 1, "-3;0000e-1\n"}, {0, 4, 1, "0;e0\n"},        {-0.0, 4, 0, "0\n"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(printed(measura::printvalue, r.value, r.places, r.expnot), r.line) << r.value;
}

// The quick text must give doz the very number that the 308-decimal text gives.
TEST(Printvalue, SameLineAsTheFixedText) {
    std::vector<double> values = {
        0.0,
        -0.0,
        1,
        -1,
        0.5,
        1.0 / 3,
        20736,
        1e22,
        1e300,
        DBL_MAX,
        -DBL_MAX,
        DBL_MIN,
        DBL_TRUE_MIN,
        -DBL_TRUE_MIN,
        1e-300,
        1e-292,
        1e-289,
        0x1p-960,
        -0x1p-960,
        std::nextafter(0x1p-960, 0.0),
        std::nextafter(0x1p-960, 1.0),
        0x1p-971,
        0x1p-1000,
        HUGE_VAL,
        -HUGE_VAL,
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        3.3106268225790476,
        0.29568291258759627,
    };
    // The fixed seed repeats the same values on each run. Raw bits spread over all exponents, and
    // the second loop adds numbers of everyday size.
    std::mt19937_64 bits(12);
    for (int i = 0; i < 3000; ++i) values.push_back(frombits(bits()));
    std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
    for (int i = 0; i < 3000; ++i) values.push_back(ordinary(bits));
    for (double v : values) {
        for (int expnot : {0, 1}) {
            for (int places : {4, 0, -1, 12, 200, 308}) {
                ASSERT_EQ(printed(measura::printvalue, v, places, expnot),
                          printed(measura::printfixed, v, places, expnot))
                    << v << " places " << places << " expnot " << expnot;
            }
        }
    }
}

} // namespace
