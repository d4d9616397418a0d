#include "abacist/stack.h"

#include "numerals/error.h"

#include <cstdio>
#include <cstdlib>

namespace abacist {

storage::~storage() {
    release();
}

bool storage::resize(std::size_t n) noexcept {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(double)) return false;
    void *p = std::realloc(data_, n * sizeof(double));
    if (p == nullptr) return false;
    data_ = static_cast<double *>(p);
    capacity_ = n;
    return true;
}

void storage::release() noexcept {
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}

namespace {

// Makes room for want values.  The room underneath grows geometrically, by
// the whole size while memory allows and by ever smaller fractions of it
// near the end of memory, so pushing n values costs time linear in n while
// the stack, as users see it, grows by blocks of 100.  Once the stack is full
// only the one block is asked for, so that each push is refused at once.
bool take(calculator &c, std::size_t want) {
    if (want > c.limit) return false;
    if (c.stack.capacity() >= want) return true;
    const std::size_t have = c.stack.capacity();
    if (!c.full)
        for (std::size_t extra = have; extra > want - have; extra /= 2) {
            const std::size_t ample = have + extra;
            if (ample <= c.limit && c.stack.resize(ample)) return true;
        }
    c.full = !c.stack.resize(want);
    return !c.full;
}

} // namespace

void pushgrowing(calculator &c, double f) {
    if (c.multiple == 0) {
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

double popempty() {
    std::fputs(noneleft, stderr);
    return std::numeric_limits<double>::quiet_NaN();
}

void emptystack(calculator &c) {
    c.sp = 0;
    c.full = false;
    if (c.multiple > 1) {
        c.stack.resize(stackblock); // a smaller block: given back even if it fails
        c.multiple = 1;
    }
}

void clean(calculator &c) {
    c.stack.release();
    c.full = false;
    c.sp = 0;
    c.multiple = 0;
}

} // namespace abacist
