/*
 * Holds each row of the unit tables against a copy kept here, then checks rules that span rows:
 * unique names, bases that exist, positive factors and known kinds. parse turns a unit's name into
 * its factor, and its results are compared with values built from the copies. The last tests go on
 * from names to dimensions: a unit's factor must follow from the powers of its kind, and domain
 * must convert between units of one dimension and throw for others. The copied rows also supply
 * the units for those conversions.
 */
#include "measura/tables.h"

#include "measura/tgm.h"

#include "numerals/error.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using measura::convs;
using measura::expanded;
using measura::fundunits;

// Only whole names match, with no prefix taken off: g is found and kg is not, though parse reads
// both. The tests below use this to ask whether a name has a row of its own.
bool isfundunit(std::string_view name) {
    for (const auto &u : fundunits)
        if (u.unit == name) return true;
    return false;
}

bool isconv(std::string_view name) {
    for (const auto &c : convs)
        if (c.unit == name) return true;
    return false;
}

double text(const char *factor) {
    // strtod gives the double nearest to the decimal text, so factors can be compared with
    // EXPECT_EQ, without a tolerance. The text must name the table's double to the last bit, for
    // which 17 significant digits are enough.
    return std::strtod(factor, nullptr);
}

// Every row of the unit tables, written out as the published list of units
// gives them and not taken from the code: a wrong factor, a row out of place
// or a unit of the wrong kind fails here.  prefixes is the prefix handler the
// row's system calls: metric prefixes, powers of twelve or none.
struct fundrow {
    std::string_view sys, unit;
    // The factor is how many of the unit make up one unit of factor 1 of the same kind: with Tm at
    // 1, s has 0.1736, so one Tm is 0.1736 s. A smaller unit therefore has a larger factor, as
    // with g at 25850 and t at 0.02585.
    const char *factor;
    std::string_view kind, prefixes;
};

