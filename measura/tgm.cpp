#include "measura/tgm.h"

#include "measura/chars.h"
#include "measura/tables.h"
#include "numerals/dec.h"
#include "numerals/error.h"
#include "numerals/word.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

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

struct system {
    std::string_view sys;
    double (*handler)(std::string &s);
};

constexpr system systems[] = {
    {"metric", dometric},
    {"tgm", dotgm},
    {"cust", [](std::string &s) { return docust(s); }},
};

bool istokenchar(char c) {
    return numerals::isdozdig(c) || isletter(c) || c == '^' || c == '_';
}

const row::units *findunit(std::string_view name) {
    for (const auto &u : fundunits)
        if (u.unit == name) return &u;
    return nullptr;
}

// Every row names one of the three systems; anything else would take no prefix.
double (*handlerof(std::string_view sys))(std::string &) {
    for (const auto &s : systems)
        if (s.sys == sys) return s.handler;
    return systems[2].handler;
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

double domain(std::string &to, std::string &from) {
    double f = 1;
    if (to.empty() || to[0] != ' ') f = parse(to) * f;
    f = f / parse(from);
    return f;
}

double parse(std::string &s) {
    for (const auto &e : expanded)
        if (s == e.unit) s = e.full;
    double f = 1;
    char mode = numerator;
    std::string token;
    for (const char c : s) {
        if (istokenchar(c)) {
            token += c;
            continue;
        }
        f = dealunit(token, mode) * f;
        token.clear();
        if (c == '/') mode = denominator;
    }
    f = dealunit(token, mode) * f;
    return f;
}

double dealunit(std::string &s, char funct) {
    const bool below = funct == denominator;
    double f = 1;
    double interf = 1;
    const int exp = cutexponent(s);

    for (const auto &c : convs) {
        if (s == c.unit) {
            s = c.base;
            f = below ? f * c.factor : f / c.factor;
        }
    }
    for (const auto &u : fundunits)
        if (s.find(u.unit) != std::string::npos) interf = handlerof(u.sys)(s) * interf;
    f = below ? f * interf : f / interf;

    const row::units *u = findunit(s);
    if (u == nullptr)
        throw numerals::fatal("measura:  couldn't find unit conversion factor for unit\n", 1);
    f = below ? (1 / u->factor) * f : u->factor * f;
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

double docust(std::string_view) {
    return 1;
}

// The slot that holds from, or the empty one where it would go.
knownunits::slot *knownunits::find(std::string_view from) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : from) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h ^ (h >> 29));; ++i) {
        slot &s = table_[i & mask];
        if (s.len == empty) return &s;
        if (sametext(std::string_view(s.text, s.len), from)) return &s;
    }
}

void knownunits::restart(const std::string &to) {
    table_.assign(firstslots, slot{0, empty, {}});
    held_ = 0;
    to_ = to;
}

void knownunits::grow() {
    std::vector<slot> old(2 * table_.size(), slot{0, empty, {}});
    table_.swap(old);
    for (const slot &s : old)
        if (s.len != empty) *find(std::string_view(s.text, s.len)) = s;
}

double knownunits::domain(std::string &to, std::string_view from) {
    if (table_.empty() || !sametext(to, to_)) restart(to);
    if (from.size() <= unitlen) {
        const slot *s = find(from);
        if (s->len != empty) return s->factor;
    }
    from_.assign(from);
    const double f = measura::domain(to, from_);
    // Reading to may have expanded it: the table belongs to the text it holds now.
    if (to != to_) restart(to);
    if (from.size() <= unitlen && held_ < most) {
        if (2 * (held_ + 1) > table_.size()) grow();
        slot *s = find(from);
        s->factor = f;
        s->len = static_cast<unsigned char>(from.size());
        std::memcpy(s->text, from.data(), from.size());
        ++held_;
    }
    return f;
}

double getanswer(knownunits &known, std::string &to, std::string_view from, double value) {
    const double f = 1 * known.domain(to, from);
    return value * f;
}

} // namespace measura
