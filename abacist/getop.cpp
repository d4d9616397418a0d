#include "abacist/getop.h"

#include "abacist/stack.h"
#include "abacist/vars.h"
#include "numerals/chars.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/precision.h"
#include "numerals/readplain.h"
#include "numerals/stream.h"
#include "numerals/word.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace abacist {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double todegrees = 57.29577951308232; // 180 / pi
constexpr double eul = 2.718281828459045;
constexpr double phi = 1.618033988749895;
constexpr double logtwelve = 1.0791812460476249; // log10(12)
constexpr double logtwo = 0.3010299956639812;    // log10(2)
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The argument of a forward function, in radians.
double radians(char angletype, double x) {
    if (angletype == 1) return x / 180 * pi;
    if (angletype == 2) return x * pi;
    return x;
}

// The result of an inverse function, from radians.
double fromradians(char angletype, double r) {
    if (angletype == 1) return r * todegrees;
    if (angletype == 2) return r / pi;
    return r;
}

// A checked operator that refuses its operand puts it back, leaving the stack as it was.
double refuse(calculator &c, double x, const char *message) {
    std::fputs(message, stderr);
    push(c, x);
    return nan;
}

// The top value is the second operand: a b - is a − b.
template <double (*f)(double, double)> double binary(calculator &c, int &, bool &) {
    const double b = pop(c);
    const double a = pop(c);
    push(c, f(a, b));
    return nan;
}

template <double (*f)(double)> double unary(calculator &c, int &, bool &) {
    push(c, f(pop(c)));
    return nan;
}

template <double (*f)(double)> double forward(calculator &c, int &, bool &) {
    const double x = pop(c);
    push(c, f(radians(c.angletype, x)));
    return nan;
}

// A constant as a function, which every compiler takes as a template argument.
template <double (*value)()> double constant(calculator &c, int &, bool &) {
    push(c, value());
    return nan;
}

template <char mode> double angle(calculator &c, int &, bool &) {
    c.angletype = mode;
    return nan;
}

// Division and remainder refuse a zero divisor before the dividend is popped.
template <double (*f)(double, double)> double divide(calculator &c, int &, bool &) {
    const double b = pop(c);
    if (b == 0) return refuse(c, b, "abacist:  cannot divide by 0\n");
    const double a = pop(c);
    push(c, f(a, b));
    return nan;
}

double squareroot(calculator &c, int &, bool &) {
    const double x = pop(c);
    if (x < 0) return refuse(c, x, "abacist:  cannot compute square root of negative number\n");
    push(c, std::sqrt(x));
    return nan;
}

double arcsine(calculator &c, int &, bool &) {
    const double x = pop(c);
    if (x < -1 || x > 1) return refuse(c, x, "abacist:  value outside proper arcsine range\n");
    push(c, fromradians(c.angletype, std::asin(x)));
    return nan;
}

double arccosine(calculator &c, int &, bool &) {
    const double x = pop(c);
    if (x < -1 || x > 1) return refuse(c, x, "abacist:  value outside proper arccosine range\n");
    push(c, fromradians(c.angletype, std::acos(x)));
    return nan;
}

double arctangent(calculator &c, int &, bool &) {
    push(c, fromradians(c.angletype, std::atan(pop(c))));
    return nan;
}

double reciprocal(calculator &c, int &, bool &) {
    const double x = pop(c);
    if (x == 0) return refuse(c, x, "abacist:  cannot take the reciprocal of 0\n");
    push(c, 1 / x);
    return nan;
}

double equals(calculator &c, int &, bool &print) {
    const double x = pop(c);
    print = true;
    return x;
}

double precision(calculator &c, int &places, bool &) {
    places = numerals::precisionof(pop(c));
    return nan;
}

double quit(calculator &c, int &, bool &) {
    c.quit = true;
    return nan;
}

// The product t × (t-1) × ... × 2 of the floor t, the counter an int as
// ever.  Where the counter cannot hold t - 1 the product is infinite, and
// once it is infinite it stays so: both give the loop's result at once.
double factorial(double x) {
    double t = std::floor(x);
    if (t == 0) return 1;
    if (!(t > 2)) return t; // negative, 1, 2 and NaN: the loop does not run
    if (t - 1 > INT_MAX) return std::numeric_limits<double>::infinity();
    for (int i = static_cast<int>(t - 1); i > 1 && !std::isinf(t); --i) t = i * t;
    return t;
}

