/*
 * Checks the named variables of the calculator, where one call both defines and reads: dealvar
 * pops the top of the stack into a name it does not know and pushes the value of a name it does.
 * The tests therefore follow the stack and varindex, the number of variables defined, side by
 * side. They also cover the limits, which are the count of variables, the significant length of a
 * name and a definition from an empty stack.
 */
#include "abacist/vars.h"

#include "abacist/stack.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace abacist;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The live values from the bottom up; the copy stops at sp, which is what counts as the stack's
// contents.
std::vector<double> contents(const calculator &c) {
    return {c.stack.data(), c.stack.data() + c.sp};
}

TEST(Vars, FirstUseDefinesFromTheTopLaterUsesPush) {
    calculator c;
    push(c, 1);
    push(c, 5);
    EXPECT_EQ(dealvar(c, "$x"), 0);
    EXPECT_EQ(contents(c), std::vector<double>{1}) << "the definition pops its value";
    EXPECT_EQ(c.varindex, 1);
    dealvar(c, "$x");
    dealvar(c, "$x");
    EXPECT_EQ(contents(c), (std::vector<double>{1, 5, 5}));
    EXPECT_EQ(c.varindex, 1);
}

TEST(Vars, NamesAreWholeWordsAndCaseCounts) {
    calculator c;
    for (double v : {1.0, 2.0, 3.0}) push(c, v);
    // The definitions take 3, 2 and 1 in turn and empty the stack. The loop below then pushes 1, 2
    // and 3, and the unknown $a takes the 3 off again.
    dealvar(c, "$");
    dealvar(c, "$AB");
    dealvar(c, "$ab");
    EXPECT_EQ(c.varindex, 3);
    for (const char *name : {"$ab", "$AB", "$", "$a"}) dealvar(c, name);
    EXPECT_EQ(contents(c), (std::vector<double>{1, 2})) << "$a is a new name, defined from the 3";
    EXPECT_EQ(c.varindex, 4);
}

TEST(Vars, DefinedOnAnEmptyStackAsNaN) {
    calculator c;
    CaptureStderr();
    dealvar(c, "$a");
    EXPECT_EQ(GetCapturedStderr(), "abacist:  no values left on stack\n");
    EXPECT_EQ(c.varindex, 1);
    CaptureStderr();
    // The message belongs to the definition; reading the variable later pushes the stored NaN
    // without a word.
    dealvar(c, "$a");
    EXPECT_EQ(GetCapturedStderr(), "");
    ASSERT_EQ(c.sp, 1u);
    EXPECT_TRUE(std::isnan(c.stack[0]));
}

TEST(Vars, FiftyAtMostAndTheyKeepTheirValues) {
    calculator c;
    for (int k = 0; k < maxvars; ++k) {
        push(c, k * 10);
        EXPECT_EQ(newvar(c, "$v" + std::to_string(k)), 0);
    }
    push(c, 99);
    CaptureStderr();
    // The refusal comes before the pop, so the 99 stays on the stack. newvar reports it by
    // returning 1, and dealvar gives the same message for a name it cannot add.
    EXPECT_EQ(newvar(c, "$extra"), 1);
    dealvar(c, "$another");
    EXPECT_EQ(GetCapturedStderr(), "abacist:  too many variables; cannot save variable $extra\n"
                                   "abacist:  too many variables; cannot save variable $another\n");
    EXPECT_EQ(contents(c), std::vector<double>{99}) << "nothing is popped";
    for (int k = 0; k < maxvars; ++k) {
        dealvar(c, "$v" + std::to_string(k));
        ASSERT_EQ(pop(c), k * 10) << k;
    }
    EXPECT_EQ(c.varindex, maxvars);
}

TEST(Vars, LongNamesAreFoundByTheirFirst29Characters) {
    calculator c;
    // The name has 41 characters, of which 29 are kept, the $ included. The first use defines it
    // from the 7 and the next two each push a 7.
    const std::string name = "$" + std::string(40, 'n');
    push(c, 7);
    dealvar(c, name);
    EXPECT_EQ(c.vars[0].name, name.substr(0, 29));
    dealvar(c, name);
    dealvar(c, name);
    EXPECT_EQ(contents(c), (std::vector<double>{7, 7}));
    EXPECT_EQ(c.varindex, 1) << "each use would otherwise define a further variable";
    // The 29 characters equal the stored name, so this pushes another 7; the 28 characters match
    // nothing and define a second variable from it.
    dealvar(c, name.substr(0, 29));
    dealvar(c, name.substr(0, 28));
    EXPECT_EQ(c.varindex, 2) << "a shorter name is another variable";
}

} // namespace
