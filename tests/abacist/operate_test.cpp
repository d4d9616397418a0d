/*
 * Runs operators through getop and operate and compares what comes back with exact values. Most
 * tests go through apply, which loads a new calculator, runs one operator and records the stack,
 * the messages on standard error, the returned value, the precision and the print flag; result
 * adds the checks for an operator that quietly leaves one value. Tests where state must carry from
 * one operator to the next, such as the angle mode or the memory limit, hold a calculator of their
 * own. A returned NaN together with a false print flag means that the operator had nothing to hand
 * to the printer.
 */
#include "abacist/getop.h"

#include "abacist/stack.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace abacist;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN is unequal to itself, so EXPECT_EQ cannot test for it; the tests that expect it use
// std::isnan and keep it out of the tables of wanted values.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// One pop from an empty stack writes this line once, so two missing operands are expected as empty
// + empty.
const std::string empty = "abacist:  no values left on stack\n";

// What one operator did, copied out of the calculator so that it outlives it. The places and print
// members are passed to operate by reference, so they show what the operator changed and not what
// it returned.
struct outcome {
    std::vector<double> after; // bottom first
    std::string err;
    double value;
    int places;
    bool print;
};

// Runs the operator named name on a fresh calculator holding before (bottom
// first) in the angle mode angletype.
outcome apply(const char *name, const std::vector<double> &before, char angletype = 2) {
    calculator c;
    c.angletype = angletype;
    // The last value pushed is the top of the stack, so {7, 3} with "-" computes 7 - 3 = 4 and {3,
    // 7} gives -4.
    for (double v : before) push(c, v);
    const int code = getop(c, name);
    // EXPECT_GE and not ASSERT_GE, since the ASSERT macros return without a value and so cannot
    // stand in a function that returns one.
    EXPECT_GE(code, 0) << name;
    // Value-initialising clears print, so a true flag afterwards can only have been set by
    // operate.
    outcome o{};
    o.places = 4;
    // The capture begins after the pushes and getop, so err holds the messages of operate alone.
    CaptureStderr();
    o.value = operate(c, code, o.places, o.print);
    o.err = GetCapturedStderr();
    // The live values are the first sp of the storage, and the range ends there whatever the size
    // of the stack object behind it.
    o.after.assign(c.stack.data(), c.stack.data() + c.sp);
    return o;
}

// The single value an operator leaves, with no message and no print.
double result(const char *name, const std::vector<double> &before, char angletype = 2) {
    const outcome o = apply(name, before, angletype);
    EXPECT_EQ(o.err, "") << name;
    EXPECT_FALSE(o.print) << name;
    EXPECT_TRUE(std::isnan(o.value)) << name;
    // A failed EXPECT lets the function go on, so the size has to be tested before after[0] is
    // read; on an empty vector that read would be undefined.
    if (o.after.size() != 1) {
        ADD_FAILURE() << name << " left " << o.after.size() << " values";
        return nan;
    }
    return o.after[0];
}

// One line of a table: the operands bottom first and the single value wanted. The comparison is
// exact to the last bit, which is why many wanted values are written as hexadecimal floating
// constants.
struct row {
    const char *name;
    std::vector<double> before;
    double want;
};