// x × 2^n with n cut toward zero; an n beyond the int range gives the same
// infinity or zero as the nearest int does.
double scale(double x, double n) {
    if (std::isnan(n)) return nan;
    const double whole = std::trunc(n);
    const int e = whole > INT_MAX ? INT_MAX : whole < INT_MIN ? INT_MIN : static_cast<int>(whole);
    return std::ldexp(x, e);
}

// The operators on the stack itself leave it as it was when it holds too few
// values for them.
double dup(calculator &c, int &, bool &) {
    if (c.sp == 0) {
        std::fputs(noneleft, stderr);
        return nan;
    }
    push(c, c.stack[c.sp - 1]);
    return nan;
}

double swap(calculator &c, int &, bool &) {
    if (c.sp < 2) {
        std::fputs(noneleft, stderr);
        return nan;
    }
    const double top = c.stack[c.sp - 1];
    c.stack[c.sp - 1] = c.stack[c.sp - 2];
    c.stack[c.sp - 2] = top;
    return nan;
}

double drop(calculator &c, int &, bool &) {
    if (c.sp == 0) {
        std::fputs(noneleft, stderr);
        return nan;
    }
    --c.sp;
    return nan;
}

double clear(calculator &c, int &, bool &) {
    emptystack(c);
    return nan;
}

double depth(calculator &c, int &, bool &) {
    push(c, static_cast<double>(c.sp));
    return nan;
}

// Every value, bottom first, as "=" would print it.
double list(calculator &c, int &places, bool &) {
    if (c.out == nullptr) return nan;
    std::string line;
    for (std::size_t k = 0; k < c.sp; ++k) {
        numerals::dozline(line, c.stack[k], places, c.expnot);
        c.out->put(line);
    }
    return nan;
}

// The operations proper, for the shapes above.
constexpr auto plus = [](double a, double b) { return a + b; };
constexpr auto minus = [](double a, double b) { return a - b; };
constexpr auto times = [](double a, double b) { return a * b; };
constexpr auto over = [](double a, double b) { return a / b; };
constexpr auto modulo = [](double a, double b) { return std::fmod(a, b); };
constexpr auto power = [](double a, double b) { return std::pow(a, b); };
constexpr auto logbase = [](double x, double b) { return std::log10(x) / std::log10(b); };
constexpr auto sine = [](double x) { return std::sin(x); };
constexpr auto cosine = [](double x) { return std::cos(x); };
constexpr auto tangent = [](double x) { return std::tan(x); };
constexpr auto hypsine = [](double x) { return std::sinh(x); };
constexpr auto hypcosine = [](double x) { return std::cosh(x); };
constexpr auto hyptangent = [](double x) { return std::tanh(x); };
constexpr auto natlog = [](double x) { return std::log(x); };
constexpr auto tenlog = [](double x) { return std::log10(x); };
constexpr auto twelvelog = [](double x) { return std::log10(x) / logtwelve; };
constexpr auto twolog = [](double x) { return std::log10(x) / logtwo; };
constexpr auto exponential = [](double x) { return std::exp(x); };
constexpr auto absolute = [](double x) { return std::fabs(x); };

} // namespace

constexpr std::array<opdef, opcount> ops = {{
    {"+", binary<plus>},
    {"-", binary<minus>},
    {"*", binary<times>},
    {"/", divide<over>},
    {"%", divide<modulo>},
    {"v", squareroot},
    {"^", binary<power>},
    {"sin", forward<sine>},
    {"cos", forward<cosine>},
    {"tan", forward<tangent>},
    {"=", equals},
    {"k", precision},
    {"pi", constant<[] { return pi; }>},
    {"d", angle<1>},
    {"rad", angle<0>},
    {"ln", unary<natlog>},
    {"logx", unary<tenlog>},
    {"asin", arcsine},
    {"acos", arccosine},
    {"atan", arctangent},
    {"log", unary<twelvelog>},
    {"!", unary<factorial>},
    {"eul", constant<[] { return eul; }>},
    {"phi", constant<[] { return phi; }>},
    {"exp", unary<exponential>},
    {"abs", unary<absolute>},
    {"quit", quit},
    {"recip", reciprocal},
    {"logb", binary<logbase>},
    {"sinh", forward<hypsine>},
    {"cosh", forward<hypcosine>},
    {"tanh", forward<hyptangent>},
    {"ldexp", binary<scale>},
    {"z", angle<2>},
    {"dlg", unary<twolog>},
    {"dup", dup, false},
    {"swap", swap, false},
    {"drop", drop, false},
    {"clear", clear, false},
    {"depth", depth, false},
    {"stack", list, false},
}};

