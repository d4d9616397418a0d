#include "measura/tables.h"

#include "measura/tgm.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace {

using measura::convs;
using measura::expanded;
using measura::fundunits;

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
    return std::strtod(factor, nullptr);
}

// Each row is reachable by its name alone: no earlier row's prefix handler
// takes the name apart, and a derived unit reads as its base over its size.
// That no row is lost is checked against the manual page's list.
TEST(Tables, EveryRowIsReadByItsName) {
    for (const auto &u : fundunits) {
        std::string name(u.unit);
        EXPECT_EQ(measura::parse(name), u.factor) << u.unit;
    }
    for (const auto &c : convs) {
        std::string name(c.unit), base(c.base);
        EXPECT_EQ(measura::parse(name), measura::parse(base) * (1 / c.factor)) << c.unit;
    }
    for (const auto &e : expanded) {
        std::string name(e.unit), full(e.full);
        EXPECT_EQ(measura::parse(name), measura::parse(full)) << e.unit;
    }
}

TEST(Tables, NamesAreUniqueAndApart) {
    std::set<std::string_view> seen;
    for (const auto &u : fundunits) EXPECT_TRUE(seen.insert(u.unit).second) << u.unit;
    std::set<std::string_view> derived;
    for (const auto &c : convs) {
        EXPECT_TRUE(derived.insert(c.unit).second) << c.unit;
        EXPECT_FALSE(isfundunit(c.unit)) << c.unit;
    }
}

TEST(Tables, EveryBaseIsAFundamentalUnit) {
    for (const auto &c : convs) {
        EXPECT_TRUE(isfundunit(c.base)) << c.unit << " in " << c.base;
        EXPECT_FALSE(isconv(c.base)) << c.base;
    }
}

TEST(Tables, SystemsAndFactors) {
    for (const auto &u : fundunits) {
        EXPECT_TRUE(u.sys == "tgm" || u.sys == "metric" || u.sys == "cust") << u.unit;
        EXPECT_GT(u.factor, 0) << u.unit;
    }
    for (const auto &c : convs) EXPECT_GT(c.factor, 0) << c.unit;
}

// Every name in an expansion is one the tables know, once its exponent is cut.
TEST(Tables, FullTextsUseKnownNames) {
    for (const auto &e : expanded) {
        EXPECT_FALSE(isfundunit(e.unit) || isconv(e.unit)) << e.unit;
        std::string name;
        int names = 0;
        const std::string full(e.full);
        for (std::size_t i = 0; i <= full.size(); ++i) {
            const char c = i < full.size() ? full[i] : '\0';
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                name += c;
                continue;
            }
            if (!name.empty()) {
                EXPECT_TRUE(isfundunit(name) || isconv(name)) << name << " in " << e.full;
                ++names;
            }
            name.clear();
        }
        EXPECT_GT(names, 0) << e.unit;
    }
}

TEST(Tables, SampleRows) {
    struct {
        std::size_t row;
        std::string_view sys, unit;
        const char *factor;
    } fund[] = {
        {1, "metric", "s", "0.1736111111111111"},
        {4, "metric", "m", "0.29568291258759627"},
        {9, "tgm", "Tm", "1"},
        {18, "tgm", "mMz", "1.5567449412045428e+28"},
        {37, "cust", "lbf", "57.0100381234"},
        {82, "metric", "faraday", "8.919786391599144e-07"},
        {106, "metric", "K", "0.0006944444444444445"},
        {112, "tgm", "Fl", "1"},
        {145, "tgm", "Avz", "4.470314763946209e-05"},
        {146, "tgm", "Oum", "864"},
    };
    for (const auto &r : fund) {
        const auto &u = fundunits[r.row - 1];
        EXPECT_EQ(u.sys, r.sys) << r.row;
        EXPECT_EQ(u.unit, r.unit) << r.row;
        EXPECT_EQ(u.factor, text(r.factor)) << r.row;
    }
    struct {
        std::size_t row;
        std::string_view unit, base;
        const char *factor;
    } derived[] = {
        {1, "day", "Tm", "497664"},
        {8, "nmi", "m", "1852"},
        {9, "in", "ft", "0.08333333333333333"},
        {29, "toni", "lbf", "2240"},
        {34, "st", "lb", "14"},
        {36, "ly", "m", "9460528400000000"},
        {37, "mil", "ft", "8.33333333333e-05"},
    };
    for (const auto &r : derived) {
        const auto &c = convs[r.row - 1];
        EXPECT_EQ(c.unit, r.unit) << r.row;
        EXPECT_EQ(c.base, r.base) << r.row;
        EXPECT_EQ(c.factor, text(r.factor)) << r.row;
    }
    EXPECT_EQ(expanded[0].unit, "diopt");
    EXPECT_EQ(expanded[0].full, "m-1");
    EXPECT_EQ(expanded[1].unit, "kn");
    EXPECT_EQ(expanded[1].full, "nmi/hr");
    EXPECT_EQ(expanded[2].unit, "slug");
    EXPECT_EQ(expanded[2].full, "lbf*s2/ft");
}

} // namespace