// clang-format off
constexpr fundrow goldenfund[] = {
    {"metric", "s",        "0.1736111111111111",      "time",                   "metric"},
    {"metric", "Bq",       "5.76",                    "activity",               "metric"},
    {"metric", "Ci",       "1.5567567567567568e-10",  "activity",               "metric"},
    {"metric", "m",        "0.29568291258759627",     "length",                 "metric"},
    {"metric", "ang",      "2956829125.8759627",      "length",                 "metric"},
    {"metric", "au",       "1.9765181897578726e-12",  "length",                 "metric"},
    {"metric", "Au",       "1.9765181897578726e-12",  "length",                 "metric"},
    {"metric", "pc",       "9.582430593564706e-18",   "length",                 "metric"},
    {"tgm",    "Tm",       "1",                       "time",                   "twelve"},
    {"tgm",    "Gf",       "1",                       "length",                 "twelve"},
    {"cust",   "ft",       "0.9700882958910638",      "length",                 "none"},
    {"cust",   "yd",       "0.32336276529702124",     "length",                 "none"},
    {"cust",   "fath",     "0.16168138264851062",     "length",                 "none"},
    {"metric", "ha",       "8.74283847962841e-06",    "area",                   "metric"},
    {"cust",   "acre",     "2.1604024376143894e-05",  "area",                   "none"},
    {"tgm",    "Mz",       "1",                       "mass",                   "twelve"},
    {"metric", "g",        "25850.355649437057",      "mass",                   "metric"},
    {"tgm",    "mMz",      "1.5567449412045428e+28",  "mass",                   "twelve"},
    {"metric", "u",        "1.5567449412045428e+28",  "mass",                   "metric"},
    {"metric", "Da",       "1.5567449412045428e+28",  "mass",                   "metric"},
    {"metric", "t",        "0.025850355649437058",    "mass",                   "metric"},
    {"cust",   "lb",       "56.9902828681",           "mass",                   "none"},
    {"tgm",    "Vl",       "1",                       "velocity",               "twelve"},
    {"tgm",    "c",        "5.6810421044833445e-09",  "velocity",               "twelve"},
    {"tgm",    "G",        "1",                       "acceleration",           "twelve"},
    {"tgm",    "Sf",       "1",                       "area",                   "twelve"},
    {"tgm",    "Vm",       "1",                       "volume",                 "twelve"},
    {"metric", "L",        "25.850355649437063",      "volume",                 "metric"},
    {"cust",   "gali",     "5.6864459111",            "volume",                 "none"},
    {"cust",   "galc",     "6.8290818133",            "volume",                 "none"},
    {"tgm",    "Dz",       "1",                       "density",                "twelve"},
    {"tgm",    "Vv",       "1",                       "volume flow",            "twelve"},
    {"tgm",    "Mv",       "1",                       "momentum",               "twelve"},
    {"tgm",    "Mg",       "1",                       "force",                  "twelve"},
    {"metric", "N",        "253.59326594576902",      "force",                  "metric"},
    {"metric", "gf",       "25859.31647869242",       "force",                  "metric"},
    {"cust",   "lbf",      "57.0100381234",           "force",                  "none"},
    {"tgm",    "Tz",       "1",                       "tension",                "twelve"},
    {"tgm",    "Pm",       "1",                       "pressure",               "twelve"},
    {"tgm",    "Atz",      "0.028571428571428577",    "pressure",               "twelve"},
    {"metric", "Pa",       "2900.5827630999233",      "pressure",               "metric"},
    {"metric", "bar",      "0.029005827630999233",    "pressure",               "metric"},
    {"metric", "atm",      "0.02862652615938735",     "pressure",               "metric"},
    {"metric", "cal",      "17.914991157",            "energy",                 "metric"},
    {"cust",   "inHg",     "0.85669",                 "pressure",               "none"},
    {"metric", "mHg",      "0.021756156781614765",    "pressure",               "metric"},
    {"metric", "Torr",     "21.756159881134387",      "pressure",               "metric"},
    {"tgm",    "Wg",       "1",                       "energy",                 "twelve"},
    {"tgm",    "ePl",      "5.371621394933948e+17",   "energy",                 "twelve"},
    {"metric", "eV",       "4.6800831522239794e+20",  "energy",                 "metric"},
    {"metric", "J",        "74.98319548744588",       "energy",                 "metric"},
    {"metric", "erg",      "749831954.8744589",       "energy",                 "metric"},
    {"cust",   "btu",      "0.0711051221",            "energy",                 "none"},
    {"tgm",    "Pv",       "1",                       "power",                  "twelve"},
    {"metric", "W",        "431.9032060076883",       "power",                  "metric"},
    {"metric", "Wh",       "0.02082866541317941",     "energy",                 "metric"},
    {"cust",   "hp",       "0.5789587212",            "power",                  "none"},
    {"tgm",    "Vsd",      "1",                       "dynamic viscosity",      "twelve"},
    {"tgm",    "Vsn",      "1",                       "kinematic viscosity",    "twelve"},
    {"tgm",    "Fq",       "1",                       "frequency",              "twelve"},
    {"metric", "Hz",       "5.76",                    "frequency",              "metric"},
    {"cust",   "RPM",      "345.6",                   "frequency",              "none"},
    {"tgm",    "rGf",      "1",                       "angle",                  "twelve"},
    {"metric", "rad",      "1",                       "angle",                  "metric"},
    {"cust",   "deg",      "57.29577951308232",       "angle",                  "none"},
    {"tgm",    "rVl",      "1",                       "angular velocity",       "twelve"},
    {"tgm",    "rG",       "1",                       "angular acceleration",   "twelve"},
    {"tgm",    "RMv",      "1",                       "angular momentum",       "twelve"},
    {"tgm",    "RMg",      "1",                       "torque",                 "twelve"},
    {"tgm",    "QMz",      "1",                       "moment of inertia",      "twelve"},
    {"tgm",    "Kr",       "1",                       "current",                "twelve"},
    {"metric", "A",        "0.495722068704901",       "current",                "metric"},
    {"tgm",    "Pl",       "1",                       "potential",              "twelve"},
    {"metric", "V",        "871.2607996978172",       "potential",              "metric"},
    {"tgm",    "Og",       "1",                       "resistance",             "twelve"},
    {"metric", "ohm",      "1757.5590329759382",      "resistance",             "metric"},
    {"tgm",    "Go",       "1",                       "conductance",            "twelve"},
    {"metric", "mho",      "0.0005689709314097847",   "conductance",            "metric"},
    {"metric", "S",        "0.0005689709314097847",   "conductance",            "metric"},
    {"tgm",    "Ql",       "1",                       "charge",                 "twelve"},
    {"metric", "C",        "0.08606285915015642",     "charge",                 "metric"},
    {"metric", "faraday",  "8.919786391599144e-07",   "charge",                 "metric"},
    {"tgm",    "Me",       "3.4505468754715875e-11",  "charge",                 "twelve"},
    {"tgm",    "Kp",       "1",                       "capacitance",            "twelve"},
    {"metric", "F",        "9.87796755919765e-05",    "capacitance",            "metric"},
    {"tgm",    "Mt",       "1",                       "permittivity",           "twelve"},
    {"tgm",    "Fm",       "1",                       "magnetic flux",          "twelve"},
    {"metric", "Wb",       "151.26055550309326",      "magnetic flux",          "metric"},
    {"tgm",    "Fz",       "1",                       "flux density",           "twelve"},
    {"metric", "T",        "1730.1080862415997",      "flux density",           "metric"},
    {"tgm",    "Gn",       "1",                       "inductance",             "twelve"},
    {"metric", "H",        "305.13177655832254",      "inductance",             "metric"},
    {"tgm",    "Lk",       "1",                       "permeability",           "twelve"},
    {"tgm",    "Mb",       "1",                       "magnetic moment",        "twelve"},
    {"tgm",    "Pz",       "1",                       "radiance",               "twelve"},
    {"tgm",    "QPz",      "1",                       "radiant intensity",      "twelve"},
    {"tgm",    "Lp",       "1",                       "luminous flux",          "twelve"},
    {"metric", "lm",       "1.1795967512330607",      "luminous flux",          "metric"},
    {"tgm",    "Ld",       "1",                       "luminance",              "twelve"},
    {"tgm",    "Sz",       "1",                       "illuminance",            "twelve"},
    {"tgm",    "QLd",      "1",                       "luminous intensity",     "twelve"},
    {"metric", "cd",       "1.1795967512330607",      "luminous intensity",     "metric"},
    {"tgm",    "Cg",       "1",                       "temperature",            "twelve"},
    {"tgm",    "Do",       "1",                       "temperature",            "twelve"},
    {"metric", "degC",     "0.1",                     "temperature",            "metric"},
    {"metric", "K",        "0.0006944444444444445",   "temperature",            "metric"},
    {"tgm",    "Ck",       "1",                       "heat capacity",          "twelve"},
    {"tgm",    "Csp",      "1",                       "specific heat",          "twelve"},
    {"tgm",    "Cdu",      "1",                       "thermal conductivity",   "twelve"},
    {"tgm",    "Tgr",      "1",                       "temperature gradient",   "twelve"},
    {"tgm",    "Wsp",      "1",                       "specific energy",        "twelve"},
    {"tgm",    "Fl",       "1",                       "heat flux",              "twelve"},
    {"tgm",    "DZd",      "1",                       "level",                  "twelve"},
    {"metric", "B",        "0.3",                     "level",                  "metric"},
    {"tgm",    "Vsp",      "1",                       "specific volume",        "twelve"},
    {"tgm",    "Ag",       "1",                       "current density",        "twelve"},
    {"tgm",    "RQl",      "1",                       "dipole moment",          "twelve"},
    {"tgm",    "Ry",       "1",                       "absorbed dose",          "twelve"},
    {"tgm",    "Edu",      "1",                       "conductivity",           "twelve"},
    {"tgm",    "Im",       "1",                       "resistance",             "twelve"},
    {"tgm",    "Qz",       "1",                       "charge density",         "twelve"},
    {"tgm",    "Dp",       "1",                       "electric displacement",  "twelve"},
    {"tgm",    "Egr",      "1",                       "electric field",         "twelve"},
    {"tgm",    "RFm",      "1",                       "magnetic dipole moment", "twelve"},
    {"tgm",    "Mgr",      "1",                       "magnetic field",         "twelve"},
    {"tgm",    "Lq",       "1",                       "vector potential",       "twelve"},
    {"tgm",    "Kn",       "1",                       "magnetomotive force",    "twelve"},
    {"metric", "At",       "0.495722068704901",       "magnetomotive force",    "metric"},
    {"tgm",    "PGf",      "1",                       "pressure gradient",      "twelve"},
    {"tgm",    "Lf",       "1",                       "luminous efficacy",      "twelve"},
    {"tgm",    "Osp",      "1",                       "resistivity",            "twelve"},
    {"tgm",    "Mlz",      "1",                       "amount of substance",    "twelve"},
    {"metric", "mol",      "25850.35564943706",       "amount of substance",    "metric"},
    {"tgm",    "Slz",      "1",                       "molar mass",             "twelve"},
    {"tgm",    "Vlz",      "1",                       "molar volume",           "twelve"},
    {"tgm",    "Mlv",      "1",                       "concentration",          "twelve"},
    {"tgm",    "Mlm",      "1",                       "molality",               "twelve"},
    {"tgm",    "Wlz",      "1",                       "molar energy",           "twelve"},
    {"tgm",    "Eul",      "1",                       "molar charge",           "twelve"},
    {"tgm",    "Clz",      "1",                       "molar heat capacity",    "twelve"},
    {"tgm",    "Olz",      "1",                       "molar conductivity",     "twelve"},
    {"tgm",    "Tmb",      "48",                      "volume",                 "twelve"},
    {"tgm",    "Qrt",      "24",                      "volume",                 "twelve"},
    {"tgm",    "Glv",      "6",                       "volume",                 "twelve"},
    {"tgm",    "Avz",      "4.470314763946209e-05",   "molar volume",           "twelve"},
    {"tgm",    "Oum",      "864",                     "volume",                 "twelve"},
};

