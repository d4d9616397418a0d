#ifndef ABACIST_GETOP_H
#define ABACIST_GETOP_H

#include "abacist/calculator.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace abacist {

// The class of a word, as the readers give it.
enum wordclass : int { number = 0, other = 1, nomore = -1 };

// The codes getop and step give besides the operator codes 0 to 40 (the
// index of the operator in ops): no operator, a variable word (dealt with),
// a comment word (ignored), and in what a step reports, a number word.
enum wordcode : int { notop = -1, variable = -2, comment = -3, numeral = -4 };

// Where the expression reader stands in the expression it splits: state of
// one expression, not of the run.
struct cursor {
    std::string_view text; // ends with a white-space character
    std::size_t at = 0;    // where the next word is sought
};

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

// A number word: numeral characters only, each '-' followed by one.
wordclass classify(std::string_view w);

// The class of the next word of the expression, stored in word; nomore once
// none is left (and at every later call).
wordclass commandops(cursor &e, std::string &word);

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
