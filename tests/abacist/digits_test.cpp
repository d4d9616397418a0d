// What the calculator prints, digit for digit: results a unit of their last
// bit below a printed step print as the step.
#include "cli.h"
#include "numerals/doz.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using cli::clicase;

void check(const std::vector<clicase> &cases) {
    cli::check(ABACIST_BIN, cases);
}

TEST(Digits, ResultsJustBelowAStepPrintAsTheStep) {
    check({
        {"a typed numeral", {"1;1 ="}, "", "1;1000\n", "", 0},
        {"one read to the double above it", {"0;1249 ="}, "", "0;1249\n", "", 0},
        {"exponential notation typed", {"1;5e-1 ="}, "", "0;1500\n", "", 0},
        {"sine of 26 degrees", {"-d", "26 sin ="}, "", "0;6000\n", "", 0},
        {"tangent of 39 degrees", {"-d", "39 tan ="}, "", "1;0000\n", "", 0},
        {"tangent in exponential notation", {"-d", "-e", "39 tan ="}, "", "1;0000e0\n", "", 0},
        {"negative", {"--", "-1;1 ="}, "", "-1;1000\n", "", 0},
        {"a sum of two numerals", {"0;1249 0;1249 + ="}, "", "0;2496\n", "", 0},
        {"on standard input", {}, "1;1 =\n0;EE =\nd 26 sin =\n", "1;1000\n0;EE00\n0;6000\n", "", 0},
        // Where the place is finer than the double, the binary expansion.
        {"308 places", {"-k", "218", "0;6 ="}, "", "0;6" + std::string(306, '0') + "\n", "", 0},
        {"twelve places of a third", {"-k", "10", "1 3 / ="}, "", "0;400000000000\n", "", 0},
    });
}

// All 20,880 numerals of whole part 0 to 100 and two fraction digits, in one
// run: each prints as typed with 00 after it, or, with fraction 00, as the
// whole number.
TEST(Digits, EveryTwoPlaceNumeralPrintsBackAsTyped) {
    const std::string digits = "0123456789XE";
    std::string in, want;
    for (int w = 0; w <= 144; ++w) {
        const std::string whole = w >= 144  ? "100"
                                  : w >= 12 ? std::string{digits[static_cast<std::size_t>(w / 12)],
                                                          digits[static_cast<std::size_t>(w % 12)]}
                                            : std::string(1, digits[static_cast<std::size_t>(w)]);
        for (int f = 0; f < 144; ++f) {
            const std::string numeral = whole + ";" + digits[static_cast<std::size_t>(f / 12)] +
                                        digits[static_cast<std::size_t>(f % 12)];
            in += numeral + " =\n";
            want += (f == 0 ? whole : numeral + "00") + "\n";
        }
    }
    const cli::result r = cli::run(ABACIST_BIN, {}, in);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Line by line, so that a failure names the numeral.
    std::size_t at = 0, wat = 0;
    int wrong = 0;
    while (wat < want.size() && wrong < 10) {
        const std::size_t wend = want.find('\n', wat), end = r.out.find('\n', at);
        const std::string w = want.substr(wat, wend - wat);
        const std::string g = end == std::string::npos ? "(nothing)" : r.out.substr(at, end - at);
        if (g != w) ADD_FAILURE() << "want " << w << ", got " << g << " (" << ++wrong << ")";
        wat = wend + 1;
        at = end == std::string::npos ? r.out.size() : end + 1;
    }
    EXPECT_EQ(r.out.size(), want.size());
}

// n in dozenal.
std::string dozenal(std::uint64_t n) {
    std::string s;
    do {
        s.insert(s.begin(), "0123456789XE"[n % 12]);
        n /= 12;
    } while (n != 0);
    return s;
}

// The whole digits the printer gives a whole number w of 2^53 or more: each
// digit is w mod 12 (an exact remainder), and w becomes w / 12 rounded to the
// nearest double, until it is below 12.  Here in exact integers: w is q·2^e
// with 2^52 <= q < 2^53.
std::string quotientdigits(double w) {
    int e = 0;
    auto q = static_cast<std::uint64_t>(std::ldexp(std::frexp(w, &e), 53));
    e -= 53;
    std::string s;
    // The whole part of q·2^e, modulo 12, and whether q·2^e is 12 or more.
    const auto wholemod12 = [](std::uint64_t m, int ex) {
        if (ex < 0) return (m >> -ex) % 12;
        std::uint64_t r = m % 12;
        for (int k = 0; k < ex; ++k) r = r * 2 % 12;
        return r;
    };
    while (e >= 0 || (q >> -e) >= 12) {
        s.insert(s.begin(), "0123456789XE"[wholemod12(q, e)]);
        // q·2^e / 12 = (q·2^j / 3)·2^(e - 2 - j), with j chosen so that the
        // quotient has 53 bits; the remainder 1 or 2 of 3 rounds down or up
        // (never a tie).
        const int j = (q << 2) / 3 < (std::uint64_t{1} << 53) ? 2 : 1;
        std::uint64_t next = (q << j) / 3;
        if ((q << j) % 3 == 2) ++next;
        e -= 2 + j;
        if (next == (std::uint64_t{1} << 53)) {
            next >>= 1;
            ++e;
        }
        q = next;
    }
    s.insert(s.begin(), "0123456789XE"[wholemod12(q, e)]);
    return s;
}