struct convrow {
    std::string_view unit, base;
    // This factor runs the other way from that of fundrow: it is how many of base make one unit. A
    // min is 60 s, so parse must give 0.1736 / 60, about 0.002894, for it.
    const char *factor;
    std::string_view kind;
};

// Some rows can be checked against each other: wk is 7 times the 497664 of day, yr 365 times and
// yrlp 366 times. Each base has to be the name of a row in goldenfund, as the test looks up its
// factor there.
constexpr convrow goldenconv[] = {
    {"day",    "Tm",    "497664",              "time"},
    {"wk",     "Tm",    "3483648",             "time"},
    {"hr",     "Tm",    "20736",               "time"},
    {"yr",     "Tm",    "181647360",           "time"},
    {"yrlp",   "Tm",    "182145024",           "time"},
    {"min",    "s",     "60",                  "time"},
    {"mi",     "ft",    "5280",                "length"},
    {"nmi",    "m",     "1852",                "length"},
    {"in",     "ft",    "0.08333333333333333", "length"},
    {"pt",     "ft",    "0.001153083344",      "length"},
    {"pica",   "ft",    "0.013837000128",      "length"},
    {"bp",     "ft",    "0.001157407407",      "length"},
    {"rod",    "ft",    "16.5",                "length"},
    {"furl",   "ft",    "660",                 "length"},
    {"pti",    "gali",  "0.125",               "volume"},
    {"ptc",    "galc",  "0.125",               "volume"},
    {"cpi",    "gali",  "0.0625",              "volume"},
    {"cpc",    "galc",  "0.0625",              "volume"},
    {"tbsi",   "gali",  "0.00390625",          "volume"},
    {"tbsc",   "galc",  "0.00390625",          "volume"},
    {"tspi",   "gali",  "0.001302083333",      "volume"},
    {"tspc",   "galc",  "0.001302083333",      "volume"},
    {"qti",    "gali",  "0.25",                "volume"},
    {"qtc",    "galc",  "0.25",                "volume"},
    {"flozc",  "galc",  "0.0078125",           "volume"},
    {"flozi",  "gali",  "0.00625",             "volume"},
    {"lbs",    "lb",    "1",                   "mass"},
    {"oz",     "lb",    "0.0625",              "mass"},
    {"toni",   "lbf",   "2240",                "force"},
    {"tonc",   "lbf",   "2000",                "force"},
    {"ozt",    "lb",    "0.0685714285",        "mass"},
    {"lbt",    "lb",    "0.8228571427",        "mass"},
    {"cw",     "lb",    "112",                 "mass"},
    {"st",     "lb",    "14",                  "mass"},
    {"dyn",    "N",     "1e-05",               "force"},
    {"ly",     "m",     "9460528400000000",    "length"},
    {"mil",    "ft",    "8.33333333333e-05",   "length"},
};

