// The exact reading of long numbers, checked by arithmetic of its own: the
// dozenal digits written for a run are worked back into decimal with
// schoolbook arithmetic on digit strings, which shares nothing with the
// converter's limbs.  And the block path against the defining filter.
#include "numerals/doz.h"
#include "shifted.h"
#include "textshift/exact.h"
#include "textshift/plain.h"
#include "textshift/shift.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// dec = dec * m + add, on decimal digit strings, most significant first.
void timesplus(std::string &dec, unsigned m, unsigned add) {
    unsigned carry = add;
    for (std::size_t k = dec.size(); k-- > 0;) {
        const unsigned v = static_cast<unsigned>(dec[k] - '0') * m + carry;
        dec[k] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    while (carry != 0) {
        dec.insert(dec.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

std::string stripzeros(std::string dec) {
    const std::size_t first = dec.find_first_not_of('0');
    return first == std::string::npos ? "0" : dec.substr(first);
}

// Dozenal digits as a decimal digit string.
std::string todecimal(const std::string &doz) {
    std::string dec = "0";
    for (const char c : doz) {
        const auto d = static_cast<unsigned>(numerals::alphabet.find(c));
        EXPECT_LT(d, 12u) << "not a digit in " << doz;
        timesplus(dec, 12, d);
    }
    return stripzeros(dec);
}

// Checks what the converter wrote for run (filled with '_'): the whole
// digits are the decimal whole part exactly; with a fraction, the k fraction
// digits are the whole part of F * 12^k / 10^q for the q fraction digits F
// that strtod reads, and the plain form is as long as the width rule says.
void checkexact(const std::string &run, const std::string &got) {
    ASSERT_EQ(got.size(), run.size()) << run.substr(0, 40);
    const std::string plain = got.substr(got.find_first_not_of('_'));
    const std::size_t point = run.find('.');
    const std::string whole = run.substr(0, point);
    std::string frac = point == std::string::npos ? "" : run.substr(point + 1);
    frac = frac.substr(0, frac.find('.'));
    const bool hasfrac = frac.find_first_not_of('0') != std::string::npos;
    const std::size_t semi = plain.find(';');
    EXPECT_EQ(todecimal(plain.substr(0, semi)), stripzeros(whole)) << run.substr(0, 40);
    const std::size_t len = std::min(run.size(), numerals::plainlen);
    if (!hasfrac || semi == std::string::npos) {
        EXPECT_EQ(semi, std::string::npos) << run.substr(0, 40);
        // A fraction is left out only where the whole part leaves no room.
        if (hasfrac) {
            EXPECT_GE(plain.size(), len) << run.substr(0, 40);
        }
        return;
    }
    EXPECT_EQ(plain.size(), len) << run.substr(0, 40);
    const std::string digits = plain.substr(semi + 1);
    std::string scaled = frac;
    for (std::size_t k = 0; k < digits.size(); ++k) timesplus(scaled, 12, 0);
    // Dropping the last q decimal digits divides by 10^q, cutting.
    const std::string cut =
        scaled.size() > frac.size() ? scaled.substr(0, scaled.size() - frac.size()) : "0";
    EXPECT_EQ(todecimal(digits), stripzeros(cut)) << run.substr(0, 40);
}

std::uint64_t state = 1;
unsigned next(unsigned n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>((state >> 33) % n);
}

std::string randomdigits(std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += static_cast<char>('0' + next(10));
    return s;
}

TEST(Exact, WorkedExample) {
    textshift::settings set;
    EXPECT_EQ(shifted(set, "12345678901234567890"), "005693760686551E7816");
}

// Integers past 2^53 and past the largest double, fractions past what a double
// holds, a second point, zeros that are no fraction, and every length that
// crosses a limb or a group of eight digits; each whole and in pieces.
TEST(Exact, RunsCheckedByArithmetic) {
    textshift::settings set;
    set.padchar = '_';
    std::vector<std::string> runs = {
        "9007199254740993",
        "18446744073709551615",
        "18446744073709551616",
        "99999999999999999999",
        "0.333333333333333333333333333333",
        "0.1000000000000000000000000000001",
        "1.0000000000000000000001",
        "2.50000000000000000000000000000000",
        "7.000000000000000000000000000000",
        "123456789012345678901234567890.123456789012345678901234567890.5",
        "1" + std::string(400, '0'),
        "1" + std::string(400, '0') + ".5",
        std::string(400, '9') + "." + std::string(400, '9'),
        "0." + std::string(3000, '5'),
        "0." + std::string(1500, '0') + "5" + std::string(1500, '3'),
        std::string(5000, '0') + "12",
        std::string(textshift::exactmost, '7'),
        std::string(textshift::exactmost / 2, '3') + "." +
            std::string(textshift::exactmost / 2, '3'),
    };
    for (std::size_t n = 15; n <= 40; ++n) {
        runs.push_back(randomdigits(n));
        runs.push_back(randomdigits(n / 3 + 1) + "." + randomdigits(n));
        runs.push_back("0." + randomdigits(n));
    }
    for (int k = 0; k < 40; ++k)
        runs.push_back(randomdigits(1 + next(700)) + "." + randomdigits(1 + next(700)));
    for (const std::string &run : runs) {
        const std::string got = shifted(set, run);
        checkexact(run, got);
        EXPECT_TRUE(shifted(set, "<" + run + ">", {1 + run.size() / 2}) == "<" + got + ">")
            << run.substr(0, 40) << " cut in two";
    }
}

// Past 10,000 digits a run is read as the double nearest it, as before: its
// digits are those the double's plain form has, filled to the width.
TEST(Exact, LongerRunsAreReadAsADouble) {
    textshift::settings set;
    set.padchar = '_';
    const std::vector<std::string> runs = {
        std::string(textshift::exactmost + 1, '7'),
        "1" + std::string(textshift::exactmost, '0'),
        "3." + std::string(textshift::exactmost, '3'),
        std::string(200, '1') + "." + std::string(textshift::exactmost, '0') + "5",
    };
    std::string doz;
    for (const std::string &run : runs) {
        numerals::dectodoz(doz, std::strtod(run.c_str(), nullptr), run.size());
        const std::string want = std::string(run.size() - doz.size(), '_') + doz;
        EXPECT_TRUE(shifted(set, run) == want) << run.substr(0, 20);
        std::vector<std::size_t> cuts;
        for (std::size_t k = 999; k < run.size(); k += 999) cuts.push_back(k);
        EXPECT_TRUE(shifted(set, run, cuts) == want) << run.substr(0, 20) << " in pieces";
        EXPECT_TRUE(textshift::plainshift(set, run) == want) << run.substr(0, 20);
    }
    // One digit fewer, and the same run is exact.
    const std::string exact = std::string(textshift::exactmost, '7');
    checkexact(exact, shifted(set, exact));
}

// Random text of numbers of every shape the block path has a way for, with
// every choice of symbols, whole and in pieces, against the defining filter.
TEST(Exact, BlockPathAgreesWithTheDefiningFilter) {
    struct symbols {
        char ten, eleven, pad;
        bool nostar;
    };
    for (const symbols sym : {symbols{'X', 'E', '0', false}, symbols{'T', 'L', ' ', true},
                              symbols{'E', 'X', 'X', false}, symbols{'x', 'e', 'E', true}}) {
        textshift::settings set;
        set.tenchar = sym.ten;
        set.elvchar = sym.eleven;
        set.padchar = sym.pad;
        set.starprint = sym.nostar;
        std::string input;
        std::vector<std::size_t> cuts;
        for (int k = 0; k < 30000; ++k) {
            const unsigned digits = 1 + next(next(4) == 0 ? 40 : 18);
            const unsigned point = next(digits + 2), second = next(digits + 4);
            for (unsigned d = 0; d < digits; ++d) {
                if ((d == point || d == second) && d != 0) input += '.';
                input += static_cast<char>('0' + next(10));
            }
            input += " ,.*\n"[next(5)];
            if (next(9) == 0) input += '.';
            if (next(40) == 0) cuts.push_back(input.size() - next(3));
        }
        const std::string want = textshift::plainshift(set, input);
        EXPECT_TRUE(shifted(set, input) == want) << sym.ten << sym.eleven << sym.pad;
        EXPECT_TRUE(shifted(set, input, cuts) == want) << sym.ten << sym.eleven << sym.pad;
    }
}

} // namespace
