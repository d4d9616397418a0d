/*
 * Checks how doubles and decimal text become base-twelve numerals, with X for ten, E for eleven
 * and ';' as the point, and how a precision is read from such a numeral. The cases begin with the
 * full plain form, go on to its exponential form, and end with whole lines captured from a stream
 * beside the messages on stderr. The plain form also supplies expected text for some printed
 * lines.
 */
#include "cli.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/notation.h"

#include "numerals/error.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using numerals::dectodoz;

std::string plain(double v) {
    std::string s;
    dectodoz(s, v);
    return s;
}

// The longest text, that of -DBL_MAX, takes a sign, 309 digits, the point and 308 decimals, 619
// characters in all, so it fits with its terminator.
std::string fixed308(double v) {
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.*f", 308, v);
    return buf;
}

// What doz prints for the decimal text t, through the same buffer as the
// programs use it.
std::string printed(const std::string &t, int places, int expnot) {
    return cli::captured([&](std::FILE *out) {
        // The copy leaves the caller's t intact, since doz gets s both as the string it works in
        // and, through c_str(), as its input.
        std::string s = t;
        numerals::doz(s, s.c_str(), places, expnot, out);
    });
}

const std::string maxdigits_start = "4X617E880E3328944408804840004844840080480804808488";
const std::string dblmax_decimal =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368";

// Whole numbers carry no point, and negative zero loses its sign. 12345 is 7·1728 + 1·144 + 8·12 +
// 9, hence 7189; 20735 is 12^4 - 1, so all four digits are E.
TEST(Dectodoz, Integers) {
    struct {
        double v;
        const char *text;
    } rows[] = {{0, "0"},
                {-0.0, "0"},
                {5, "5"},
                {-5, "-5"},
                {10, "X"},
                {11, "E"},
                {12, "10"},
                {13, "11"},
                {144, "100"},
                {20735, "EEEE"},
                {12345, "7189"},
                {-12345, "-7189"},
                {9007199254740992.0, "702273685E77X28"}};
    for (auto &r : rows) EXPECT_EQ(plain(r.v), r.text) << r.v;
}

