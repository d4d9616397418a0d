#include "abacist/stack.h"

#include "numerals/error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace abacist;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const std::string empty = "abacist:  no values left on stack\n";
const std::string full = "abacist:  insufficient memory\nabacist:  stack is full\n";

TEST(Stack, GrowsByBlocksOfAHundredAndPopsInReverse) {
    calculator c;
    EXPECT_TRUE(c.stack.empty());
    CaptureStderr();
    for (int k = 0; k < 100; ++k) push(c, k);
    EXPECT_EQ(c.multiple, 1u);
    EXPECT_EQ(c.stack.size(), 100u);
    push(c, 100);
    EXPECT_EQ(c.multiple, 2u);
    EXPECT_EQ(c.stack.size(), 200u);
    EXPECT_EQ(c.sp, 101u);
    for (int k = 100; k >= 0; --k) ASSERT_EQ(pop(c), k);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(c.sp, 0u);
    EXPECT_EQ(c.multiple, 2u) << "the storage never shrinks";
}

TEST(Stack, PopOnEmptyReportsAndGivesNaN) {
    calculator c;
    CaptureStderr();
    EXPECT_TRUE(std::isnan(pop(c)));
    EXPECT_TRUE(std::isnan(pop(c)));
    EXPECT_EQ(GetCapturedStderr(), empty + empty);
    EXPECT_EQ(c.sp, 0u);
    CaptureStderr();
    push(c, 3);
    EXPECT_EQ(pop(c), 3);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(Stack, FullStorageKeepsItsValuesAndCapacity) {
    calculator c;
    c.limit = 150;
    for (int k = 0; k < 100; ++k) push(c, k);
    CaptureStderr();
    push(c, 100);
    push(c, 101);
    EXPECT_EQ(GetCapturedStderr(), full + full);
    EXPECT_EQ(c.sp, 100u);
    EXPECT_EQ(c.multiple, 1u);
    EXPECT_EQ(c.stack.size(), 100u);
    EXPECT_EQ(pop(c), 99) << "the value that did not fit is dropped";
    push(c, 7);
    EXPECT_EQ(pop(c), 7) << "a push that fits works again";
    for (int k = 98; k >= 0; --k) ASSERT_EQ(pop(c), k);
}

TEST(Stack, NoFirstStorageEndsTheRun) {
    calculator c;
    c.limit = 99;
    try {
        push(c, 1);
        FAIL() << "push gave no failure";
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.message(), "abacist:  insufficient memory\n");
        EXPECT_EQ(f.status(), 1);
    }
}

TEST(Stack, CleanReleasesAndALaterPushStartsAfresh) {
    calculator c;
    for (int k = 0; k < 250; ++k) push(c, k);
    clean(c);
    EXPECT_TRUE(c.stack.empty());
    EXPECT_EQ(c.stack.capacity(), 0u);
    push(c, 5);
    EXPECT_EQ(c.sp, 1u);
    EXPECT_EQ(c.stack.size(), 100u);
    EXPECT_EQ(pop(c), 5);
}

// Growing the storage one block at a time by copying would cost time
// quadratic in the count; the storage must be moved only a few dozen times.
TEST(Stack, AMillionPushesMoveTheStorageRarely) {
    calculator c;
    int moves = 0;
    const double *where = nullptr;
    for (int k = 0; k < 1000000; ++k) {
        push(c, k);
        if (c.stack.data() != where) ++moves, where = c.stack.data();
    }
    EXPECT_LE(moves, 40);
    EXPECT_EQ(c.multiple, 10000u);
    EXPECT_EQ(c.stack[999999], 999999);
}

} // namespace
