/*
 * Checks the rewriting of decimal numbers as dozenal, where X is ten and E is eleven, and the
 * expansion of strftime-style date formats built on it. Numbers are tested first on plain strings,
 * then against the numerals library; the date tests then compare the direct expansions with
 * timetext followed by tokenize. The last tests cover a thirteenth month, tm_mon 12, whose names
 * are swapped with those of January. Many cases start from one shared constant time, which each
 * test copies before altering.
 */
#include "calendo/irvember.h"
#include "calendo/quick.h"
#include "calendo/timetext.h"
#include "calendo/tokenize.h"
#include "numerals/doz.h"
#include "record.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using calendotest::utc;

const std::tm march5 =
    utc(sys_days{year{2011} / March / 5} + hours{14} + minutes{30} + seconds{25});

struct row {
    std::string in;
    std::string out;
};

// The field keeps its width, so columns stay aligned: 2011 is 1*1728 + 1*144 + 11*12 + 7, giving
// 11E7. Letters directly after a number are swallowed into its width, so 2011abc becomes seven
// digits. A sign not preceded by a digit leaves its number decimal, which keeps zone offsets such
// as -0500 intact.
TEST(Tokenize, NumbersBecomeDozenalOfTheSameWidth) {
    const std::vector<row> cases = {
        {"2011", "11E7"},
        {"05", "05"},
        {"10", "0X"},
        {"12", "10"},
        {"144", "100"},
        {"064", "054"},
        {"0000", "0000"},
        {"pm", "pm"},
        {"", ""},
        {"2011-03-05", "11E7-03-05"},
        {"2011-10-12", "11E7-0X-10"},
        {"10-10", "0X-0X"}, // the '-' is judged by the digit before the rewrite
        {"-0500", "-0500"},
        {"+0000", "+0000"},
        {"1--5", "1--5"},
        {"a-10", "a-10"},
        {"10/12/11", "0X/10/0E"},
        {"Sat Mar  5 14:30:25 2011", "Sat Mar  5 12:26:21 11E7"},
        {"2011abc", "00011E7"},
        {"5th", "005"},
        {"12.12,12;12:12'12\"12!12#12$12%12^12&12*12(12)12\t12\n12 12",
         "10.10,10;10:10'10\"10!10#10$10%10^10&10*10(10)10\t10\n10 10"},
        {"2147483648", "04EE2308X8"},
        {"4102444800", "0965X98000"},
    };
    for (const auto &c : cases) {
        // tokenize rewrites its argument in place, so the table entry is copied and stays
        // available for the failure message.
        std::string s = c.in;
        calendo::tokenize(s);
        EXPECT_EQ(s, c.out) << "\"" << c.in << "\"";
    }
    // Beyond 64 bits the value is the nearest double: its leading digits are right.
    std::string big = "99999999999999999999";
    calendo::tokenize(big);
    EXPECT_EQ(big.size(), 20u);
    EXPECT_EQ(big.substr(0, 15), "0390X66958X9464");
    // 400 nines exceed the largest finite double, about 1.8e308, so only the width and the digit
    // alphabet are checked.
    std::string wide(400, '9');
    calendo::tokenize(wide);
    EXPECT_EQ(wide.size(), 400u);
    EXPECT_EQ(wide.find_first_not_of("0123456789XE"), std::string::npos);
}

TEST(Tokenize, IntegersAsTheNumeralLibraryWritesThem) {
    std::string mine, theirs;
    // Steps by one up to 3000 to cover each short carry, then by 99991 to reach past 32 bits'
    // signed range in about 30000 steps. Neither string is cleared between rounds, so both
    // functions must replace the old contents.
    for (unsigned long long n = 0; n < 3000000000; n += (n < 3000 ? 1 : 99991)) {
        calendo::dozint(mine, n);
        numerals::dectodoz(theirs, static_cast<double>(n));
        ASSERT_EQ(mine, theirs) << n;
    }
}

TEST(Tokenize, Convert) {
    std::string s = "ab 2011 cd";
    // The arguments after the string are start and length: four characters from index 3 are
    // replaced, and a shorter value is padded with zeros on the left.
    calendo::convert("7", s, 3, 4);
    EXPECT_EQ(s, "ab 0007 cd");
    calendo::convert("11E7", s, 3, 4);
    EXPECT_EQ(s, "ab 11E7 cd");
}

// Takes the time by value, so changes that expandformat makes to it are lost here; tests that
// inspect tm_mon afterwards call expandformat directly.
std::string expanded(std::string format, std::tm t = march5, int usesymm = 0) {
    calendotest::expandformat(format, t, usesymm);
    return format;
}