namespace {

// The names of one character, by that character.
constexpr std::array<signed char, 256> single = [] {
    std::array<signed char, 256> t{};
    for (auto &slot : t) slot = notop;
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (ops[k].name.size() == 1)
            t[static_cast<unsigned char>(ops[k].name[0])] = static_cast<signed char>(k);
    return t;
}();

// The names of more characters are few and short: searched in table order.
// A hash of them saved no time that shows: the benchmark's lines look up no
// such name, and lines of nothing but names ran as fast with either.
int lookup(std::string_view w) {
    if (w.size() == 1) return single[static_cast<unsigned char>(w[0])];
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (numerals::sametext(ops[k].name, w)) return static_cast<int>(k);
    return notop;
}

void unknown(std::string_view word) {
    std::string m = "abacist:  unknown operator ";
    m += word;
    m += '\n';
    std::fwrite(m.data(), 1, m.size(), stderr);
}

} // namespace

namespace {

bool isnumeralchar(char ch) {
    return numerals::isdozdig(ch) != 0;
}

} // namespace

wordclass classify(std::string_view w) {
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (!isnumeralchar(w[k])) return other;
        if (w[k] == '-' && (k + 1 == w.size() || !isnumeralchar(w[k + 1]))) return other;
    }
    return number;
}

wordclass commandops(cursor &e, std::string &word) {
    const std::string_view s = e.text;
    while (e.at < s.size() && numerals::isblankish(s[e.at])) ++e.at;
    if (e.at >= s.size()) return nomore;
    const std::size_t start = e.at;
    while (e.at < s.size() && !numerals::isblankish(s[e.at])) ++e.at;
    word.assign(s.substr(start, e.at - start));
    return classify(word);
}

int getop(calculator &c, std::string_view s) {
    const int code = lookup(s);
    if (code >= 0) return code;
    if (!s.empty() && s[0] == '#') return comment;
    if (!s.empty() && s[0] == '$') {
        dealvar(c, s);
        return variable;
    }
    return notop;
}

double operate(calculator &c, int op, int &places, bool &print) {
    if (op < 0 || op >= static_cast<int>(ops.size())) return nan;
    return ops[static_cast<std::size_t>(op)].run(c, places, print);
}

namespace {

outcome execute(calculator &c, int code, int &places, bool &print) {
    const double value = operate(c, code, places, print);
    if (code >= 0 && !ops[static_cast<std::size_t>(code)].yields) return {code, std::nullopt};
    return {code, value};
}

} // namespace

namespace {

// A word that is neither a one-character operator nor a number of the
// common shape: kept out of step, so that the common words pay for none of it.
[[gnu::noinline]] outcome otherword(calculator &c, std::string_view w, int &places, bool &print) {
    if (classify(w) == number) {
        push(c, numerals::doztodec(w));
        return {numeral, std::nullopt};
    }
    const int code = getop(c, w);
    if (code == notop) {
        unknown(w);
        return {code, std::nullopt};
    }
    return execute(c, code, places, print);
}

} // namespace

outcome step(calculator &c, std::string_view w, int &places, bool &print) {
    // No one-character operator is a number word ("-" alone is subtraction),
    // so they are found before anything is read as a numeral.
    if (w.size() == 1) {
        const int code = single[static_cast<unsigned char>(w[0])];
        if (code >= 0) return execute(c, code, places, print);
    }
    double quick;
    if (numerals::readplain(w, quick)) {
        push(c, quick);
        return {numeral, std::nullopt};
    }
    return otherword(c, w, places, print);
}

} // namespace abacist
