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

TEST(Stack, PopsInReverse) {
    calculator c;
    CaptureStderr();
    for (int k = 0; k < 1001; ++k) push(c, k);
    for (int k = 1000; k >= 0; --k) ASSERT_EQ(pop(c), k);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(c.sp, 0u);
}

// However the storage grows underneath, a stack that is full holds a whole
// number of blocks of 100 values: the push that needs a block more than
// memory allows is the one refused.
TEST(Stack, FillsByBlocksOfAHundred) {
    const struct {
        std::size_t limit, fit;
    } rows[] = {{100, 100}, {150, 100},   {199, 100},   {200, 200},
                {250, 200}, {1000, 1000}, {1099, 1000}, {12345, 12300}};
    for (const auto &r : rows) {
        calculator c;
        c.limit = r.limit;
        CaptureStderr();
        for (std::size_t k = 0; k < r.fit; ++k) push(c, static_cast<double>(k));
        const std::string before = GetCapturedStderr();
        EXPECT_EQ(before, "") << r.limit;
        EXPECT_EQ(c.sp, r.fit) << r.limit;
        CaptureStderr();
        push(c, -1);
        EXPECT_EQ(GetCapturedStderr(), full) << r.limit;
        EXPECT_EQ(c.sp, r.fit) << r.limit;
        EXPECT_EQ(pop(c), static_cast<double>(r.fit - 1)) << r.limit;
    }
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
    EXPECT_EQ(c.stack.capacity(), 0u);
    EXPECT_EQ(c.sp, 0u);
    push(c, 5);
    EXPECT_EQ(c.sp, 1u);
    EXPECT_EQ(pop(c), 5);
}

// Emptying a large stack gives its memory back but the first block, and it
// then fills by blocks again.
TEST(Stack, EmptyingKeepsOnlyTheFirstBlock) {
    calculator c;
    for (int k = 0; k < 1000000; ++k) push(c, k);
    emptystack(c);
    EXPECT_EQ(c.sp, 0u);
    EXPECT_LE(c.stack.capacity(), stackblock);
    c.limit = 250;
    CaptureStderr();
    for (int k = 0; k < 201; ++k) push(c, k);
    EXPECT_EQ(GetCapturedStderr(), full);
    EXPECT_EQ(c.sp, 200u);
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
    EXPECT_EQ(c.sp, 1000000u);
    EXPECT_EQ(c.stack[999999], 999999);
}

} // namespace
