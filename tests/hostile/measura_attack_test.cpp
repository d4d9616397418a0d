// measura driven as scripts and services drive it: very long words on
// standard input, a reader that goes away, a coprocess that waits for each
// answer before it sends the next quantity.
#include "cli.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cli::run;

// A word on standard input is read whole, however long, and converts as the
// same text given as the argument does.
TEST(MeasuraAttack, LongWordsOnStandardInput) {
    struct {
        const char *label;
        std::vector<std::string> opts;
        std::string word;
    } cases[] = {
        {"997 digits and a unit", {"-o", "ft"}, std::string(996, '0') + "5_m"},
        {"998 digits and a unit", {"-o", "ft"}, std::string(997, '0') + "5_m"},
        {"unit past the old cut", {"-o", "ft"}, std::string(995, '0') + "1" + "_" + "yd"},
        {"1000-digit bare number", {"-i", "m", "-o", "ft"}, std::string(999, '0') + "7"},
        {"long fraction", {"-i", "m"}, "1;" + std::string(2000, '6')},
        {"100,000 digits", {"-o", "ft"}, std::string(100000, '1') + "_m"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = c.opts;
        args.push_back(c.word);
        const auto want = run(MEASURA_BIN, args);
        ASSERT_EQ(want.status, 0) << c.label << ": " << want.err;
        const auto got = run(MEASURA_BIN, c.opts, c.word + "\n");
        EXPECT_EQ(got.out, want.out) << c.label;
        EXPECT_EQ(got.err, want.err) << c.label;
        EXPECT_EQ(got.status, 0) << c.label;
    }
}

// A word that the end of one input block cuts in two is still one word.
TEST(MeasuraAttack, WordsAcrossInputBlocks) {
    const std::string one = run(MEASURA_BIN, {"-o", "ft", "1_m"}).out;
    const std::string longword = std::string(5000, '0') + "1_yd";
    const std::string last = run(MEASURA_BIN, {"-o", "ft", longword}).out;
    for (std::size_t lead : {131068u, 131070u, 131071u, 131072u, 262143u}) {
        std::string input(lead % 4, ' '), want;
        for (std::size_t n = lead / 4; n > 0; --n) {
            input += "1_m\n";
            want += one;
        }
        input += longword + "\n";
        want += last;
        const auto got = run(MEASURA_BIN, {"-o", "ft"}, input);
        EXPECT_EQ(got.out, want) << lead;
        EXPECT_EQ(got.status, 0) << lead << ": " << got.err;
    }
}

// With SIGPIPE ignored, as services start their children, a reader that
// leaves ends the run at the first failed write, however endless the input.
TEST(MeasuraAttack, StopsAtTheFirstFailedWrite) {
    const std::string bin = MEASURA_BIN;
    struct {
        const char *label;
        std::string feed, opts;
    } cases[] = {
        {"units in the words", "yes 1_m", "-o ft"},
        {"bare numbers", "yes 1", "-i m -o ft"},
        {"long lines of words", "yes '1_m 2_m 3_m 4_m 5_m 6_m 7_m 8_m'", "-o ft"},
    };
    for (const auto &c : cases) {
        const auto got = cli::intoclosedpipe(c.feed, bin + " " + c.opts);
        EXPECT_EQ(got.out, "3") << c.label;
        EXPECT_EQ(got.err, "measura:  error:  cannot write standard output: Broken pipe\n")
            << c.label;
        EXPECT_EQ(got.status, 1) << c.label;
    }
}

// Each answer is out before measura waits for the next quantity.
TEST(MeasuraAttack, AnswersACoprocess) {
    struct {
        const char *label;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> exchange;
    } cases[] = {
        {"units in the words",
         {"-o", "ft"},
         {{"1_m\n", "3;3453\n"}, {"1_yd\n", "3;0000\n"}, {"1_m 1_in\n", "3;3453\n0;1000\n"}}},
        {"bare numbers", {"-i", "gali", "-o", "pti"}, {{"1\n", "8\n"}, {"2\n", "14\n"}}},
        {"a word ended by a blank", {"-i", "gali", "-o", "pti"}, {{"1 ", "8\n"}, {"2\t", "14\n"}}},
    };
    for (const auto &c : cases) {
        cli::coprocess co(MEASURA_BIN, c.args);
        for (const auto &[question, answer] : c.exchange) {
            ASSERT_TRUE(co.send(question)) << c.label;
            const std::size_t n =
                static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '\n'));
            EXPECT_EQ(co.lines(n), answer) << c.label << ": " << question;
        }
        EXPECT_EQ(co.finish(), 0) << c.label;
    }
}

} // namespace
