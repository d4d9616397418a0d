// What the calculator prints, digit for digit: results a unit of their last
// bit below a printed step print as the step.
#include "cli.h"

#include <gtest/gtest.h>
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

} // namespace