// The expansions written straight from the record are those of strftime,
// tokenized, for any field values; in the usual ranges they are always taken.
TEST(Breakup, QuickExpansionsAreStrftimeTokenized) {
    // A fixed seed and wrapping unsigned arithmetic give the same sequence on every run, so the
    // index in a failure message is enough to reproduce it. The shift drops the low bits, which
    // repeat with short periods in such a generator.
    std::uint32_t state = 1;
    auto pick = [&](int lo, int hi) {
        state = state * 1103515245 + 12345;
        return lo + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 20000; ++i) {
        // Even rounds stay in ordinary ranges, with 60 allowed for a leap second; odd rounds go
        // outside them, including negative fields.
        const bool usual = i % 2 == 0;
        std::tm t = march5;
        t.tm_year = usual ? pick(1000, 9999) - 1900 : pick(-3000, 12000);
        t.tm_mon = usual ? pick(0, 11) : pick(-3, 14);
        t.tm_mday = usual ? pick(1, 31) : pick(-3, 150);
        t.tm_hour = usual ? pick(0, 23) : pick(-3, 150);
        t.tm_min = usual ? pick(0, 59) : pick(-3, 150);
        t.tm_sec = usual ? pick(0, 60) : pick(-3, 150);
        t.tm_wday = usual ? pick(0, 6) : pick(-3, 9);
        t.tm_yday = usual ? pick(0, 365) : pick(-3, 1200);
        // Zone names as the usual ones, and those strftime must write: none
        // (the zone of TZ), one with a number in it, one too long to copy.
        static const char *const usualzones[] = {"GMT", "CEST", "ChST", "-"};
        static const char *const otherzones[] = {"", "+0530", "A1B", "TENLETTERS"};
        t.tm_zone = usual ? usualzones[pick(0, 3)] : otherzones[pick(0, 3)];
        for (char letter : std::string_view("YymdejHMSaAbBpcDFTZsUz")) {
            // The leading x shows that quickexpansion appends on success and leaves the string
            // untouched when it declines.
            std::string fast = "x";
            const bool quick = calendo::quickexpansion(letter, t, fast);
            const char fmt[] = {'%', letter, '\0'};
            std::string slow;
            calendo::timetext(slow, fmt, t);
            calendo::tokenize(slow);
            ASSERT_EQ(fast, quick ? "x" + slow : "x") << fmt << " " << i;
            const bool handled =
                std::string_view("YymdejHMSaAbBpZ").find(letter) != std::string_view::npos;
            // Declining is allowed for odd rounds, but in ordinary ranges exactly the listed
            // letters must be taken; the others, such as %c and %s, must be left to strftime.
            ASSERT_TRUE(!usual || quick == handled) << fmt << " " << i;
        }
    }
}

TEST(Breakup, DecemberTenth) {
    const std::tm dec10 = utc(sys_days{year{2011} / December / 10});
    EXPECT_EQ(expanded("%D", dec10), "10/0X/0E");
}

TEST(Breakup, NoLengthLimits) {
    // The width pads 2011 to 300 digits, and tokenizing keeps all 300: 296 zeros and then 11E7.
    EXPECT_EQ(expanded("%300Y"), std::string(296, '0') + "11E7");
    std::string many, want;
    for (int i = 0; i < 5000; ++i) many += "%Y,", want += "11E7,";
    EXPECT_EQ(expanded(many), want);
    const std::string plain(100000, 'q');
    EXPECT_EQ(expanded(plain + "%d" + plain), plain + "05" + plain);
}

TEST(Breakup, IrvemberNamesJanuary) {
    std::tm irv = march5;
    irv.tm_mon = 12;
    irv.tm_yday = 364;
    for (int mode : {1, 3}) {
        std::tm t = irv;
        EXPECT_EQ(expanded("%b", t, mode), "Jan");
        std::string b = "%B";
        calendotest::expandformat(b, t, mode);
        EXPECT_EQ(b, "January");
        // Expanding the name also resets the caller's month from 12 to 0, so a later %m in the
        // same format prints 01.
        EXPECT_EQ(t.tm_mon, 0);
        EXPECT_EQ(expanded("%b %m", irv, mode), "Jan 01");
    }
    // Printed in the Gregorian calendar the month stays, and so does %m's 13.
    std::tm t = irv;
    // Month index 12 prints as 13, which is 11 in dozenal.
    EXPECT_EQ(expanded("%m", t, 0), "11");
    std::string s = "%B";
    calendotest::expandformat(s, t, 2);
    EXPECT_EQ(t.tm_mon, 12);
    // The last day of a Symmetry December is no Irvember.
    t = irv;
    t.tm_mon = 11;
    t.tm_yday = 363;
    EXPECT_EQ(expanded("%b", t, 1), "Dec");
}

TEST(IrvemberNames, BothWays) {
    std::tm t = march5;
    std::string s = "January and Jan";
    // Only the first match is renamed, and the month is set to 12 even when the text holds no
    // January name, as the "none" case shows.
    calendo::dectoirv(s, t);
    EXPECT_EQ(s, "Irvember and Jan");
    EXPECT_EQ(t.tm_mon, 12);
    s = "Jan Jan";
    calendo::dectoirv(s, t);
    EXPECT_EQ(s, "Irv Jan");
    t.tm_mon = 2;
    s = "none";
    calendo::dectoirv(s, t);
    EXPECT_EQ(s, "none");
    EXPECT_EQ(t.tm_mon, 12);

    // The long name wins even when the short one comes earlier in the text; the short one is
    // replaced only when no long one is found.
    s = "Irv and Irvember";
    calendo::irvtojan(s);
    EXPECT_EQ(s, "Irv and January");
    s = "Irv Irv";
    calendo::irvtojan(s);
    EXPECT_EQ(s, "Jan Irv");
    s = "Ir";
    calendo::irvtojan(s);
    EXPECT_EQ(s, "Ir");
}

} // namespace
