#include "numerals/dec.h"

#include "numerals/decparts.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using numerals::doztodec;

const std::string expmsg =
    "dec:  exponential notation requires a zenimal point, ';', and at least one trailing digit\n";
const std::string emsg = "dec:  'e' cannot be used as a dozenal digit\n";

std::string fault(const std::string &text) {
    try {
        doztodec(text);
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.status(), 1) << text;
        return f.message();
    }
    return "";
}

TEST(Doztodec, ExamplesTable) {
    struct {
        const char *text;
        double value;
    } rows[] = {
        {"10", 12},
        {"X", 10},
        {"x", 10},
        {"T", 10},
        {"t", 10},
        {"A", 10},
        {"a", 10},
        {"E", 11},
        {"B", 11},
        {"b", 11},
        {"-1;6", -1.5},
        {"0;4", 0.3333333333333333},
        {"1;5e2", 204},
        {"1;23e1", 14.25},
        {"7;189e3", 12345},
        {"6;0000e-1", 0.5},
        {"1;5e-1", 0.11805555555555555},
        {"12;5e-1", 1.2013888888888888},
        {"12;5e-3", 0.008342978395061729},
        {"1;e2", 144},
        {"1;5e", 1.4166666666666667},
        {"1E2", 278},
        {"1-2", 146},
        {"--5", -5},
        {"1;-5", 1 + 5.0 / 144},
        {"1;2;3", 1 + 2.0 / 1728},
        {"1;0e1;6", 12},
        {"-3;0000e-1", -0.25},
        {"1;00e2", 144},
        {"0;e0", 0},
        {"-7;e0", -7},
        {"7189", 12345},
        {"86X;6991", 1234 + 11773.0 / 20736},
    };
    for (auto &r : rows) EXPECT_EQ(doztodec(r.text), r.value) << r.text;
}

TEST(Doztodec, EmptyAndLoneMarks) {
    EXPECT_EQ(doztodec(""), 0);
    EXPECT_EQ(doztodec(";"), 0);
    const double minus = doztodec("-");
    EXPECT_EQ(minus, 0);
    EXPECT_TRUE(std::signbit(minus));
}

TEST(Doztodec, FaultsInTheirOrder) {
    EXPECT_EQ(fault("1e2"), expmsg);
    EXPECT_EQ(fault("e"), expmsg);
    EXPECT_EQ(fault("1e2G"), expmsg);
    EXPECT_EQ(fault("1;5e2e3"), emsg);
    EXPECT_EQ(fault("1;5e2eG"), emsg);
    EXPECT_EQ(fault("12G"), "dec:  12G contains G, which is not a valid dozenal character\n");
    EXPECT_EQ(fault("-1;5 "), "dec:  -1;5  contains  , which is not a valid dozenal character\n");
    EXPECT_EQ(fault("5\x80"),
              "dec:  5\x80 contains \x80, which is not a valid dozenal character\n");
    EXPECT_EQ(fault("1;5e-2"), "");
}

