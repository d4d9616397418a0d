#ifndef ABACIST_DRIVER_H
#define ABACIST_DRIVER_H

#include "abacist/calculator.h"
#include "numerals/stream.h"

#include <string_view>

namespace abacist {

constexpr std::string_view program = "abacist";

// What the command line asks for.  The angle and notation options go
// straight into the calculator.
struct command {
    enum { calculate, version, help } action = calculate;
    int places = 4;
    int expression = -1; // index of the expression argument; -1: read standard input
};

// Scans the options that precede the expression.
command options(int argc, char *argv[], calculator &c);

// Evaluates the expression s and prints the value of its last word.
void expression(calculator &c, std::string_view s, int places);

// The interactive run over in: a result at every "=".  A failed read is
// reported as the fatal error it is.  places is the precision in force, which
// a "k" changes there, so that it stays changed after a fatal error too.
void runcalc(calculator &c, int &places, numerals::reader &in);

// The whole program over the command line, standard input and out.
int run(int argc, char *argv[], numerals::writer &out);

} // namespace abacist

#endif