struct expandrow {
    // full is an expression in other units, with * and / between names and a power written
    // straight after its name, as in s2 or m-1. There is no factor here: the expected value is
    // that of full.
    std::string_view unit, full, kind;
};

constexpr expandrow goldenexpand[] = {
    {"diopt", "m-1",       "reciprocal length"},
    {"kn",    "nmi/hr",    "velocity"},
    {"slug",  "lbf*s2/ft", "mass"},
};
// clang-format on

std::string_view prefixesof(std::string_view sys) {
    // A system that is neither metric nor tgm gets none, so cust needs no case of its own.
    return sys == "metric" ? "metric" : sys == "tgm" ? "twelve" : "none";
}

TEST(Tables, EveryRowAsPublished) {
    // The sizes are compared with ASSERT because the loop takes its length from the table and
    // indexes the copy: with a longer table it would read past the end of goldenfund.
    ASSERT_EQ(fundunits.size(), std::size(goldenfund));
    for (std::size_t i = 0; i < fundunits.size(); ++i) {
        const auto &u = fundunits[i];
        const auto &g = goldenfund[i];
        // Rows are matched by place, so a new unit has to go into both lists at the same position.
        // One row left out shifts all later ones, and the row number, counted from 1, shows where
        // that began.
        EXPECT_EQ(u.unit, g.unit) << "row " << i + 1;
        EXPECT_EQ(u.sys, g.sys) << g.unit;
        EXPECT_EQ(prefixesof(u.sys), g.prefixes) << g.unit;
        EXPECT_EQ(u.factor, text(g.factor)) << g.unit;
        EXPECT_EQ(u.kind, g.kind) << g.unit;
        // Read by its name alone, the row gives its own factor: no earlier
        // row's prefix handler takes the name apart.
        std::string name(g.unit);
        EXPECT_EQ(measura::parse(name), text(g.factor)) << g.unit;
    }
    ASSERT_EQ(convs.size(), std::size(goldenconv));
    for (std::size_t i = 0; i < convs.size(); ++i) {
        const auto &c = convs[i];
        const auto &g = goldenconv[i];
        EXPECT_EQ(c.unit, g.unit) << "row " << i + 1;
        EXPECT_EQ(c.base, g.base) << g.unit;
        EXPECT_EQ(c.factor, text(g.factor)) << g.unit;
        EXPECT_EQ(c.kind, g.kind) << g.unit;
        const fundrow *base = nullptr;
        for (const auto &f : goldenfund)
            if (f.unit == g.base) base = &f;
        // ASSERT ends the test when the base has no row, as base is dereferenced below.
        ASSERT_NE(base, nullptr) << g.unit;
        std::string name(g.unit);
        // The base's factor is multiplied by 1 / factor and not divided by factor: the two can
        // differ in the last bit, and this comparison is exact. For mi the numbers are 0.97009 *
        // (1 / 5280), about 0.00018373.
        EXPECT_EQ(measura::parse(name), text(base->factor) * (1 / text(g.factor))) << g.unit;
    }
    ASSERT_EQ(expanded.size(), std::size(goldenexpand));
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        EXPECT_EQ(expanded[i].unit, goldenexpand[i].unit);
        EXPECT_EQ(expanded[i].full, goldenexpand[i].full);
        EXPECT_EQ(expanded[i].kind, goldenexpand[i].kind);
        std::string name(goldenexpand[i].unit), full(goldenexpand[i].full);
        // kn and its full text nmi/hr must give the same double. nmi comes to 0.29568 / 1852 and
        // hr to 1 / 20736, so both sides are about 3.3106.
        EXPECT_EQ(measura::parse(name), measura::parse(full)) << name;
    }
}

