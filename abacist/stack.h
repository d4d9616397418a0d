#ifndef ABACIST_STACK_H
#define ABACIST_STACK_H

#include "abacist/calculator.h"

namespace abacist {

// What a pop from an empty stack reports, and the stack words with too few values.
inline constexpr const char *noneleft = "abacist:  no values left on stack\n";

// push where the storage must be taken or grown first.
void pushgrowing(calculator &c, double f);
// pop on an empty stack.
double popempty();

// Puts f on top.  When the first storage cannot be had it throws fatal
// (status 1); when full storage cannot grow it reports so and drops f,
// keeping the values it has.  Inline: every number and operator pushes.
inline void push(calculator &c, double f) {
    if (c.sp < stackblock * c.multiple) {
        c.stack[c.sp++] = f;
        return;
    }
    pushgrowing(c, f);
}

// The top value, removed; on an empty stack a report and a quiet NaN.
inline double pop(calculator &c) {
    if (c.sp == 0) return popempty();
    return c.stack[--c.sp];
}

// Empties the stack and gives back its storage but the first block.
void emptystack(calculator &c);

// Gives the storage back; a later push starts an empty stack afresh.
void clean(calculator &c);

} // namespace abacist

#endif
