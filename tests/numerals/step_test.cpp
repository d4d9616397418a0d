// A value a few units of its last bit below a printed step prints as that
// step, in every printer: the text of 308 decimals read back (doz), the value
// itself (dozline, dozprint) and the calculator's short path (dozfast).
#include "cli.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

std::string fixed308(double v) {
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.*f", 308, v);
    return buf;
}

// The line of every printer for v, or a note of the first that differs.
std::string printed(double v, int places, int expnot) {
    std::string line;
    numerals::dozline(line, v, places, expnot);
    std::string text = fixed308(v), fromtext;
    numerals::dozline(fromtext, text.c_str(), places, expnot);
    if (fromtext != line) return "text " + fromtext + " value " + line;
    const std::string shown = cli::captured([&](std::FILE *out) {
        std::string s;
        numerals::dozprint(s, v, places, expnot, out);
    });
    if (shown != line) return "dozprint " + shown + " dozline " + line;
    char buf[numerals::dozfastroom];
    if (const char *end = numerals::dozfast(buf, v, places, expnot)) {
        const std::string fast(static_cast<const char *>(buf), end);
        if (fast != line) return "dozfast " + fast + " dozline " + line;
    }
    line.pop_back();
    return line;
}

double below(double v, int ulps) {
    for (; ulps > 0; --ulps) v = std::nextafter(v, 0.0);
    return v;
}

struct stepcase {
    const char *label;
    double v;
    int places;
    int expnot;
    const char *line;
};

const stepcase steps[] = {
    // The worked examples: numerals typed, and results a unit or two of the
    // last bit short of the step they stand for.
    {"1;1", numerals::doztodec("1;1"), 4, 0, "1;1000"},
    {"0;1249", numerals::doztodec("0;1249"), 4, 0, "0;1249"},
    {"1;5e-1", numerals::doztodec("1;5e-1"), 4, 0, "0;1500"},
    {"sin 30 degrees", std::sin(30 * std::numbers::pi / 180), 4, 0, "0;6000"},
    {"tan 45 degrees", std::tan(45 * std::numbers::pi / 180), 4, 0, "1;0000"},
    {"24 hours a bit short", below(24, 1), 4, 0, "20;0000"},
    {"2000 a bit short", below(2000, 1), 4, 0, "11X8;0000"},
    {"-1;1", -numerals::doztodec("1;1"), 4, 0, "-1;1000"},
    {"-1;1 exponential", -numerals::doztodec("1;1"), 4, 1, "-1;1000e0"},
    // The carry runs through every digit and adds one in front.
    {"one short of 100", below(144, 2), 4, 0, "100;0000"},
    {"one short of 1, negative", -below(1, 1), 4, 0, "-1;0000"},
    {"one short of EE;EE + 0;01", below(144, 1), 2, 0, "100;00"},
    // A value that is not whole keeps its point and its digits.
    {"precision 0", below(3, 1), 0, 0, "3;"},
    {"negative precision", below(3, 1), -1, 0, "3"},
    // Exponential notation: 10;000 becomes 1;000 one place up, and the
    // exponent may gain or lose a character.
    {"1 exponential", below(1, 1), 4, 1, "1;0000e0"},
    {"144 exponential", below(144, 1), 4, 1, "1;0000e2"},
    {"1/12 exponential", below(1.0 / 12, 1), 4, 1, "1;0000e-1"},
    {"12^12 exponential", below(8916100448256.0, 1), 4, 1, "1;0000e10"},
    {"12^12 exponential, 2 places", below(8916100448256.0, 1), 2, 1, "1;00e10"},
    {"1 exponential, no places", below(1, 1), -1, 1, "1e0"},
    {"1 exponential, precision 0", below(1, 1), 0, 1, "1;e0"},
    // A whole number whose last bit is coarser than the printed place.
    {"12^17 exponential", below(2218611106740436992.0, 1), 4, 1, "1;0000e15"},
    // As far below as 2^-50 of the value may be, and no farther.
    {"1 less 2^-51", 1 - 0x1p-51, 4, 0, "1;0000"},
    {"1 less 2^-50, just over 2^-50 of itself", 1 - 0x1p-50, 4, 0, "0;EEEE"},
    {"2 less 2^-50", 2 - 0x1p-50, 4, 0, "2;0000"},
    {"2 less 2^-49, just over 2^-50 of itself", 2 - 0x1p-49, 4, 0, "1;EEEE"},
    {"100 less 2^-43", 144 - 0x1p-43, 4, 0, "100;0000"},
    {"100 less 2^-42", 144 - 0x1p-42, 4, 0, "EE;EEEE"},
    // Where the place is finer than the double's resolution the digits are
    // those of the binary expansion: 1 - 2^-53 in 13 places is forgiven,
    // and in 14 places (finer than 2^-48) it is not.
    {"13 places", below(1, 1), 13, 0, "1;0000000000000"},
    {"14 places", below(1, 1), 14, 0, "0;EEEEEEEEEEEEEE"},
    // Nothing else changes.
    {"0.1", 0.1, 4, 0, "0;1249"},
    {"0.1 exponential", 0.1, 4, 1, "1;2497e-1"},
    {"1234.5678", 1234.5678, 4, 0, "86X;6991"},
    {"1234.5678 exponential", 1234.5678, 4, 1, "8;6X69e2"},
    {"0.001", 0.001, 4, 0, "0;0018"},
    {"0.001 exponential", 0.001, 4, 1, "1;889Ee-3"},
    {"a third", 1.0 / 3, 4, 0, "0;4000"},
    // Its text at 308 decimals reads back as zero.
    {"the smallest denormal", 0x1p-1074, 4, 0, "0"},
    {"the smallest denormal exponential", 0x1p-1074, 4, 1, "0;e0"},
    {"pi", std::numbers::pi, 4, 0, "3;1848"},
    {"pi exponential", std::numbers::pi, 12, 1, "3;184809493E91e0"},
    {"e", std::numbers::e, 4, 0, "2;8752"},
    {"phi", std::numbers::phi, 4, 0, "1;74EE"},
    {"a whole number", 20735, 4, 0, "EEEE"},
    {"the largest double", DBL_MAX, 4, 1, "4;X617e1E9"},
};

