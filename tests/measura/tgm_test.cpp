#include "measura/known.h"
#include "measura/tgm.h"

#include "numerals/error.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

const std::string notfound = "measura:  couldn't find unit conversion factor for unit\n";
constexpr double none = std::numeric_limits<double>::quiet_NaN(); // the unit is refused

// The number of a unit text, or the message and status of its failure.
struct reading {
    double value = none;
    std::string message;
    int status = 0;
    std::string text; // the unit text after parse
};

reading readunit(const std::string &unit) {
    reading r;
    r.text = unit;
    try {
        r.value = measura::parse(r.text);
    } catch (const numerals::fatal &f) {
        r.message = f.message();
        r.status = f.status();
    }
    return r;
}

struct unitcase {
    const char *unit;
    double value; // none: refused with the couldn't-find message
};

void check(const unitcase &c) {
    const reading r = readunit(c.unit);
    if (std::isnan(c.value)) {
        EXPECT_EQ(r.message, notfound) << c.unit;
        EXPECT_EQ(r.status, 1) << c.unit;
    } else {
        EXPECT_EQ(r.value, c.value) << c.unit;
        EXPECT_EQ(r.message, "") << c.unit;
    }
}

TEST(Parse, NamesAndMetricPrefixes) {
    const unitcase cases[] = {
        {"m", 0.29568291258759627},
        {"km", 0.0002956829125875963},
        {"Tm", 1},
        {"hr", 4.8225308641975306e-05},
        {"nmi", 0.0001596560003172766},
        {"ms", 173.61111111111111}, // the "s" row strips the milli before "m" is tested
        {"dam", 0.02956829125875963},
        {"dm", 2.956829125875963},
        {"Ym", 2.956829125875963e-25},
        {"ym", 2.956829125875963e+23},
        {"MeV", 0.0008712607996978172}, // megavolt
        {"V", 871.2607996978172},
        {"MeeV", 468008315222397.94}, // mega-electronvolt
        {"kft", 0.0009700882958910638},
        {"kTm", 0.001},
        {"TeGf", 1e-12},
        {"kgf", 25.85931647869242},
        {"fm", 295682912587596.25},
        // Table names are never read as prefixed names.
        {"mMz", 1.5567449412045428e+28},
        {"mol", 25850.35564943706},
        {"cd", 1.1795967512330607},
        {"ha", 8.74283847962841e-06},
        {"atm", 0.02862652615938735},
        {"deg", 57.29577951308232},
        {"kyd", none},
        {"PeGf", none}, // no metric name occurs in it to strip the prefix
        {"Ex", none},
        {"Fl", 1},
        {"Flo", none},
        {"s", 0.1736111111111111},
        {"S", 0.0005689709314097847},
    };
    for (const auto &c : cases) check(c);
}

TEST(Parse, PowerPrefixes) {
    const unitcase cases[] = {
        {"2^Gf", 0.006944444444444444},
        {"2_Gf", 144},
        {"X^Gf", 1.615055828898457e-11},
        {"10^Gf", 1.1215665478461509e-13},
        {"2^Tm", 0.006944444444444444},
        {"1_Tm", 12},
        {"2^acre", 1.5002794705655482e-07},
        {"3^m", none},
        {"Tm^2", none},
        {"^Gf", 1},
        {"_Gf", 1},
        // Three or more numeral characters are no power prefix.
        {"100^Gf", none},
        {"EEE_Tm", none},
        {"1;0e219^Gf", none},
    };
    for (const auto &c : cases) check(c);

    const reading bad = readunit("e^Gf");
    EXPECT_EQ(bad.message,
              "dec:  exponential notation requires a zenimal point, ';', and at least one trailing "
              "digit\n");
    EXPECT_EQ(bad.status, 1);
}

TEST(Parse, ExponentsAndCompounds) {
    const unitcase cases[] = {
        {"Tm2", 1},
        {"hr2", 2.325680393613778e-09},
        {"m2s", 0.08742838479628409},
        {"m-", 1},
        {"m-1", 3.382001317724944},
        {"m/s*s", 9.810049400666234},
        {"m.s", 0.05133383899090213},
        {"m s", 0.05133383899090213},
        {"nmi/hr", 3.3106268225790476},
        {"lbf*s2/ft", 1.771312142305034},
        {"m/", none},
        {"m*2", none},
        {"m**s", none},
        {"/m", none},
        {"", none},
        {"12", none},
        {";-^_", none},
        {"m\xff", none},
        {"\xc3\xa5", none},
        {"m?", none},
    };
    for (const auto &c : cases) check(c);
    // Exponents beyond an int are held at its limits.
    EXPECT_EQ(readunit("m99999999999999999").value, 0);
    EXPECT_EQ(readunit("m-99999999999999999").value, HUGE_VAL);
}