TEST(Doztodec, ExponentIsClampedAndReadingGoesOn) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(doztodec("1;0e219"), HUGE_VAL);
    EXPECT_EQ(doztodec("1;4e-219"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dec:  exponent too high, reducing to maximum 308\n"
              "dec:  exponent too high, reducing to maximum 308\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(doztodec("1;4e-218"), 0);
    EXPECT_EQ(doztodec("1;e218"), HUGE_VAL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Doztodec, MantissaWithoutPointOrWithSeveral) {
    // A mantissa without ';' has its point at its end; further ';' are dropped.
    EXPECT_EQ(doztodec("1e2;"), 144);
    EXPECT_EQ(doztodec("1e-1;"), 1.0 / 12);
    EXPECT_EQ(doztodec("1;2;3e1"), 14.25);
    EXPECT_EQ(doztodec("1;2;3e0"), 1 + 27.0 / 144);
    EXPECT_EQ(doztodec(";e5"), 0);
    EXPECT_EQ(doztodec(";5e-3"), 5.0 / 20736);
}

// The digits' sum over 12 to their count, each in a double.
double plainquotient(const std::string &f) {
    double sum = 0, power = 1;
    for (char c : f) {
        sum = sum * 12 + numerals::decmify(c);
        power *= 12;
    }
    return sum / power;
}

TEST(Doztodec, LongFractionsReadAsTheirValue) {
    EXPECT_EQ(doztodec("0;6" + std::string(307, '0')), 0.5);
    EXPECT_EQ(doztodec("0;" + std::string(400, '0') + "6"), 0);
    EXPECT_EQ(doztodec("0;" + std::string(290, '0') + "1"), std::pow(12.0, -291));
    // The shorter ones keep the plain quotient, last bit and all.
    const std::string f285 = "1" + std::string(284, '0');
    EXPECT_EQ(doztodec("0;" + f285), plainquotient(f285));
    // Every printed plain form reads back to within one unit in the last place.
    for (double v : {0.1, 1.0 / 3, 3.5, -0.25, 1234.5678, 0.001, 2.5e-7, 123456.789, 1e-5}) {
        std::string s;
        numerals::dectodoz(s, v);
        ASSERT_EQ(s.size(), 309u);
        const double back = doztodec(s);
        EXPECT_LE(std::fabs(back - v), std::fabs(std::nextafter(v, 0.0) - v)) << v;
    }
}

// Fraction texts of every length around the point where 12 to their length
// stops fitting a double.  Below it the value is the plain quotient of the
// digits' sum and that power, last bit and all; from it on the value must be
// the fraction itself to within one unit in the last place (each text below
// is a double written out in full, padded with zeros).
TEST(Doztodec, FractionsAroundTheLengthWherePowersOverflow) {
    const double values[] = {0.1, 1.0 / 3, 0.7, 0.123456789, 2.5e-7, 0.999999, 1.0 / 12};
    for (double v : values) {
        std::string plain;
        numerals::dectodoz(plain, v);
        std::string digits = plain.substr(plain.find(';') + 1);
        digits.erase(digits.find_last_not_of('0') + 1);
        ASSERT_LT(digits.size(), 280u) << v;
        for (std::size_t len = 280; len <= 290; ++len) {
            std::string f = digits + std::string(len - digits.size(), '0');
            const double got = doztodec("0;" + f);
            if (std::pow(12.0, static_cast<double>(len)) <= DBL_MAX) {
                EXPECT_EQ(got, plainquotient(f)) << v << " at length " << len;
            } else {
                const bool oneulp =
                    got == v || got == std::nextafter(v, 0.0) || got == std::nextafter(v, 1.0);
                EXPECT_TRUE(oneulp) << v << " read as " << got << " at length " << len;
            }
        }
    }
}

// A fraction that holds a second ';': its digits stop there, while every
// character, that ';' and all after it included, counts in the divisor.  So
// it reads exactly as the fraction of the same length with those digits at
// its end, on both sides of the length where twelve to it overflows.
TEST(Doztodec, FractionWithASecondPoint) {
    std::string digits;
    for (int k = 0; k < 30; ++k) digits += "X4E71";
    const std::string tails[] = {"", "0", "7", ";", "5;5", "EEEE", "1;2;3;4"};
    for (std::size_t length = 280; length <= 300; ++length) {
        for (const std::string &end : tails) {
            const std::size_t after = length - digits.size() - 1;
            if (end.size() > after) continue;
            const std::string tail = std::string(after - end.size(), '6') + end;
            const std::string text = "0;" + digits + ";" + tail;
            const std::string same = "0;" + std::string(length - digits.size(), '0') + digits;
            ASSERT_EQ(same.size(), text.size());
            EXPECT_EQ(doztodec(text), doztodec(same))
                << "length " << length << ", tail ending " << end;
            EXPECT_EQ(doztodec("-" + text), -doztodec(same)) << "length " << length;
        }
    }
    // Twelve to the count of the digits over twelve to the count of all the
    // characters: a power of twelve, to within one unit in the last place.
    const std::string power = "1" + std::string(199, '0');
    for (std::size_t after : {1u, 84u, 85u, 86u, 100u, 150u, 200u}) {
        const std::string text = "0;" + power + ";" + std::string(after, '7');
        const double want =
            static_cast<double>(std::pow(12.0L, -static_cast<long double>(after + 2)));
        const double got = doztodec(text);
        const bool oneulp =
            got == want || got == std::nextafter(want, 0.0) || got == std::nextafter(want, 1.0);
        EXPECT_TRUE(oneulp) << after << " after the second point: " << got << ", want " << want;
    }
}

TEST(Doztodec, ExponentTextHasNoLengthLimit) {
    const std::string mantissa = "1;" + std::string(5000, '0');
    EXPECT_EQ(doztodec(mantissa + "e2"), 144);
    EXPECT_EQ(doztodec(mantissa + "e-2"), 1.0 / 144);
    EXPECT_EQ(doztodec("0;" + std::string(3000, '0') + "1e-10"), 0);
}

TEST(Parts, DigitValuesAndWholeAndFraction) {
    EXPECT_EQ(numerals::decmify('7'), 7);
    EXPECT_EQ(numerals::decmify('t'), 10);
    EXPECT_EQ(numerals::decmify('b'), 11);
    EXPECT_EQ(numerals::decmify('-'), 0);
    EXPECT_EQ(numerals::wholedec("E9;3"), 141);
    EXPECT_EQ(numerals::fracdec("6"), 0.5);
    EXPECT_EQ(numerals::fracdec("2;3"), 2.0 / 1728);
    std::string s = "12;5e-3";
    numerals::expkill(s, 4);
    EXPECT_EQ(s, "0;0125");
    s = "1;5e2";
    numerals::expkill(s, 3);
    EXPECT_EQ(s, "150");
}

} // namespace
