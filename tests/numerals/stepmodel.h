// An exact model of the printers' forgiving rule: with a = |v|, c the value
// of the digits cut as before and u one unit of their last place (in
// exponential notation times 12 to the exponent), the digits are those of
// c + u when c < a, u > a·2^-48 and c + u - a <= a·2^-50.  The model works in
// exact integers: every quantity is an integer times 2^i·3^j, brought to one
// denominator.  For the tests and the fuzz targets.
#ifndef TESTS_NUMERALS_STEPMODEL_H
#define TESTS_NUMERALS_STEPMODEL_H

#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/notation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace stepmodel {

// A nonnegative integer in base 2^32, least significant limb first.
struct bignum {
    std::vector<std::uint32_t> limbs;

    static bignum of(std::uint64_t v) {
        bignum b;
        for (; v != 0; v >>= 32) b.limbs.push_back(static_cast<std::uint32_t>(v));
        return b;
    }
    bignum &mul(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (auto &l : limbs) {
            carry += static_cast<std::uint64_t>(l) * m;
            l = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
        trim();
        return *this;
    }
    bignum &pow2(int n) {
        if (limbs.empty()) return *this;
        limbs.insert(limbs.begin(), static_cast<std::size_t>(n / 32), 0);
        return mul(1u << (n % 32));
    }
    bignum &pow3(int n) {
        for (; n >= 20; n -= 20) mul(3486784401u);
        for (; n > 0; --n) mul(3);
        return *this;
    }
    bignum &add(const bignum &o) {
        std::uint64_t carry = 0;
        if (limbs.size() < o.limbs.size()) limbs.resize(o.limbs.size());
        for (std::size_t k = 0; k < limbs.size(); ++k) {
            carry += limbs[k];
            if (k < o.limbs.size()) carry += o.limbs[k];
            limbs[k] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    void trim() {
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    }
};

inline int compare(const bignum &x, const bignum &y) {
    if (x.limbs.size() != y.limbs.size()) return x.limbs.size() < y.limbs.size() ? -1 : 1;
    for (std::size_t k = x.limbs.size(); k > 0; --k)
        if (x.limbs[k - 1] != y.limbs[k - 1]) return x.limbs[k - 1] < y.limbs[k - 1] ? -1 : 1;
    return 0;
}

// m·2^e2·3^e3 times the common denominator 2^d2·3^d3, an integer.
inline bignum scaled(std::uint64_t m, int e2, int e3, int d2, int d3) {
    bignum b = bignum::of(m);
    b.pow2(e2 + d2);
    b.pow3(e3 + d3);
    return b;
}

inline std::string fixed308(double v) {
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.*f", 308, v);
    return buf;
}

inline int digitof(char c) {
    return c == 'X' ? 10 : c == 'E' ? 11 : c - '0';
}

// The line as the digits are cut, before the rule: the plain form (in
// exponential notation rewritten), its fraction cut to places digits, no
// point with a negative precision, the exponent after.
inline std::string cutline(double a, double v, int places, int expnot) {
    // A value with a fraction has at most 16 whole characters, and the plain
    // form is written digit after digit: its first 18 + places characters
    // hold every digit shown, but below one in exponential notation.
    std::string s;
    const std::size_t keep = expnot == 1 && a < 1
                                 ? numerals::plainlen
                                 : 18 + static_cast<std::size_t>(std::max(places, 0));
    numerals::dectodoz(s, v < 0 ? -a : a, keep);
    if (expnot == 1) numerals::expnotate(s);
    const std::size_t e = s.find('e');
    std::string suffix = e == std::string::npos ? "" : s.substr(e);
    std::string body = s.substr(0, e);
    const std::size_t point = body.find(';');
    if (point != std::string::npos) {
        if (places < 0)
            body.resize(point);
        else if (body.size() - point - 1 > static_cast<std::size_t>(places))
            body.resize(point + 1 + static_cast<std::size_t>(places));
    }
    return body + suffix;
}

struct modelled {
    std::string line;
    bool forgiven;
};

// The model's line for v: the value printed is v itself, or, below 2^-900 and
// for what is not finite, the value of its text at 308 decimals.
inline modelled model(double v, int places, int expnot) {
    double a = std::fabs(v);
    if (!std::isfinite(v) || (a != 0 && a < 0x1p-900))
        a = std::fabs(std::strtod(fixed308(v).c_str(), nullptr));
    if (a > 1.7976931348623157e308) a = 1.7976931348623157e308;
    if (std::isnan(a)) a = 0;
    const std::string cut = cutline(a, v, places, expnot);
    const std::size_t e = cut.find('e');
    const int exponent =
        e == std::string::npos ? 0 : static_cast<int>(numerals::doztodec(cut.substr(e + 1)));
    // c = C·12^-q, u = 12^-q, with C the digits as one integer.
    bignum c;
    int fraction = 0;
    bool point = false;
    for (std::size_t k = cut[0] == '-' ? 1 : 0; k < cut.size() && cut[k] != 'e'; ++k) {
        if (cut[k] == ';') {
            point = true;
            continue;
        }
        fraction += point ? 1 : 0;
        c.mul(12).add(bignum::of(static_cast<std::uint64_t>(digitof(cut[k]))));
    }
    const int q = fraction - exponent;
    int e2 = 0;
    const double m = std::frexp(a, &e2);
    const auto mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
    e2 -= 53;
    // One denominator that makes a, c, u, a·2^-48 and a·2^-50 integers.
    const int d2 = std::max(0, -e2) + 50 + std::max(0, 2 * q);
    const int d3 = std::max(0, q);
    const bignum A = scaled(mant, e2, 0, d2, d3);
    bignum C = c;
    C.pow2(d2 - 2 * q).pow3(d3 - q);
    const bignum U = scaled(1, -2 * q, -q, d2, d3);
    bignum cu = C;
    cu.add(U);
    // c < a; u·2^48 > a; (c + u)·2^50 <= a·2^50 + a.
    bignum U48 = U, cu50 = cu, A50 = A;
    U48.pow2(48);
    cu50.pow2(50);
    A50.pow2(50).add(A);
    const bool yes = a != 0 && compare(C, A) < 0 && compare(U48, A) > 0 && compare(cu50, A50) <= 0;
    if (!yes) return {cut + "\n", false};
    // c + u: one more in the last digit, carried; 10;0... becomes 1;0...
    // one place up.
    std::string body = cut.substr(0, e), suffix = e == std::string::npos ? "" : cut.substr(e);
    const std::size_t first = body[0] == '-' ? 1 : 0;
    std::size_t k = body.size();
    bool carry = true;
    while (carry && k > first) {
        --k;
        if (body[k] == ';') continue;
        const int d = digitof(body[k]) + 1;
        body[k] = "0123456789XE"[d % 12];
        carry = d == 12;
    }
    if (carry) {
        if (suffix.empty()) {
            body.insert(first, 1, '1');
        } else {
            body[first] = '1';
            std::string ex;
            numerals::dectodoz(ex, exponent + 1);
            suffix = "e" + ex;
        }
    }
    return {body + suffix + "\n", true};
}

} // namespace stepmodel

#endif