TEST(Parse, ExpansionsRewriteTheText) {
    struct {
        const char *unit, *full;
    } rows[] = {{"kn", "nmi/hr"}, {"slug", "lbf*s2/ft"}, {"diopt", "m-1"}};
    for (const auto &r : rows) {
        const reading named = readunit(r.unit);
        EXPECT_EQ(named.text, r.full);
        EXPECT_EQ(named.value, readunit(r.full).value) << r.unit;
        EXPECT_EQ(readunit(named.text).value, named.value) << r.unit;
    }
    // Only the whole text is expanded.
    check({"kn2", none});
}

// nmi becomes m with f = 1/1852, looked up as m; hr becomes Tm with f = 20736
// in the denominator.
TEST(Dealunit, WorkedExample) {
    std::string nmi = "nmi";
    EXPECT_EQ(measura::dealunit(nmi, '*'), 0.29568291258759627 * (1.0 / 1852));
    EXPECT_EQ(nmi, "m");
    std::string hr = "hr";
    EXPECT_EQ(measura::dealunit(hr, '/'), 20736);
    EXPECT_EQ(hr, "Tm");
    std::string kn = "kn";
    EXPECT_EQ(measura::parse(kn), 20736 * (0.29568291258759627 * (1.0 / 1852)));
}

TEST(Dealunit, DenominatorInvertsTheFactor) {
    std::string m = "m";
    EXPECT_EQ(measura::dealunit(m, '/'), 1 / 0.29568291258759627);
    std::string km = "km";
    EXPECT_EQ(measura::dealunit(km, '/'), (1 / 0.29568291258759627) * 1000);
    std::string mi2 = "mi2";
    EXPECT_EQ(measura::dealunit(mi2, '/'), std::pow((1 / 0.9700882958910638) * 5280, 2));
}

TEST(Handlers, StripOnlyWhatTheyHonour) {
    struct {
        const char *token;
        double (*handler)(std::string &);
        double factor;
        const char *after;
    } rows[] = {
        {"km", measura::dometric, 1000, "m"},  {"dam", measura::dometric, 10, "m"},
        {"dm", measura::dometric, 0.1, "m"},   {"Mem", measura::dometric, 1e6, "m"},
        {"Mm", measura::dometric, 1, "Mm"},    {"Em", measura::dometric, 1, "Em"},
        {"Exm", measura::dometric, 1e18, "m"}, {"cd", measura::dometric, 1, "cd"},
        {"2^Gf", measura::dotgm, 144, "Gf"},   {"2_Gf", measura::dotgm, 1.0 / 144, "Gf"},
        {"Tm^2", measura::dotgm, 1, "^2"},     {"Edu", measura::dotgm, 1, "Edu"},
        {"Atz", measura::dotgm, 1, "Atz"},     {"ePl", measura::dotgm, 1, "ePl"},
        {"", measura::dotgm, 1, ""},           {"123^Gf", measura::dotgm, 1, "123^Gf"},
    };
    for (const auto &r : rows) {
        std::string token = r.token;
        EXPECT_EQ(r.handler(token), r.factor) << r.token;
        EXPECT_EQ(token, r.after) << r.token;
    }
}

TEST(Getanswer, ConversionsBetweenUnits) {
    struct {
        const char *to, *from;
        double value, result;
    } rows[] = {
        {"gali", "pti", 1, 0.125},
        {"lb", "oz", 1, 0.0625},
        {"gali", "tbsi", 1, 0.00390625},
        {"lb", "st", 1, 14},
        {"lb", "lbs", 1, 1},
        {"lbf", "toni", 1, 2240},
        {"lbf", "tonc", 1, 1999.9999999999998},
        {"K", "degC", 1, 0.006944444444444444},
        {"m", "ft", 1, 0.3048},
        {" ", "hr", 1, 20736},
        {"pti", "gali", 3, 24},
    };
    for (const auto &r : rows) {
        std::string to = r.to, from = r.from;
        EXPECT_EQ(measura::getanswer(to, from, r.value), r.result) << r.from << " to " << r.to;
    }
}

TEST(Getanswer, OutputUnitIsReadFirst) {
    std::string to = "Flo", from = "xyz";
    try {
        measura::getanswer(to, from, 1);
        ADD_FAILURE() << "no failure";
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.message(), notfound);
    }
    // A blank output unit is the TGM unit, so only the input unit is read.
    std::string blank = " ";
    std::string m = "m";
    EXPECT_EQ(measura::domain(blank, m), 1 / 0.29568291258759627);
}

// The number or the failure of a conversion, through the cache or not.
struct outcome {
    double value = 0;
    std::string message;
    bool operator==(const outcome &) const = default;
};