TEST(Tables, NamesAreUniqueAndApart) {
    std::set<std::string_view> seen;
    // insert returns false in second for a name that is already there, so a repeated name is
    // reported at its second row.
    for (const auto &u : fundunits) EXPECT_TRUE(seen.insert(u.unit).second) << u.unit;
    std::set<std::string_view> derived;
    for (const auto &c : convs) {
        EXPECT_TRUE(derived.insert(c.unit).second) << c.unit;
        // A name with a row in both tables would stand for two factors, so the two sets of names
        // have to stay apart.
        EXPECT_FALSE(isfundunit(c.unit)) << c.unit;
    }
}

TEST(Tables, EveryBaseIsAFundamentalUnit) {
    for (const auto &c : convs) {
        // A base has to be a row of fundunits and not another converted unit, so one step leads
        // from any unit in convs to a factor. wk is accordingly given as 3483648 Tm and not as 7
        // day.
        EXPECT_TRUE(isfundunit(c.base)) << c.unit << " in " << c.base;
        EXPECT_FALSE(isconv(c.base)) << c.base;
    }
}

TEST(Tables, SystemsAndFactors) {
    for (const auto &u : fundunits) {
        EXPECT_TRUE(u.sys == "tgm" || u.sys == "metric" || u.sys == "cust") << u.unit;
        // A zero, negative or NaN factor fails here. Factors end up as divisors: the factor of the
        // unit converted from divides that of the unit converted to, and a row of convs enters as
        // 1 / factor.
        EXPECT_GT(u.factor, 0) << u.unit;
    }
    for (const auto &c : convs) EXPECT_GT(c.factor, 0) << c.unit;
}

