#ifndef ABACIST_VARS_H
#define ABACIST_VARS_H

#include "abacist/calculator.h"

#include <string_view>

namespace abacist {

// s is a whole variable word, "$" included: pushes the value of the variable
// of that name, or defines it from the top of the stack.  Always 0.
int dealvar(calculator &c, std::string_view s);

// Defines the variable s from the popped top value: 0, or 1 (with a report,
// nothing popped) when all 50 are taken.
int newvar(calculator &c, std::string_view s);

} // namespace abacist

#endif