TEST(Steps, EveryPrinterForgivesTheRepresentationError) {
    for (const auto &c : steps)
        EXPECT_EQ(printed(c.v, c.places, c.expnot), c.line)
            << c.label << " (" << fixed308(c.v).substr(0, 24) << " at " << c.places << ")";
}

// At 308 places the digits are the binary expansion's, as the plain form
// has them, even a unit of the last bit below a step.
TEST(Steps, TheFinestPrecisionShowsTheBinaryExpansion) {
    for (const double v :
         {0.1, numerals::doztodec("1;1"), below(1, 1), below(24, 1), std::numbers::pi}) {
        std::string plain;
        numerals::dectodoz(plain, v);
        EXPECT_EQ(printed(v, 308, 0), plain) << fixed308(v).substr(0, 24);
    }
}

// Every numeral of whole part 0 to 100 and two fraction digits, read and
// printed at the default precision, is what was typed with 00 after it; the
// 145 whose fraction is 00 are whole numbers and print without a point.
TEST(Steps, EveryTwoPlaceNumeralPrintsBackAsTyped) {
    const std::string digits = "0123456789XE";
    int wrong = 0, whole = 0, all = 0;
    for (int w = 0; w <= 144; ++w) {
        std::string typed;
        numerals::dectodoz(typed, w);
        for (int f = 0; f < 144; ++f) {
            const std::string numeral = typed + ";" + digits[static_cast<std::size_t>(f / 12)] +
                                        digits[static_cast<std::size_t>(f % 12)];
            const std::string want = f == 0 ? typed : numeral + "00";
            whole += f == 0 ? 1 : 0;
            ++all;
            const std::string got = printed(numerals::doztodec(numeral), 4, 0);
            if (got != want && ++wrong <= 10) ADD_FAILURE() << numeral << " prints " << got;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(all, 20880);
    EXPECT_EQ(whole, 145);
}

} // namespace