// Expected values from the definitions, or computed with python3 (IEEE doubles, the same libm).
TEST(Operate, Arithmetic) {
    // The remainder takes the sign of the dividend: -7 % 2 is -1 and 7 % -2 is 1. The exponent of
    // ldexp is cut toward zero, so 2.9 counts as 2 and gives 3 × 4 = 12, while -2.9 counts as -2
    // and gives 3 / 4 = 0.75. Exponents beyond the range of int must still end in infinity or 0,
    // and a zero operand stays 0 even with 1e300.
    const row rows[] = {
        {"+", {3, 4}, 7},
        {"-", {7, 3}, 4},
        {"-", {3, 7}, -4},
        {"*", {6, 7}, 42},
        {"/", {7, 2}, 3.5},
        {"/", {1, 3}, 0x1.5555555555555p-2},
        {"%", {7, 2}, 1},
        {"%", {-7, 2}, -1},
        {"%", {7, -2}, 1},
        {"%", {5.5, 2}, 1.5},
        {"v", {4}, 2},
        {"v", {0}, 0},
        {"v", {2}, 0x1.6a09e667f3bcdp+0},
        {"^", {2, 12}, 4096},
        {"^", {2, 0.5}, 0x1.6a09e667f3bcdp+0},
        {"recip", {4}, 0.25},
        {"recip", {-8}, -0.125},
        {"abs", {-2.5}, 2.5},
        {"ldexp", {3, 4}, 48},
        {"ldexp", {3, -1}, 1.5},
        {"ldexp", {3, 2.9}, 12},
        {"ldexp", {3, -2.9}, 0.75},
        {"ldexp", {1, 1e300}, inf},
        {"ldexp", {-1, 3e9}, -inf},
        {"ldexp", {1, -1e300}, 0},
        {"ldexp", {0, 1e300}, 0},
    };
    // The comparison takes 0 and -0 as equal, so the rows that want 0 do not pin its sign.
    for (const auto &r : rows) EXPECT_EQ(result(r.name, r.before), r.want) << r.name;
}

TEST(Operate, Logarithms) {
    // The rows tell the bases apart: log is to base 12 (144 gives 2), logx to base 10, dlg to base
    // 2 (8 gives 3) and ln natural. For logb the base is on top of the stack, so {8, 2} is the
    // logarithm of 8 to base 2. The logarithm of 0 is minus infinity with no message, because
    // result also insists on an empty err.
    const row rows[] = {
        {"ln", {1}, 0},
        {"logx", {1}, 0},
        {"log", {1}, 0},
        {"dlg", {1}, 0},
        {"ln", {0}, -inf},
        {"ln", {10}, 0x1.26bb1bbb55516p+1},
        {"logx", {2}, 0x1.34413509f79ffp-2},
        {"log", {144}, 2},
        {"log", {3}, 0x1.c4b98f97d3f38p-2},
        {"log", {11}, 0x1.ee12638d4da29p-1},
        {"dlg", {8}, 3},
        {"dlg", {5}, 0x1.2934f0979a372p+1},
        {"dlg", {11}, 0x1.bacea7c065d41p+1},
        {"logb", {8, 2}, 3},
        {"logb", {100, 10}, 2},
        {"exp", {1}, 0x1.5bf0a8b145769p+1},
        {"exp", {0}, 1},
    };
    for (const auto &r : rows) EXPECT_EQ(result(r.name, r.before), r.want) << r.name;
    // A negative operand gives NaN quietly, unlike the square root, which refuses it with a
    // message.
    EXPECT_TRUE(std::isnan(result("ln", {-1})));
}

