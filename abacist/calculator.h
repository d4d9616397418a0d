#ifndef ABACIST_CALCULATOR_H
#define ABACIST_CALCULATOR_H

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace abacist {

constexpr std::size_t stackblock = 100; // the stack's storage grows by this many values
constexpr int maxvars = 50;
constexpr std::size_t varnamelen = 29; // characters of a name kept, its "$" included

struct var {
    std::string name;
    double val = 0;
};

// Everything a run of the calculator keeps: main owns one, a test builds a fresh one.
struct calculator {
    std::vector<double> stack; // the storage: empty until the first push, then 100 × multiple
    std::size_t sp = 0;        // values on the stack; the top one is stack[sp - 1]
    std::size_t multiple = 1;
    // The most values the storage may hold; beyond it growing fails as if
    // memory had run out, so that path can be exercised.
    std::size_t limit = std::numeric_limits<std::size_t>::max();

    std::array<var, maxvars> vars{};
    int varindex = 0; // variables defined, filling vars from 0

    char angletype = 2; // 0 radians, 1 degrees, 2 half-turns
    std::size_t i = 0;  // where commandops seeks the next word of the expression
    bool quit = false;  // set by "quit": the run ends at once, printing nothing more
};

} // namespace abacist

#endif
