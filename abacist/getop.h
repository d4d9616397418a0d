#ifndef ABACIST_GETOP_H
#define ABACIST_GETOP_H

#include "abacist/calculator.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace abacist {

constexpr int wordlim = 999; // getword stores at most 997 characters of a word

// Word classes given by the readers, and the codes getop gives besides 0-34.
constexpr int number = 0, other = 1, nomore = -1;
constexpr int notop = -1, variable = -2, comment = -3;

// One operator: its name, and what it does to the stack.  places and print
// belong to the caller: "k" sets the one, "=" the other.
struct opdef {
    std::string_view name;
    double (*run)(calculator &c, int &places, bool &print);
};

// Indexed by operator code.
extern const std::array<opdef, 35> ops;

// 0 for a number word (numeral characters only, each '-' followed by one), else 1.
int classify(std::string_view w);

// The class of the next non-empty word of in, stored in s; -1 at the end.
int gettype(std::string &s, std::FILE *in = stdin);

// The class of the next word of the expression s, stored in word; -1 once
// none is left.  The position is kept in c.i.
int commandops(calculator &c, std::string_view s, std::string &word);

// The operator code of s, or notop; a variable word is dealt with here
// (variable), a comment word is ignored (comment).
int getop(calculator &c, std::string_view s);

// Executes operator op: "=" gives the value it popped, every other code NaN.
double operate(calculator &c, int op, int &places, bool &print);

} // namespace abacist

#endif