TEST(Operate, AngleModes) {
    // The mode applies to the hyperbolic functions as well: sinh of 1 in mode 2 is sinh(pi), about
    // 11.55. For the inverse functions it is the result that is converted, so asin of 1 gives 90,
    // pi / 2 or 0.5 in modes 1, 0 and 2.
    const struct {
        char mode;
        const char *name;
        double x;
        double want;
    } rows[] = {
        // Degrees: x / 180 * pi, in that order (x * pi / 180 differs in the last bit).
        {1, "sin", 90, 1},
        {1, "sin", 13, 0x1.ccb3236cdc674p-3},
        {1, "cos", 17, 0x1.e9a0c6e7bdb20p-1},
        {1, "tan", 23, 0x1.b2a986b66229ep-2},
        {1, "sinh", 13, 0x1.d4ac76abe5161p-3},
        {1, "asin", 1, 90},
        {1, "asin", 0.2, 0x1.712ec4b5a77f8p+3},
        {1, "acos", 0.3, 0x1.222b6a163443dp+6},
        {1, "atan", 2, 0x1.fb7ac672cf11ep+5},
        // Radians: the library's own.
        {0, "sin", 1, 0x1.aed548f090ceep-1},
        {0, "sin", 3.141592653589793 / 2, 1},
        {0, "atan", 2, 0x1.1b6e192ebbe44p+0},
        {0, "asin", 1, 3.141592653589793 / 2},
        // Half-turns: x * pi; results divided by pi.
        {2, "sin", 0.5, 1},
        {2, "cos", 1, -1},
        {2, "sin", 0.3, 0x1.9e3779b97f4a8p-1},
        {2, "cosh", 0, 1},
        {2, "sinh", 1, 0x1.718f45d72e672p+3},
        {2, "cosh", 0.25, 0x1.531994ce525b9p+0},
        {2, "tanh", 0.5, 0x1.d594fdae482bap-1},
        {2, "asin", 1, 0.5},
        {2, "acos", 0, 0.5},
        {2, "asin", -1, -0.5},
        {2, "asin", 0.9, 0x1.6cfcf528d128cp-2},
        {2, "acos", 0.3, 0x1.9caf85cfef4f6p-2},
        {2, "atan", 2, 0x1.68dfd7131067cp-2},
    };
    // The unary plus turns the char into an int, so a failure shows the mode as a digit and not as
    // a control character.
    for (const auto &r : rows)
        EXPECT_EQ(result(r.name, {r.x}, r.mode), r.want)
            << r.name << " " << r.x << " mode " << +r.mode;
}

TEST(Operate, AngleModeOperators) {
    // One calculator serves the whole sequence, in which rad and d are each reached from two
    // different modes. Setting a mode must return NaN and leave the stack empty, which the last
    // line checks for the whole run.
    calculator c;
    int places = 4;
    bool print = false;
    EXPECT_EQ(c.angletype, 2) << "half-turns first";
    const struct {
        const char *name;
        char mode;
    } rows[] = {{"d", 1}, {"rad", 0}, {"z", 2}, {"rad", 0}, {"d", 1}};
    for (const auto &r : rows) {
        EXPECT_TRUE(std::isnan(operate(c, getop(c, r.name), places, print)));
        EXPECT_EQ(c.angletype, r.mode) << r.name;
    }
    EXPECT_EQ(c.sp, 0u);
}

TEST(Operate, Constants) {
    EXPECT_EQ(result("pi", {}), 3.141592653589793);
    EXPECT_EQ(result("eul", {}), 2.718281828459045);
    EXPECT_EQ(result("phi", {}), 1.618033988749895);
    // With a 5 already there the constant goes on top of it, so a constant takes no operand.
    const outcome o = apply("pi", {5});
    EXPECT_EQ(o.after, (std::vector<double>{5, 3.141592653589793}));
}

TEST(Operate, Factorial) {
    // The operand is rounded down first: 3.5 becomes 3 and gives 6, and 0.5 becomes 0 and gives 1.
    // A negative operand is handed back rounded down, so -2.5 gives -3 and minus infinity stays as
    // it is. 170 is the last operand whose product fits a double; 171 gives infinity.
    const row rows[] = {
        {"!", {0}, 1},
        {"!", {0.5}, 1},
        {"!", {1}, 1},
        {"!", {1.9}, 1},
        {"!", {2}, 2},
        {"!", {3.5}, 6},
        {"!", {5}, 120},
        {"!", {-2.5}, -3},
        {"!", {-1e300}, -1e300},
        {"!", {20}, 2432902008176640000},
        // Multiplied from the top down: 25 × 24 × ... rounds otherwise than 2 × 3 × ...
        {"!", {25}, 0x1.9a940c33f6120p+83},
        {"!", {170}, 0x1.4ab786441863dp+1019},
        {"!", {171}, inf},
        // Beyond the counter's range the product is infinite; at once, not after billions of steps.
        {"!", {2147483647.0}, inf},
        {"!", {1e300}, inf},
        {"!", {inf}, inf},
        {"!", {-inf}, -inf},
    };
    for (const auto &r : rows) EXPECT_EQ(result(r.name, r.before), r.want) << r.before[0];
    EXPECT_TRUE(std::isnan(result("!", {nan})));
}