// Every name in an expansion is one the tables know, once its exponent is cut.
TEST(Tables, FullTextsUseKnownNames) {
    for (const auto &e : expanded) {
        // A name that stands for an expansion must not have a row in the other tables, or it would
        // have a second value beside that of its full text.
        EXPECT_FALSE(isfundunit(e.unit) || isconv(e.unit)) << e.unit;
        std::string name;
        int names = 0;
        const std::string full(e.full);
        for (std::size_t i = 0; i <= full.size(); ++i) {
            // The loop runs one step past the end, where c is a null character, so that a name at
            // the very end is closed as well. In lbf*s2/ft the * closes lbf, the 2 closes s and
            // the null closes ft, which makes names 3.
            const char c = i < full.size() ? full[i] : '\0';
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                name += c;
                continue;
            }
            if (!name.empty()) {
                // The lookup takes no prefixes, so an expansion has to use plain unit names: one
                // with kg in it would fail here.
                EXPECT_TRUE(isfundunit(name) || isconv(name)) << name << " in " << e.full;
                ++names;
            }
            name.clear();
        }
        // Without this an expansion of digits and signs alone would pass.
        EXPECT_GT(names, 0) << e.unit;
    }
}

// Every kind a row names is in the kinds table once, and its name fits the
// kind column of the unit list.
TEST(Kinds, EveryKindNamedIsKnownOnce) {
    std::set<std::string_view> names;
    for (const auto &k : measura::kinds) {
        // One set serves two checks: filling it shows that no kind is listed twice, and the loops
        // below look up the kind of each row in it.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        // The limit leaves at most 23 characters. Of the kinds in the rows above, magnetic dipole
        // moment is the longest with 22.
        EXPECT_LT(k.name.size(), 24u) << k.name;
    }
    for (const auto &u : fundunits) EXPECT_TRUE(names.count(u.kind)) << u.unit;
    for (const auto &c : convs) EXPECT_TRUE(names.count(c.kind)) << c.unit;
    for (const auto &e : expanded) EXPECT_TRUE(names.count(e.kind)) << e.unit;
}

// A coherent metric unit is the product of the base units to the powers of
// its kind, so its factor is the same product of the base units' factors:
// a kind with a wrong power cannot match its unit's factor.
TEST(Kinds, CoherentUnitsAreTheirDimension) {
    // parse gets a string of its own for each name. Going through parse and not the table allows
    // kg and kmol, which have no rows.
    auto factor = [](std::string_view name) {
        std::string unit(name);
        return measura::parse(unit);
    };
    // One of each base quantity in TGM units: metre, kilogram, second,
    // kelvin, ampere, candela, mole and radian.
    const double bases[] = {factor("m"), factor("kg"), factor("s"),    factor("K"),
                            factor("A"), factor("cd"), factor("kmol"), factor("rad")};
    // Apart from mol, the list holds units that are products of the base units with no number in
    // front. Units such as g, L, bar or hp would miss by their extra factor.
    for (const char *name :
         {"s",   "m", "Bq", "N", "Pa", "J", "W", "Hz", "rad", "A", "V",  "ohm",
          "mho", "S", "C",  "F", "Wb", "T", "H", "lm", "cd",  "K", "At", "mol"}) {
        const measura::row::units *row = nullptr;
        for (const auto &u : fundunits)
            if (u.unit == name) row = &u;
        ASSERT_NE(row, nullptr) << name;
        const auto *kind = measura::kindnamed(row->kind);
        ASSERT_NE(kind, nullptr) << name;
        // The base for amount is kmol, so the product of powers comes out as 25.85 for mol, whose
        // factor is 25850.36. The 1000 makes up the difference.
        double product = std::string_view(name) == "mol" ? 1000 : 1;
        // dim holds its powers in the order of bases, so the two have to change together, and dim
        // may not be longer than bases. For N the powers 1, 1 and -2 of m, kg and s give 0.29568 *
        // 25.8504 / (0.17361 * 0.17361), about 253.59.
        for (std::size_t b = 0; b < kind->dim.size(); ++b)
            product *= std::pow(bases[b], kind->dim[b]);
        // pow and the products round, so the match is not exact. Dividing first makes 1e-12 a
        // relative bound, the same for mho at 0.00057 as for Pa at 2900.
        EXPECT_NEAR(row->factor / product, 1, 1e-12) << name << " measures " << row->kind;
    }
}

