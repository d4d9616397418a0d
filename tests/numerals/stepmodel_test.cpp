// The printers against the exact model of the forgiving rule on a million
// values, random precisions and both notations.
#include "stepmodel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using stepmodel::fixed308;
using stepmodel::model;
using stepmodel::modelled;

// Values that lie on, just below and just above printed steps, at every
// scale, as well as values of any bits at all.
struct source {
    std::mt19937_64 gen{20261225};
    std::uniform_int_distribution<std::uint64_t> bits;

    int below(int n) { return static_cast<int>(bits(gen) % static_cast<std::uint64_t>(n)); }

    double nudge(double v) {
        const int k = below(13) - 4;
        for (int j = 0; j < k; ++j) v = std::nextafter(v, 0.0);
        for (int j = 0; j > k; --j) v = std::nextafter(v, 1e308);
        return v;
    }

    double value() {
        // A value of any bits is most often above 2^53, where every whole
        // digit costs a division: those are one draw in twelve.
        switch (below(12)) {
        case 0:
        case 1: {
            // A typed numeral.
            std::string s;
            for (int n = below(8); n >= 0; --n) s += "0123456789XE"[below(12)];
            s += ';';
            for (int n = below(14); n >= 0; --n) s += "0123456789XE"[below(12)];
            if (below(4) == 0) s += "e-" + std::to_string(below(20));
            return numerals::doztodec(s);
        }
        case 2:
        case 3:
        case 4: {
            // A step c·12^-q and its neighbours.
            const int q = below(30) - 8;
            const double c = static_cast<double>(bits(gen) >> (11 + below(40)));
            return nudge(std::ldexp(c / std::pow(3.0, q), -2 * q));
        }
        case 5:
        case 6: {
            // Near the edge of the rule: a·12^q about 2^48.
            const int q = below(40);
            return nudge(std::ldexp(0x1p48 / std::pow(3.0, q), -2 * q) * (1 - 0x1p-40 * below(3)));
        }
        case 7: {
            // Any bits at all.
            double v;
            std::uint64_t b = bits(gen) & 0x7fefffffffffffffu;
            // Mostly below 2^100: the whole digits of larger ones are slow.
            if (below(8) != 0 && (b >> 52) > 1123) b -= std::uint64_t{1000} << 52;
            std::memcpy(&v, &b, sizeof v);
            return v;
        }
        case 8:
        case 9: return nudge(std::ldexp(static_cast<double>(bits(gen) >> 11), below(120) - 100));
        default: {
            // What arithmetic makes: quotients and products of small numbers.
            const double x = static_cast<double>(below(100000) + 1),
                         y = static_cast<double>(below(1000) + 1);
            return below(2) ? x / y : x * (y / 144) / 7;
        }
        }
    }

    int places() {
        const int r = below(10);
        return r < 6 ? below(14) : r < 8 ? below(40) - 3 : below(309);
    }
};

TEST(StepModel, PrintersAgreeWithTheExactRule) {
    source src;
    long forgiven = 0, fast = 0;
    for (int n = 0; n < 1000000; ++n) {
        double v = src.value();
        if (src.below(2)) v = -v;
        const int places = src.places();
        const int expnot = src.below(3) == 0 ? 1 : 0;
        const modelled want = model(v, places, expnot);
        forgiven += want.forgiven ? 1 : 0;
        std::string got;
        numerals::dozline(got, v, places, expnot);
        ASSERT_EQ(got, want.line) << fixed308(v).substr(0, 40) << " = " << v << " at " << places
                                  << (expnot ? " exp" : "");
        char buf[numerals::dozfastroom];
        if (const char *end = numerals::dozfast(buf, v, places, expnot)) {
            ++fast;
            ASSERT_EQ(std::string(static_cast<const char *>(buf), end), want.line)
                << "dozfast " << fixed308(v).substr(0, 40) << " at " << places;
        }
        if (n % 16 == 0) {
            numerals::dozline(got, fixed308(v).c_str(), places, expnot);
            ASSERT_EQ(got, want.line) << "text " << fixed308(v).substr(0, 40) << " at " << places;
        }
    }
    // The sources reach both sides of the rule and the short path often.
    EXPECT_GT(forgiven, 20000);
    EXPECT_GT(fast, 200000);
}

} // namespace
