#ifndef ABACIST_CALCULATOR_H
#define ABACIST_CALCULATOR_H

#include <array>
#include <cstddef>
#include <limits>
#include <string>

namespace numerals {
class writer;
}

namespace abacist {

constexpr std::size_t stackblock = 100; // the stack's storage grows by this many values
constexpr int maxvars = 50;
constexpr std::size_t varnamelen = 29; // characters of a name kept, its "$" included

struct var {
    std::string name;
    double val = 0;
};

// Heap storage for the stack's values.  It is enlarged with realloc, which
// moves a large block by remapping its pages rather than copying them, and
// without holding the old and the new block at once: so the stack can fill
// nearly all the memory there is, in time linear in its size.
class storage {
  public:
    storage() = default;
    ~storage();
    storage(const storage &) = delete;
    storage &operator=(const storage &) = delete;

    double &operator[](std::size_t k) noexcept { return data_[k]; }
    double operator[](std::size_t k) const noexcept { return data_[k]; }
    const double *data() const noexcept { return data_; }
    std::size_t capacity() const noexcept { return capacity_; }
    // Makes room for exactly n values, keeping those held; false when the
    // memory cannot be had, and then nothing changes.
    bool resize(std::size_t n) noexcept;
    void release() noexcept;

  private:
    double *data_ = nullptr;
    std::size_t capacity_ = 0;
};

// Everything a run of the calculator keeps: main owns one, a test builds a fresh one.
struct calculator {
    storage stack;            // room for at least 100 × multiple values once the first is pushed
    std::size_t sp = 0;       // values on the stack; the top one is stack[sp - 1]
    std::size_t multiple = 0; // blocks of 100 the stack holds; 0 before the first push
    // The most values the storage may hold; beyond it growing fails as if
    // memory had run out, so that path can be exercised.
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    bool full = false; // the last growth failed, and no memory was given back since

    std::array<var, maxvars> vars{};
    int varindex = 0; // variables defined, filling vars from 0

    char angletype = 2;              // 0 radians, 1 degrees, 2 half-turns
    char expnot = 0;                 // 1: results in exponential notation
    numerals::writer *out = nullptr; // where results and the stack listing go
    bool quit = false;               // set by "quit": the run ends at once, printing nothing more
};

} // namespace abacist

#endif