TEST(Operate, CheckedOperatorsLeaveTheStackAsItWas) {
    // A refused operator prints its one message and leaves its operands in place. The row with a
    // lone 0 for "/" expects no message about a missing operand, so the divisor is tested before
    // the lack of a dividend can be reported. -1.0000000000000002 is the next double below -1, and
    // -0.0 counts as 0.
    const struct {
        const char *name;
        std::vector<double> before;
        const char *message;
    } rows[] = {
        {"/", {5, 0}, "abacist:  cannot divide by 0\n"},
        {"/", {5, -0.0}, "abacist:  cannot divide by 0\n"},
        {"%", {5, 0}, "abacist:  cannot divide by 0\n"},
        {"/", {0}, "abacist:  cannot divide by 0\n"},
        {"v", {-4}, "abacist:  cannot compute square root of negative number\n"},
        {"v", {1, -1e-300}, "abacist:  cannot compute square root of negative number\n"},
        {"asin", {2}, "abacist:  value outside proper arcsine range\n"},
        {"asin", {-1.0000000000000002}, "abacist:  value outside proper arcsine range\n"},
        {"acos", {2}, "abacist:  value outside proper arccosine range\n"},
        {"acos", {-3}, "abacist:  value outside proper arccosine range\n"},
        {"recip", {0}, "abacist:  cannot take the reciprocal of 0\n"},
        {"recip", {-0.0}, "abacist:  cannot take the reciprocal of 0\n"},
    };
    for (const auto &r : rows) {
        const outcome o = apply(r.name, r.before);
        EXPECT_EQ(o.err, r.message) << r.name;
        EXPECT_EQ(o.after, r.before) << r.name;
        EXPECT_TRUE(std::isnan(o.value));
    }
}

TEST(Operate, NaNPassesEveryCheck) {
    // Comparisons with NaN are false, except for !=, so NaN is not caught as zero, negative or out
    // of range; it goes through the computation and comes out as the result without a message.
    for (const char *name : {"v", "asin", "acos", "recip"})
        EXPECT_TRUE(std::isnan(result(name, {nan}))) << name;
    for (const char *name : {"/", "%"}) EXPECT_TRUE(std::isnan(result(name, {1, nan}))) << name;
}

TEST(Operate, MissingOperandsAreNaN) {
    // A missing operand is read as NaN after the message and the operator still finishes, so one
    // NaN is left on the stack. For "/" on an empty stack the missing divisor is NaN and not 0, so
    // the check for zero lets it pass and the second pop reports as well.
    outcome o = apply("+", {4});
    EXPECT_EQ(o.err, empty);
    ASSERT_EQ(o.after.size(), 1u);
    EXPECT_TRUE(std::isnan(o.after[0]));

    o = apply("/", {});
    EXPECT_EQ(o.err, empty + empty);
    ASSERT_EQ(o.after.size(), 1u);
    EXPECT_TRUE(std::isnan(o.after[0]));

    o = apply("sin", {});
    EXPECT_EQ(o.err, empty);
    ASSERT_EQ(o.after.size(), 1u);
    EXPECT_TRUE(std::isnan(o.after[0]));
}

TEST(Operate, EqualsPopsAndHandsTheValueBack) {
    outcome o = apply("=", {1, 2});
    EXPECT_EQ(o.value, 2);
    EXPECT_TRUE(o.print);
    EXPECT_EQ(o.after, std::vector<double>{1});
    EXPECT_EQ(o.err, "");

    // On an empty stack "=" still sets the print flag, so a caller has to expect NaN together with
    // a request to print.
    o = apply("=", {});
    EXPECT_TRUE(std::isnan(o.value));
    EXPECT_TRUE(o.print);
    EXPECT_EQ(o.err, empty);

    o = apply("+", {1, 2});
    EXPECT_FALSE(o.print) << "only = sets the print flag";
}