// Whole numbers between 2^53 and the largest double: their digits are those
// of the rounded quotients, not the exact expansion.
TEST(Digits, WholeNumbersAbove2To53) {
    struct row {
        std::string words;
        double value;
    };
    std::vector<row> rows = {{"X 16 ^", 1e18}, {"X 1X ^", 1e22}};
    for (int k : {53, 54, 60, 64, 100, 200, 500, 1000, 1023})
        rows.push_back({"2 " + dozenal(static_cast<std::uint64_t>(k)) + " ^", std::ldexp(1, k)});
    for (int k : {1, 11, 100, 971})
        rows.push_back({"2 45 ^ 1 - 2 " + dozenal(static_cast<std::uint64_t>(k)) + " ^ *",
                        std::ldexp(0x1p53 - 1, k)});
    std::vector<clicase> cases;
    for (const auto &r : rows)
        cases.push_back(
            {r.words.c_str(), {"-k0", r.words + " ="}, "", quotientdigits(r.value) + "\n", "", 0});
    check(cases);
    // The largest double, 2^53 - 1 times 2^971, as the plain form has it.
    EXPECT_EQ(quotientdigits(DBL_MAX).substr(0, 50),
              "4X617E880E3328944408804840004844840080480804808488");
    // Where the exact digits differ, the rounded quotients' are the ones
    // printed: 10^18 is 54XX47X3574473854 exactly.
    EXPECT_EQ(dozenal(1000000000000000000u), "54XX47X3574473854");
    EXPECT_NE(quotientdigits(1e18), dozenal(1000000000000000000u));
}

// The operators that round, at 308 places in each angle mode, to their last
// bit: each is the function its meaning names, applied as documented.
TEST(Digits, InexactOperatorsToTheLastBit) {
    const double pi = std::numbers::pi;
    struct mode {
        const char *option;
        std::function<double(double)> in;  // the argument of a forward function
        std::function<double(double)> out; // the result of an inverse function
    };
    const mode modes[] = {
        {"-r", [](double x) { return x; }, [](double y) { return y; }},
        {"-d", [=](double x) { return x / 180 * pi; },
         [](double y) { return y * 57.29577951308232; }},
        {"-z", [=](double x) { return x * pi; }, [=](double y) { return y / pi; }},
    };
    for (const auto &m : modes) {
        // Operands that are exact in both bases.
        const struct {
            const char *words;
            double value;
        } rows[] = {
            {"0;3 sin =", std::sin(m.in(0.25))},
            {"7 sin =", std::sin(m.in(7))},
            {"1;6 cos =", std::cos(m.in(1.5))},
            {"0;9 tan =", std::tan(m.in(0.75))},
            {"0;3 asin =", m.out(std::asin(0.25))},
            {"0;9 acos =", m.out(std::acos(0.75))},
            {"7 atan =", m.out(std::atan(7))},
            {"0;6 sinh =", std::sinh(m.in(0.5))},
            {"0;6 cosh =", std::cosh(m.in(0.5))},
            {"0;3 tanh =", std::tanh(m.in(0.25))},
            {"7 ln =", std::log(7)},
            {"7 logx =", std::log10(7)},
            {"7 log =", std::log10(7) / 1.0791812460476249},
            {"7 3 logb =", std::log10(7) / std::log10(3)},
            {"25 0;6 logb =", std::log10(29) / std::log10(0.5)},
            {"7 dlg =", std::log10(7) / 0.3010299956639812},
            {"1;6 exp =", std::exp(1.5)},
            {"7 v =", std::sqrt(7)},
            {"7 0;3 ^ =", std::pow(7, 0.25)},
        };
        std::string in, want;
        for (const auto &r : rows) {
            in += std::string(r.words) + "\n";
            std::string plain;
            numerals::dectodoz(plain, r.value);
            want += plain + "\n";
        }
        check({{m.option, {"-k", "218", m.option}, in, want, "", 0}});
    }
}

} // namespace
