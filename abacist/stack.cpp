#include "abacist/stack.h"

#include "numerals/error.h"

#include <cstdio>
#include <new>
#include <stdexcept>

namespace abacist {

namespace {

// Makes room for want values.  The capacity underneath at least doubles, so
// pushing n values costs time linear in n although the stack grows by blocks.
bool take(calculator &c, std::size_t want) {
    if (want > c.limit) return false;
    if (c.stack.capacity() < want) {
        std::size_t ample = 2 * c.stack.capacity();
        if (ample < want || ample > c.limit) ample = want;
        try {
            c.stack.reserve(ample);
        } catch (const std::bad_alloc &) {
        } catch (const std::length_error &) {
        }
    }
    if (c.stack.capacity() < want) {
        try {
            c.stack.reserve(want);
        } catch (const std::bad_alloc &) {
            return false;
        } catch (const std::length_error &) {
            return false;
        }
    }
    c.stack.resize(want);
    return true;
}

} // namespace

void push(calculator &c, double f) {
    if (c.stack.empty()) {
        if (!take(c, stackblock)) throw numerals::fatal("abacist:  insufficient memory\n", 1);
        c.multiple = 1;
    }
    if (c.sp == stackblock * c.multiple) {
        if (!take(c, stackblock * (c.multiple + 1))) {
            std::fputs("abacist:  insufficient memory\nabacist:  stack is full\n", stderr);
            return;
        }
        ++c.multiple;
    }
    c.stack[c.sp++] = f;
}

double pop(calculator &c) {
    if (c.sp == 0) {
        std::fputs("abacist:  no values left on stack\n", stderr);
        return std::numeric_limits<double>::quiet_NaN();
    }
    return c.stack[--c.sp];
}

void clean(calculator &c) {
    std::vector<double>().swap(c.stack);
    c.sp = 0;
    c.multiple = 1;
}

} // namespace abacist
