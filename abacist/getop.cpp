#include "abacist/getop.h"

#include "abacist/stack.h"
#include "abacist/vars.h"
#include "numerals/conv.h"
#include "numerals/doz.h"

#include <cctype>
#include <climits>
#include <cmath>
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

const std::array<opdef, 35> ops = {{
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
}};

int classify(std::string_view w) {
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (!numerals::isdozdig(w[k])) return other;
        if (w[k] == '-' && (k + 1 == w.size() || !numerals::isdozdig(w[k + 1]))) return other;
    }
    return number;
}

int gettype(std::string &s, std::FILE *in) {
    // An empty word (two separators in a row, a blank line) is no word at all.
    int n;
    while ((n = numerals::getword(s, wordlim, in)) == 0) {
    }
    if (n < 0) return nomore;
    return classify(s);
}

int commandops(calculator &c, std::string_view s, std::string &word) {
    const auto space = [&](std::size_t k) {
        return std::isspace(static_cast<unsigned char>(s[k])) != 0;
    };
    while (c.i < s.size() && space(c.i)) ++c.i;
    if (c.i >= s.size()) return nomore;
    const std::size_t start = c.i;
    while (c.i < s.size() && !space(c.i)) ++c.i;
    word.assign(s.substr(start, c.i - start));
    return classify(word);
}

int getop(calculator &c, std::string_view s) {
    for (std::size_t k = 0; k < ops.size(); ++k)
        if (ops[k].name == s) return static_cast<int>(k);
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

} // namespace abacist
