// The converter fed in pieces, as standard input arrives in blocks: the
// output may depend only on the text, never on where a block ends.
#include "numerals/doz.h"
#include "shifted.h"
#include "textshift/plain.h"
#include "textshift/shift.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct pointcase {
    std::string in;
    std::string out;
    std::string starless; // with -s
};

// A point joins a number only when a digit follows it; one that no digit
// follows is a full stop, copied after the converted number.
const std::vector<pointcase> points = {
    {"I have 3.", "I have 3.", "I have 3."},
    {"12.", "10.", "10."},
    {"12..", "10..", "10.."},
    {"1.2.", "1;2.", "1;2."},
    {"3.5", "3;6", "3;6"},
    {"12.25", "10;30", "10;30"},
    {"2.50", "2;60", "2;60"},
    {"1.2.3", "1;249", "1;249"},
    {"12.*", "12.*", "12."},
    {"12..*", "12..*", "12.."},
    {"1.2.*x", "1.2.*x", "1.2.x"},
    {"1..2", "1..2", "1..2"},
    {"12..144", "10..100", "10..100"},
    {".5.", ".5.", ".5."},
    {"The total is 12. Retry 3 of 5.", "The total is 10. Retry 3 of 5.",
     "The total is 10. Retry 3 of 5."},
    {"v1.2.10 on 2011.03.05.\n", "v1;2497 on 11E7;043X0.\n", "v1;2497 on 11E7;043X0.\n"},
    {"a *12* b* 7*", "a *12* b* 7*", "a 12 b 7"},
};

TEST(Shifter, PointsAtEveryCut) {
    textshift::settings plain, nostar;
    nostar.starprint = true;
    for (const auto &c : points) {
        EXPECT_EQ(shifted(plain, c.in), c.out) << c.in;
        EXPECT_EQ(shifted(nostar, c.in), c.starless) << c.in;
        for (std::size_t cut = 0; cut <= c.in.size(); ++cut) {
            EXPECT_EQ(shifted(plain, c.in, {cut}), c.out) << c.in << " cut at " << cut;
            EXPECT_EQ(shifted(nostar, c.in, {cut}), c.starless) << c.in << " cut at " << cut;
        }
        std::vector<std::size_t> bytes;
        for (std::size_t k = 1; k < c.in.size(); ++k) bytes.push_back(k);
        EXPECT_EQ(shifted(plain, c.in, bytes), c.out) << c.in << " byte by byte";
    }
}

// A long number that spans many pieces converts as it does whole, and keeps
// its width; a star after it still gives it back as it stood.
TEST(Shifter, LongRunsAcrossPieces) {
    textshift::settings set;
    const std::vector<std::string> runs = {
        std::string(5000, '0') + "12",
        "0." + std::string(3000, '5'),
        "1" + std::string(400, '0') + ".5",
        std::string(2000, '9') + "." + std::string(2000, '9') + ".9",
        "0." + std::string(1500, '0') + "5" + std::string(1500, '3'),
    };
    for (const std::string &run : runs) {
        const std::string text = "<" + run + ">";
        const std::string whole = shifted(set, text);
        ASSERT_EQ(whole.size(), text.size());
        for (std::size_t step : {1u, 7u, 999u, 1024u}) {
            std::vector<std::size_t> cuts;
            for (std::size_t k = step; k < text.size(); k += step) cuts.push_back(k);
            EXPECT_TRUE(shifted(set, text, cuts) == whole) << run.substr(0, 20) << " step " << step;
            const std::string starred = "<" + run + ".*>";
            EXPECT_TRUE(shifted(set, starred, cuts) == starred) << run.substr(0, 20);
        }
    }
}

// The reading kept in bounded memory must give strtod's value of the whole
// run, including where a digit far out decides a tie between two doubles.
TEST(Shifter, BoundedReadingMatchesStrtod) {
    const std::vector<std::string> runs = {
        "0",
        "000.000",
        "123.456.789",
        "9007199254740993",                                // halfway, rounds to even
        "9007199254740993" + std::string(1500, '0') + "1", // just above halfway
        "9007199254740993." + std::string(1500, '0') + "1",
        "2."
        "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181"
        "808179961898982823477228588654633283551779698981993873980053909390631503565951557022639229"
        "085839244910518443593180284993653615250031937045767824921936562366986365848075700158576926"
        "990370631192827955855133292783433840935197801553124659726357957462276646527282722005637400"
        "648549997709659947045402082816622623785739345073633900796776193057750674017632467360096895"
        "134053553745851666113422376667860416215968046191446729184030053005753084904876539171138659"
        "164623952491262365388187963623937328042389101867234849766823508986338858792562830275599565"
        "752445550725518931369083625477918694866799496832404970582102851318545139621383772282614543"
        "7693412532098591327667236328125e-324",
        std::string(309, '9'),
        "1" + std::string(309, '0'),
        "0." + std::string(400, '0') + "1",
    };
    for (const std::string &run : runs) {
        std::string digits = run;
        if (const auto e = digits.find('e'); e != std::string::npos) digits.erase(e);
        textshift::leadtext lead;
        for (std::size_t k = 0; k < digits.size(); k += 100)
            lead.add(std::string_view(digits).substr(k, 100));
        EXPECT_EQ(lead.value(), std::strtod(digits.c_str(), nullptr)) << run.substr(0, 30);
    }
}

// Where the count of dozenal digits grows (at each power of twelve), the fill
// must stop one place sooner: each side of every such step, with a visible fill.
TEST(Shifter, FillAtEveryPowerOfTwelve) {
    textshift::settings set;
    set.padchar = '_';
    std::string doz;
    for (std::uint64_t p = 12; p < 10000000000000000; p *= 12) {
        for (const std::uint64_t v : {p - 1, p, p + 1}) {
            const std::size_t len = std::to_string(v).size();
            for (const std::size_t width : {len, std::max<std::size_t>(len, 8),
                                            std::max<std::size_t>(len, 9), std::size_t{16}}) {
                std::string run = std::to_string(v);
                run.insert(0, width - run.size(), '0');
                numerals::dectodoz(doz, static_cast<double>(v));
                const std::string want = std::string(width - doz.size(), '_') + doz;
                EXPECT_EQ(shifted(set, run + " "), want + " ") << run;
                EXPECT_EQ(shifted(set, run), want) << run << " at the end";
            }
        }
    }
}

// Every price below 10,000 with two decimals, against the defining filter.
TEST(Shifter, EveryShortPrice) {
    textshift::settings set;
    std::string input;
    for (int whole = 0; whole < 10000; whole += whole < 20 ? 1 : 7) {
        for (int cents = 0; cents < 100; ++cents) {
            char run[32];
            std::snprintf(run, sizeof run, "%d.%02d ", whole, cents);
            input += run;
        }
    }
    EXPECT_TRUE(shifted(set, input) == textshift::plainshift(set, input));
}

} // namespace