template <class F> outcome attempt(F f) {
    outcome o;
    try {
        o.value = f();
    } catch (const numerals::fatal &e) {
        o.message = e.message();
    }
    return o;
}

TEST(Knownunits, GivesWhatDomainGives) {
    measura::knownunits known;
    const char *units[] = {"m",    "kn", "m",  "kn",  "nmi/hr", "slug", "2^Gf",
                           "slug", "m",  "kg", "m2s", "Flo",    "Flo"};
    int refused = 0;
    for (const char *to : {" ", "ft", "kn"}) {
        for (const char *unit : units) {
            std::string t1 = to, t2 = to, f2 = unit;
            const outcome cached =
                attempt([&] { return measura::getanswer(known, t1, unit, 3.5); });
            const outcome fresh = attempt([&] { return measura::getanswer(t2, f2, 3.5); });
            EXPECT_EQ(cached, fresh) << unit << " to " << to;
            if (!fresh.message.empty()) ++refused;
        }
    }
    // Flo twice for each output unit; for ft the seven texts of other kinds,
    // for kn the eight.
    EXPECT_EQ(refused, 2 + (2 + 7) + (2 + 8));
}

// Through the cache the output unit is named as it was written, though
// reading it has expanded it, also after a refusal and on the first word.
TEST(Knownunits, RefusalNamesTheOutputUnitAsWritten) {
    const std::string refusal =
        "measura:  error:  cannot convert kg to kn: they measure mass and velocity\n";
    for (const bool firstfits : {true, false}) {
        measura::knownunits known;
        std::string to = "kn";
        if (firstfits) {
            EXPECT_EQ(known.domain(to, "kn"), 1);
        }
        for (int again = 0; again < 2; ++again) {
            const outcome o = attempt([&] { return known.domain(to, "kg"); });
            EXPECT_EQ(o.message, refusal) << firstfits << again;
        }
        EXPECT_EQ(to, "nmi/hr");
    }
}

// The cache keeps at most its bound of texts, and a text it could not keep
// still reads rightly; a new output unit starts it afresh.
TEST(Knownunits, KeepsItsBound) {
    measura::knownunits known;
    std::string to = " ";
    const std::size_t most = measura::knownunits::most;
    // m to a power from 0 to 11, each text of its own: "m3x17" is m cubed.
    auto unit = [](std::size_t i) {
        return "m" + std::to_string(i % 12) + "x" + std::to_string(i);
    };
    auto fresh = [&to](const std::string &from) {
        std::string t = to, f = from;
        return measura::domain(t, f);
    };
    for (std::size_t i = 0; i < most + 500; ++i) {
        const std::string from = unit(i);
        EXPECT_EQ(known.domain(to, from), fresh(from)) << from;
        ASSERT_LE(known.size(), most) << from;
    }
    EXPECT_EQ(known.size(), most);
    for (const std::size_t i : {std::size_t{0}, most - 1, most, most + 499}) {
        const std::string from = unit(i);
        EXPECT_EQ(known.domain(to, from), fresh(from)) << from;
    }
    EXPECT_EQ(known.size(), most);
    std::string other = "yd";
    EXPECT_EQ(known.domain(other, "m"), 0.32336276529702124 / 0.29568291258759627);
    EXPECT_EQ(known.size(), 1u);
}

} // namespace

namespace {

bool knownfailure(const reading &r) {
    return r.status == 1 && (r.message == notfound || r.message.compare(0, 6, "dec:  ") == 0);
}

// Every byte anywhere in a unit text gives a number or a reported failure.
TEST(Parse, StrayCharacters) {
    for (int c = 0; c < 256; ++c) {
        const std::string ch(1, static_cast<char>(c));
        for (const std::string &unit :
             {ch, "m" + ch, ch + "m", "2" + ch + "Gf", "k" + ch + "m", "m" + ch + "2", ch + ch}) {
            const reading r = readunit(unit);
            EXPECT_TRUE(r.message.empty() ? !std::isnan(r.value) : knownfailure(r)) << c;
        }
    }
}

TEST(Parse, RandomTexts) {
    const std::string alphabet = "0123456789;-^_eEXxtabmkTGfsMVy/*. \xff";
    std::uint32_t seed = 12;
    int read = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string unit;
        const int size = static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 28);
        for (int k = 0; k <= size; ++k) {
            seed = seed * 1664525u + 1013904223u;
            unit += alphabet[(seed >> 16) % alphabet.size()];
        }
        const reading r = readunit(unit);
        if (r.message.empty())
            ++read;
        else
            EXPECT_TRUE(knownfailure(r)) << unit << ": " << r.message;
    }
    EXPECT_GT(read, 0);
}

