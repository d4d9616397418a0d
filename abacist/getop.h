#ifndef ABACIST_GETOP_H
#define ABACIST_GETOP_H

#include "abacist/calculator.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace abacist {

// Word classes given by the readers, and the codes getop gives besides the table's.
constexpr int number = 0, other = 1, nomore = -1;
constexpr int notop = -1, variable = -2, comment = -3;
// The code of a number word in what a word step reports.
constexpr int numeral = -4;

// One operator: its name, and what it does to the stack.  places and print
// belong to the caller: "k" sets the one, "=" the other.  An operator on the
// stack itself yields no value, as a number word does.
struct opdef {
    std::string_view name;
    double (*run)(calculator &c, int &places, bool &print);
    bool yields = true;
};

// The 35 operators of arithmetic and settings, then the six on the stack
// itself; indexed by operator code.
constexpr std::size_t opcount = 41;
extern const std::array<opdef, opcount> ops;

// 0 for a number word (numeral characters only, each '-' followed by one), else 1.
int classify(std::string_view w);

// The class of the next word of the expression s, stored in word; -1 once
// none is left.  The position is kept in c.i.
int commandops(calculator &c, std::string_view s, std::string &word);

// The operator code of s, or notop; a variable word is dealt with here
// (variable), a comment word is ignored (comment).
int getop(calculator &c, std::string_view s);

// Executes operator op: "=" gives the value it popped, every other code NaN.
double operate(calculator &c, int op, int &places, bool &print);

// What one word did: the code getop gave it (numeral for a number word) and
// the value it yields, none for a number, an unknown word or an operator on
// the stack itself.
struct outcome {
    int code;
    std::optional<double> value;
};

// Executes one word, in either mode: a number is read and pushed (a bad
// numeral throws fatal), an unknown word is reported.
outcome step(calculator &c, std::string_view w, int &places, bool &print);

} // namespace abacist

#endif