// Kinds that are one and the same dimension under two names.
const std::vector<std::set<std::string_view>> samedimension = {
    {"ratio", "level"},
    {"frequency", "activity"},
    {"energy", "torque"},
    {"specific energy", "absorbed dose"},
    {"power", "radiant intensity"},
    {"radiance", "heat flux"},
    {"current", "magnetomotive force"},
    {"luminous intensity", "luminous flux"},
    {"luminance", "illuminance"},
};

// The answer is the same whichever way round the kinds are given. No kind stands in two sets, so
// besides itself a kind has at most one other to convert into.
bool convertible(std::string_view a, std::string_view b) {
    if (a == b) return true;
    for (const auto &g : samedimension)
        if (g.count(a) && g.count(b)) return true;
    return false;
}

// One unit of every kind the tables hold, converted into one of every other:
// units of one dimension convert as before, all others are refused with both
// kinds named.
TEST(Kinds, EveryPairOfKindsIsTried) {
    std::vector<std::pair<std::string_view, std::string_view>> first; // kind, unit
    auto add = [&first](std::string_view kind, std::string_view unit) {
        // Only the first unit of a kind is kept, so the order of the rows and of the three loops
        // decides: time is tried with s, length with m and energy with cal. goldenconv brings no
        // new kind, and goldenexpand adds reciprocal length through diopt.
        for (const auto &f : first)
            if (f.first == kind) return;
        first.emplace_back(kind, unit);
    };
    for (const auto &g : goldenfund) add(g.kind, g.unit);
    for (const auto &g : goldenconv) add(g.kind, g.unit);
    for (const auto &g : goldenexpand) add(g.kind, g.unit);
    int refused = 0, converted = 0;
    for (const auto &[fromkind, fromunit] : first) {
        for (const auto &[tokind, tounit] : first) {
            // domain and parse get separate copies, so nothing domain does to its arguments can
            // reach the parse calls.
            std::string to(tounit), from(fromunit), to2(tounit), from2(fromunit);
            try {
                const double f = measura::domain(to, from);
                EXPECT_TRUE(convertible(fromkind, tokind)) << fromunit << " to " << tounit;
                // A value in the new unit is the old one times f, so f is the factor of the target
                // over that of the source. From cal to RMg, energy to torque, that is 1 / 17.915,
                // about 0.0558.
                EXPECT_EQ(f, measura::parse(to2) / measura::parse(from2))
                    << fromunit << " to " << tounit;
                ++converted;
            } catch (const numerals::fatal &e) {
                EXPECT_FALSE(convertible(fromkind, tokind)) << fromunit << " to " << tounit;
                // The source comes first in both halves of the message: for s to m it ends in
                // "they measure time and length".
                EXPECT_EQ(e.message(), "measura:  error:  cannot convert " + std::string(fromunit) +
                                           " to " + std::string(tounit) + ": they measure " +
                                           std::string(fromkind) + " and " + std::string(tokind) +
                                           "\n");
                EXPECT_EQ(e.status(), 1);
                ++refused;
            }
        }
    }
    const auto kinds = static_cast<int>(first.size());
    // A pass that ends normally raises exactly one of the two counts. Each kind converts into
    // itself, and eight of the sets have both their kinds in first, which adds 16 conversions when
    // tried both ways. ratio has no row here, so its set adds none.
    EXPECT_EQ(converted + refused, kinds * kinds);
    // Few pairs share a dimension, so a domain that let everything through would fail here as
    // well.
    EXPECT_GT(refused, converted);
}

} // namespace