TEST(Operate, PrecisionFromTheStack) {
    const std::string high = "doz:  requested precision too high; truncating to maximum 308\n";
    // The operand is cut toward zero, so 6.9 gives 6 and -0.5 gives 0. Above 308 the precision is
    // held at 308 with a message; infinity is among these rows, and since it has no int value the
    // bound must be applied before the conversion.
    const struct {
        double x;
        int places;
        std::string err;
    } rows[] = {
        {6, 6, ""},       {12, 12, ""},     {288, 288, ""},   {308, 308, ""}, {6.9, 6, ""},
        {309, 308, high}, {432, 308, high}, {inf, 308, high}, {0, 0, ""},     {-0.5, 0, ""},
    };
    for (const auto &r : rows) {
        const outcome o = apply("k", {r.x});
        EXPECT_EQ(o.places, r.places) << r.x;
        EXPECT_EQ(o.err, r.err) << r.x;
        EXPECT_TRUE(o.after.empty());
        EXPECT_FALSE(o.print);
    }
    // Only the sign is checked here: -1 and below, and NaN too, must leave a negative precision
    // for the caller to recognise.
    for (double x : {-1.0, -1e300, -inf, nan}) EXPECT_LT(apply("k", {x}).places, 0) << x;
}

TEST(Operate, QuitAndCodesOutsideTheTable) {
    calculator c;
    push(c, 1);
    int places = 4;
    bool print = false;
    // The codes are the special ones that getop returns for words that are no operators, the first
    // index past the table and one far beyond it. Each has to leave the stack and the quit flag
    // alone and return NaN.
    for (int code : {int{variable}, int{comment}, int{notop}, static_cast<int>(ops.size()), 1000}) {
        EXPECT_TRUE(std::isnan(operate(c, code, places, print))) << code;
        EXPECT_EQ(c.sp, 1u);
        EXPECT_FALSE(c.quit);
    }
    // Quitting just raises the flag; the value on the stack, the precision and the print flag stay
    // as they were.
    operate(c, getop(c, "quit"), places, print);
    EXPECT_TRUE(c.quit);
    EXPECT_EQ(c.sp, 1u);
    EXPECT_FALSE(print);
    EXPECT_EQ(places, 4);
}

} // namespace

namespace {

// dup is a push like any other: at the memory limit it is refused with the
// stack-full messages, and clear gives the room back.
TEST(Operate, StackOperationsAtTheMemoryLimit) {
    calculator c;
    // 200 is two whole blocks of 100 values, so the 200 pushes fit exactly and the next one would
    // need a third block.
    c.limit = 200;
    for (int k = 0; k < 200; ++k) push(c, k);
    int places = 4;
    bool print = false;
    CaptureStderr();
    operate(c, getop(c, "dup"), places, print);
    operate(c, getop(c, "depth"), places, print);
    EXPECT_EQ(GetCapturedStderr(), "abacist:  insufficient memory\nabacist:  stack is full\n"
                                   "abacist:  insufficient memory\nabacist:  stack is full\n");
    EXPECT_EQ(c.sp, 200u);
    EXPECT_EQ(c.stack[199], 199);
    // Swapping has to work on a full stack, where there is no room for another value: the top two,
    // 198 and 199, change places.
    operate(c, getop(c, "swap"), places, print);
    EXPECT_EQ(c.stack[199], 198);
    EXPECT_EQ(c.stack[198], 199);
    operate(c, getop(c, "clear"), places, print);
    EXPECT_EQ(c.sp, 0u);
    EXPECT_LE(c.stack.capacity(), stackblock);
    CaptureStderr();
    // After clear the same 200 values fit without a message, and depth, as the 201st push, causes
    // the single pair of messages expected below.
    for (int k = 0; k < 200; ++k) push(c, k);
    operate(c, getop(c, "depth"), places, print);
    EXPECT_EQ(GetCapturedStderr(), "abacist:  insufficient memory\nabacist:  stack is full\n");
    EXPECT_FALSE(print);
    EXPECT_EQ(places, 4);
}

} // namespace