// What a unit text measures, in the words of a refusal: one name is its
// row's kind, whatever its prefix; a powered or compound text is the kind
// of its dimension when one has it, else the dimension itself.
TEST(Kinds, NamedInTheRefusal) {
    struct {
        const char *unit, *kind;
    } rows[] = {
        {"m", "length"},
        {"km", "length"},
        {"2^Gf", "length"},
        {"1_Tm", "time"},
        {"hr", "time"},
        {"Bq", "activity"},
        {"Hz", "frequency"},
        {"s-1", "frequency"},
        {"kn", "velocity"},
        {"nmi/hr", "velocity"},
        {"slug", "mass"},
        {"lbf*s2/ft", "mass"},
        {"diopt", "reciprocal length"},
        {"m-1", "reciprocal length"},
        {"m2", "area"},
        {"ft3", "volume"},
        {"N*m", "energy"},
        {"RMg", "torque"},
        {"m/ft", "ratio"},
        {"m-", "ratio"},
        {"B", "level"},
        {"m*kg", "length*mass"},
        {"Tm2", "time2"},
        {"kg-1*s-2", "1/mass*time2"},
        {"m2*s/kg3", "length2*time/mass3"},
        {"K*mol/cd", "temperature*amount of substance/luminous intensity"},
        {"rad*A", "current*angle"},
    };
    for (const auto &r : rows) {
        // Against a unit of a kind none of them is.
        std::string to = "Ql*Ql*Ql", from = r.unit;
        try {
            measura::domain(to, from);
            ADD_FAILURE() << r.unit << " converts";
        } catch (const numerals::fatal &f) {
            EXPECT_EQ(f.message(), std::string("measura:  error:  cannot convert ") + r.unit +
                                       " to Ql*Ql*Ql: they measure " + r.kind +
                                       " and time3*current3\n");
            EXPECT_EQ(f.status(), 1);
        }
    }
}

// The refusal names the texts as they were written, before an expansion;
// an unknown unit is reported before any refusal, the output unit first; a
// missing output unit compares nothing.
TEST(Kinds, RefusalAndItsOrder) {
    struct {
        const char *to, *from, *message;
    } rows[] = {
        {"kn", "slug",
         "measura:  error:  cannot convert slug to kn: they measure mass and velocity\n"},
        {"Flo", "slug", "measura:  couldn't find unit conversion factor for unit\n"},
        {"kg", "Flo", "measura:  couldn't find unit conversion factor for unit\n"},
        {"lb", "toni",
         "measura:  error:  cannot convert toni to lb: they measure force and mass\n"},
        {"lbf", "lb", "measura:  error:  cannot convert lb to lbf: they measure mass and force\n"},
        {"J", "W", "measura:  error:  cannot convert W to J: they measure power and energy\n"},
        {"Hz", "rad/s",
         "measura:  error:  cannot convert rad/s to Hz: they measure angular velocity and "
         "frequency\n"},
        {"RPM", "rVl",
         "measura:  error:  cannot convert rVl to RPM: they measure angular velocity and "
         "frequency\n"},
    };
    for (const auto &r : rows) {
        std::string to = r.to, from = r.from;
        try {
            measura::domain(to, from);
            ADD_FAILURE() << r.from << " to " << r.to << " converts";
        } catch (const numerals::fatal &f) {
            EXPECT_EQ(f.message(), r.message) << r.from << " to " << r.to;
            EXPECT_EQ(f.status(), 1);
        }
    }
    for (const char *from : {"m", "kg", "slug", "m*kg", "kn", "B"}) {
        std::string blank = " ", unit = from, again = from;
        EXPECT_EQ(measura::domain(blank, unit), 1 / measura::parse(again)) << from;
    }
    // Units of one dimension under two names convert, as their numbers say.
    struct {
        const char *to, *from;
    } same[] = {{"Hz", "Bq"}, {"J", "N*m"}, {"Wg", "RMg"}, {"At", "A"}, {"lm", "cd"}};
    for (const auto &r : same) {
        std::string to = r.to, from = r.from, to2 = r.to, from2 = r.from;
        EXPECT_EQ(measura::domain(to, from), measura::parse(to2) / measura::parse(from2))
            << r.from << " to " << r.to;
    }
}

// However large its exponents, a dimension stays a bounded number.
TEST(Kinds, HugeExponentsStayBounded) {
    std::string to = "s", from = "m99999999999*m99999999999";
    try {
        measura::domain(to, from);
        ADD_FAILURE() << "converts";
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.message(), "measura:  error:  cannot convert m99999999999*m99999999999 to s: "
                               "they measure length16777216 and time\n");
    }
}

} // namespace
