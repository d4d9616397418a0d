#include "measura/tgm.h"

#include "measura/chars.h"
#include "measura/tables.h"
#include "numerals/dec.h"
#include "numerals/error.h"
#include "numerals/word.h"

#include <climits>
#include <cmath>
#include <string>

namespace measura {

namespace {

constexpr char numerator = '*';
constexpr char denominator = '/';

// A power prefix has one or two numeral characters.  After a longer run the
// token is left whole, so its "^" or "_" keeps it from matching any name.
constexpr std::size_t maxpower = 2;

struct metricprefix {
    std::string_view text;
    double factor;
};

// Tested in this order: "da" before "d", and the two-letter prefixes stand
// where their first letter alone would be no prefix.
constexpr metricprefix metricprefixes[] = {
    {"Y", 1e24}, {"Z", 1e21},  {"Ex", 1e18}, {"Pe", 1e15}, {"Te", 1e12}, {"G", 1e9},   {"Me", 1e6},
    {"k", 1000}, {"h", 100},   {"da", 10},   {"d", 0.1},   {"c", 0.01},  {"m", 0.001}, {"u", 1e-6},
    {"n", 1e-9}, {"p", 1e-12}, {"f", 1e-15}, {"a", 1e-18}, {"z", 1e-21}, {"y", 1e-24},
};

using handler = double (*)(std::string &s);

struct system {
    std::string_view sys;
    handler prefix;
};

constexpr system systems[] = {
    {"metric", dometric},
    {"tgm", dotgm},
};

bool istokenchar(char c) {
    return numerals::isdozdig(c) || isletter(c) || c == '^' || c == '_';
}

const row::units *findunit(std::string_view name) {
    for (const auto &u : fundunits)
        if (u.unit == name) return &u;
    return nullptr;
}

// The handler of a system, or nullptr for one that takes no prefix.
handler handlerof(std::string_view sys) {
    for (const auto &s : systems)
        if (s.sys == sys) return s.prefix;
    return nullptr;
}

// Powers of a dimension stay far from the limits of an int, whatever the
// exponents: a unit's power is held at this bound.
constexpr long long mostpower = 1 << 24;

void addpower(int &power, long long add) {
    long long sum = power + add;
    if (sum > mostpower) sum = mostpower;
    if (sum < -mostpower) sum = -mostpower;
    power = static_cast<int>(sum);
}

const dimension &dimensionof(std::string_view kind) {
    static constexpr dimension none{};
    const row::kind *k = kindnamed(kind);
    return k == nullptr ? none : k->dim;
}

// Each power of a dimension written as a unit text writes its exponent.
void writepowers(std::string &out, const dimension &dim, int sign) {
    for (std::size_t b = 0; b < dim.size(); ++b) {
        const int power = dim[b] * sign;
        if (power <= 0) continue;
        if (!out.empty() && out.back() != '/') out += '*';
        out += basenames[b];
        if (power > 1) out += std::to_string(power);
    }
}

[[noreturn]] void mismatch(const std::string &from, const std::string &to, const measure &fm,
                           const measure &tm) {
    throw numerals::fatal("measura:  error:  cannot convert " + from + " to " + to +
                              ": they measure " + kindname(fm) + " and " + kindname(tm) + "\n",
                          1);
}

// An optional minus sign and decimal digits, as the standard decimal
// conversion reads them; a lone "-" is 0, and a value beyond an int is held
// at its limit.
int readexponent(std::string_view s) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    long long value = 0;
    for (; i < s.size() && isdecimal(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The decimal exponent that follows the token's first run of letters; the
// token is cut where it begins.
int cutexponent(std::string &s) {
    std::size_t i = 0;
    while (i < s.size() && !isletter(s[i])) ++i;
    while (i < s.size() && isletter(s[i])) ++i;
    if (i == s.size() || !(isdecimal(s[i]) || s[i] == '-')) return 1;
    const int exp = readexponent(std::string_view(s).substr(i));
    s.resize(i);
    return exp;
}

} // namespace

double getanswer(std::string &to, std::string &from, double value) {
    const double f = 1 * domain(to, from);
    return value * f;
}

// Without an output unit the result is in the TGM unit of the input's own
// kind, so there is nothing to compare.
double domain(std::string &to, std::string &from) {
    const std::string towritten = to;
    return domain(to, from, towritten);
}

double domain(std::string &to, std::string &from, std::string_view towritten) {
    double f = 1;
    if (!to.empty() && to[0] == ' ') {
        f = f / parse(from);
        return f;
    }
    const std::string fromwritten = from;
    measure tm, fm;
    f = parse(to, tm) * f;
    f = f / parse(from, fm);
    if (tm.dim != fm.dim) mismatch(fromwritten, std::string(towritten), fm, tm);
    return f;
}

double parse(std::string &s) {
    measure m;
    return parse(s, m);
}

double parse(std::string &s, measure &m) {
    std::string_view named;
    if (const row::expand *e = expansionnamed(s)) {
        named = e->kind;
        s = e->full;
    }
    double f = 1;
    char mode = numerator;
    std::string token;
    int tokens = 0;
    for (const char c : s) {
        if (istokenchar(c)) {
            token += c;
            continue;
        }
        f = dealunit(token, mode, m) * f;
        ++tokens;
        token.clear();
        if (c == '/') mode = denominator;
    }
    f = dealunit(token, mode, m) * f;
    // One name to the first power measures what its row says; anything else
    // is named by its dimension.
    if (!named.empty())
        m.kind = named;
    else if (tokens > 0)
        m.kind = {};
    return f;
}

double dealunit(std::string &s, char funct) {
    measure m;
    return dealunit(s, funct, m);
}

double dealunit(std::string &s, char funct, measure &m) {
    const bool below = funct == denominator;
    double f = 1;
    double interf = 1;
    const int exp = cutexponent(s);

    std::string_view kind;
    for (const auto &c : convs) {
        if (s == c.unit) {
            s = c.base;
            f = below ? f * c.factor : f / c.factor;
            kind = c.kind;
        }
    }
    for (const auto &u : fundunits) {
        if (s.find(u.unit) == std::string::npos) continue;
        if (const handler h = handlerof(u.sys)) interf = h(s) * interf;
    }
    f = below ? f * interf : f / interf;

    const row::units *u = findunit(s);
    if (u == nullptr)
        throw numerals::fatal("measura:  couldn't find unit conversion factor for unit\n", 1);
    f = below ? (1 / u->factor) * f : u->factor * f;

    if (kind.empty()) kind = u->kind;
    const dimension &dim = dimensionof(kind);
    const long long power = below ? -static_cast<long long>(exp) : exp;
    for (std::size_t b = 0; b < dim.size(); ++b) addpower(m.dim[b], power * dim[b]);
    m.kind = exp == 1 ? kind : std::string_view();
    return std::pow(f, exp);
}

double dometric(std::string &s) {
    if (findunit(s) != nullptr) return 1;
    for (const auto &p : metricprefixes) {
        if (s.starts_with(p.text)) {
            s.erase(0, p.text.size());
            return p.factor;
        }
    }
    return 1;
}

double dotgm(std::string &s) {
    std::size_t run = 0;
    while (run < s.size() && numerals::isdozdig(s[run])) ++run;
    if (run > maxpower) return 1;
    double factor = 1;
    if (run < s.size() && (s[run] == '^' || s[run] == '_')) {
        const double power = numerals::doztodec(std::string_view(s).substr(0, run));
        factor = s[run] == '^' ? std::pow(12.0, power) : std::pow(12.0, -power);
    }
    if (s.find_first_of("^_") != std::string::npos) s.erase(0, run + 1);
    return factor;
}

std::string kindname(const measure &m) {
    if (!m.kind.empty()) return std::string(m.kind);
    for (const auto &k : kinds)
        if (k.dim == m.dim) return std::string(k.name);
    std::string out;
    writepowers(out, m.dim, 1);
    if (out.empty()) out = "1";
    const std::size_t numer = out.size();
    out += '/';
    writepowers(out, m.dim, -1);
    if (out.size() == numer + 1) out.resize(numer);
    return out;
}

} // namespace measura