TEST(Dectodoz, NotANumberIsZeroAndInfinityIsClamped) {
    EXPECT_EQ(plain(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(plain(-std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(plain(HUGE_VAL), plain(DBL_MAX));
    EXPECT_EQ(plain(-HUGE_VAL), plain(-DBL_MAX));
}

// The sign and the point count towards the 309 characters: 3;6 leaves room for 306 zeros, -0;3 for
// 305.
TEST(Dectodoz, FractionsFillThreeHundredNineCharacters) {
    EXPECT_EQ(plain(3.5), "3;6" + std::string(306, '0'));
    EXPECT_EQ(plain(-0.25), "-0;3" + std::string(305, '0'));
    const std::string tenth = "0;124972497249725040607940E3";
    EXPECT_EQ(plain(0.1), tenth + std::string(309 - tenth.size(), '0'));
    EXPECT_EQ(plain(1.0 / 3), "0;4" + std::string(306, '0'));
    for (double v : {0.1, 3.5, -0.25, 1234.5678, 1e-300, 4.9e-324, -123456.789, 2.5e-15})
        EXPECT_EQ(plain(v).size(), 309u) << v;
}

// With 286 digits the leading one stands for 12^285, and 285 is 1·144 + 11·12 + 9, written 1E9.
// The exponential form adds one point and the four characters of e1E9.
TEST(Dectodoz, LargestDouble) {
    const std::string s = plain(DBL_MAX);
    EXPECT_EQ(s.size(), 286u);
    EXPECT_EQ(s.substr(0, maxdigits_start.size()), maxdigits_start);
    EXPECT_EQ(s.find(';'), std::string::npos);
    std::string e = s;
    numerals::expnotate(e);
    EXPECT_EQ(e.substr(0, 5), "4;X61");
    EXPECT_EQ(e.substr(e.size() - 4), "e1E9");
    EXPECT_EQ(e.size(), 286u + 1 + 4);
}

// For 4.9e-324 the leading 0; leaves 307 places of the 309 characters. The first nonzero digit is
// at place 300, written 210, so the mantissa has eight digits.
TEST(Expnotate, Forms) {
    struct {
        double v;
        const char *text;
    } rows[] = {{0, "0;e0"},
                {7, "7;e0"},
                {-7, "-7;e0"},
                {144, "1;00e2"},
                {12345, "7;189e3"},
                {-12345, "-7;189e3"},
                {4.9e-324, "2;9816852e-210"}};
    for (auto &r : rows) {
        std::string s = plain(r.v);
        numerals::expnotate(s);
        EXPECT_EQ(s, r.text) << r.v;
    }
    // The mantissa keeps every digit of the plain form from the first significant one.
    std::string half = plain(0.5);
    numerals::expnotate(half);
    EXPECT_EQ(half, "6;" + std::string(306, '0') + "e-1");
    std::string neg = plain(-30.5);
    numerals::expnotate(neg);
    EXPECT_EQ(neg, "-2;66" + std::string(304, '0') + "e1");
}

TEST(Doz, NotANumberAndInfinityTexts) {
    EXPECT_EQ(printed("nan", 4, 0), "0\n");
    EXPECT_EQ(printed("-nan", 4, 1), "0;e0\n");
}

TEST(Doz, ClampsOutOfRangeValues) {
    testing::internal::CaptureStderr();
    const std::string high = printed("1e999", 4, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "doz:  requested value too high; reducing to highest possible value, " +
                  dblmax_decimal + ".000000\n");
    EXPECT_EQ(high, plain(DBL_MAX) + "\n");
    EXPECT_EQ(high.substr(0, maxdigits_start.size()), maxdigits_start);

    testing::internal::CaptureStderr();
    const std::string low = printed("-1e999", 4, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "doz:  requested value too low; increasing to lowest possible value, -" +
                  dblmax_decimal + ".000000\n");
    EXPECT_EQ(low, "-" + high);

    testing::internal::CaptureStderr();
    // In exponential form the precision cuts even a whole number: 4X617E... becomes 4;X617, and
    // the dropped E does not round the 7 up.
    EXPECT_EQ(printed("inf", 4, 1).substr(0, 6), "4;X617");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// Here the input t is apart from s, so writing s cannot change it; equal lines show that the
// shared buffer in printed gives the same result.
TEST(Doz, SameBufferAsSeparateBuffers) {
    for (double v : {0.1, 12345.0, -0.25, 1234.5678, 4.9e-324, DBL_MAX}) {
        for (int expnot : {0, 1}) {
            const std::string t = fixed308(v);
            std::string s;
            const std::string separate =
                cli::captured([&](std::FILE *out) { numerals::doz(s, t.c_str(), 6, expnot, out); });
            EXPECT_EQ(separate, printed(t, 6, expnot)) << v;
        }
    }
}

// A fraction is cut, so 3;6 gives 3, and 218 is 2·144 + 1·12 + 8 = 308, the highest precision. A
// null pointer, an empty text, a stray character or a negative numeral gives -1.
TEST(Dozprecis, Values) {
    struct {
        const char *text;
        int precis;
    } rows[] = {{"4", 4},   {"X", 10}, {"10", 12}, {"218", 308}, {"3;6", 3},
                {"-1", -1}, {"G", -1}, {"", -1},   {"4 ", -1},   {"200", 288}};
    for (auto &r : rows) EXPECT_EQ(numerals::dozprecis(r.text), r.precis) << r.text;
    EXPECT_EQ(numerals::dozprecis(nullptr), -1);
}

TEST(Dozprecis, TooHighIsReported) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(numerals::dozprecis("219"), 308);
    EXPECT_EQ(
        numerals::dozprecis("EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"),
        308);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "doz:  requested precision too high; truncating to maximum 308\n"
              "doz:  requested precision too high; truncating to maximum 308\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(numerals::dozprecis("218"), 308);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Unlike G, which gives -1, an exponent without a point is thrown as a fatal error; FAIL covers
// the case where the call returns normally.
TEST(Dozprecis, MalformedNumeralEndsTheProgram) {
    try {
        numerals::dozprecis("1e2");
        FAIL() << "no throw";
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.status(), 1);
        EXPECT_EQ(f.message(), "dec:  exponential notation requires a zenimal point, ';', and at "
                               "least one trailing digit\n");
    }
}

} // namespace
