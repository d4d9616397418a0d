#ifndef MEASURA_TGM_H
#define MEASURA_TGM_H

#include "measura/tables.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace measura {

// The number of a unit text is how many of that unit make one TGM unit of its
// quantity.  Unit texts are writable: parse may replace a name such as "kn"
// by its expansion, which reads to the same number.  A unit text that cannot
// be read throws numerals::fatal with its message and status 1.

// What a unit text measures, worked out as it is read: the powers of the base
// quantities, and the table's kind when the text is one name.
struct measure {
    dimension dim{};
    std::string_view kind; // empty for a compound or powered text
};

// value in from converted to to; a to beginning with a blank means the TGM unit.
double getanswer(std::string &to, std::string &from, double value);

// The number of to (1 when to begins with a blank) divided by that of from.
// Units that measure different kinds throw fatal, saying which kinds and
// naming the two texts as written: to's as towritten, when to already holds
// the expansion of what was written.
double domain(std::string &to, std::string &from);
double domain(std::string &to, std::string &from, std::string_view towritten);

double parse(std::string &s);
double parse(std::string &s, measure &m);

// The factor of one token, in the numerator ('*') or the denominator ('/');
// the second form adds the token's dimension to m's.
double dealunit(std::string &s, char funct);
double dealunit(std::string &s, char funct, measure &m);

// What m measures in words: its kind, the first kind of its dimension, or
// the dimension written as a unit text is ("length*mass/time2").
std::string kindname(const measure &m);

// The system handlers of the prefix pass: each gives a prefix factor and may
// strip the prefix from the front of the token.  Customary units take no
// prefix, so their rows call none.
double dometric(std::string &s);
double dotgm(std::string &s);

// A unit text is cut to this many characters wherever one is taken in.
constexpr std::size_t unitlen = 19;

} // namespace measura

#endif
