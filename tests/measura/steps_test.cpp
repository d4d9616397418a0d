// Results a unit of their last bit below a printed step print as the step.
#include "cli.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasuraSteps, ResultsJustBelowAStepPrintAsTheStep) {
    cli::check(
        MEASURA_BIN,
        {
            {"a day in hours", {"-i", "day", "-o", "hr", "1"}, "", "20;0000\n", "", 0},
            {"a ton of force in pounds", {"-o", "lbf", "1_tonc"}, "", "11X8;0000\n", "", 0},
            {"exponential notation", {"-e", "-i", "day", "-o", "hr", "1"}, "", "2;0000e1\n", "", 0},
            {"on standard input", {"-i", "day", "-o", "hr"}, "1\n2\n", "20;0000\n40;0000\n", "", 0},
        });
}

} // namespace
