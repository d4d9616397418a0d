// One table of printed lines, run through every printer: doz reading the
// "%.*f" text at 308 decimals (what a result line is defined to be),
// dozprint working from the value, and the two dozline forms that build the
// same lines without printing them.
#include "cli.h"
#include "numerals/doz.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct printcase {
    double v;
    int places;
    int expnot;
    std::string line; // without its newline
};

std::string fixed308(double v) {
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.*f", 308, v);
    return buf;
}

const printcase cases[] = {
    {0, 4, 0, "0"},
    {0, 4, 1, "0;e0"},
    {-0.0, 4, 0, "0"},
    {-0.0, 4, 1, "0;e0"},
    {std::numeric_limits<double>::quiet_NaN(), 4, 0, "0"},
    {std::numeric_limits<double>::quiet_NaN(), 4, 1, "0;e0"},
    {7, 4, 0, "7"},
    {7, 4, 1, "7;e0"},
    {-7, 4, 0, "-7"},
    {-7, 4, 1, "-7;e0"},
    {144, 4, 0, "100"},
    {144, 4, 1, "1;00e2"},
    {12345, 4, 0, "7189"},
    {12345, 4, 1, "7;189e3"},
    {3.5, 4, 0, "3;6000"},
    {3.5, 4, 1, "3;6000e0"},
    {30.5, 4, 0, "26;6000"},
    {30.5, 4, 1, "2;6600e1"},
    {0.5, 4, 0, "0;6000"},
    {0.5, 4, 1, "6;0000e-1"},
    {0.1, 4, 0, "0;1249"},
    {0.1, 4, 1, "1;2497e-1"},
    {-0.25, 4, 0, "-0;3000"},
    {-0.25, 4, 1, "-3;0000e-1"},
    {1234.5678, 4, 0, "86X;6991"},
    {1234.5678, 4, 1, "8;6X69e2"},
    {0.001, 4, 0, "0;0018"},
    {0.001, 4, 1, "1;889Ee-3"},
    // Precision 0 keeps the point; a negative one drops it.
    {3.5, 0, 0, "3;"},
    {3.5, 0, 1, "3;e0"},
    {144, 0, 0, "100"},
    {144, 0, 1, "1;e2"},
    {3.5, -1, 0, "3"},
    {12345, -1, 1, "7e3"},
    {0.5, -1, 1, "6e-1"},
    {-0.25, -5, 0, "-0"},
    {12345, 2, 1, "7;18e3"},
    {12345, 8, 1, "7;189e3"},
    {0.5, 12, 0, "0;600000000000"},
    {3.5, 308, 0, "3;6" + std::string(306, '0')},
};

TEST(Printers, EveryPrinterGivesTheTableLine) {
    for (const auto &c : cases) {
        const std::string want = c.line + "\n";
        const std::string text = fixed308(c.v);
        const std::string label =
            text.substr(0, 24) + " at " + std::to_string(c.places) + (c.expnot ? " exp" : " plain");
        EXPECT_EQ(cli::captured([&](std::FILE *out) {
                      std::string s = text;
                      numerals::doz(s, s.c_str(), c.places, c.expnot, out);
                  }),
                  want)
            << "doz, " << label;
        EXPECT_EQ(cli::captured([&](std::FILE *out) {
                      std::string s;
                      numerals::dozprint(s, c.v, c.places, c.expnot, out);
                  }),
                  want)
            << "dozprint, " << label;
        std::string s;
        numerals::dozline(s, text.c_str(), c.places, c.expnot);
        EXPECT_EQ(s, want) << "dozline of the text, " << label;
        s = "left over";
        numerals::dozline(s, c.v, c.places, c.expnot);
        EXPECT_EQ(s, want) << "dozline of the value, " << label;
    }
}

} // namespace
