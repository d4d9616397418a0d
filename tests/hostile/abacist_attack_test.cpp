// The calculator attacked as scripts and services drive it: unreadable input,
// endless input into a closed pipe, memory limits, and a coprocess that
// waits for each answer before it writes more.
#include "cli.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace {

using cli::run;

const std::string bin = ABACIST_BIN;
const std::string full = "abacist:  insufficient memory\nabacist:  stack is full\n";

cli::result shell(const std::string &script) {
    return run("/bin/sh", {"-c", script});
}

TEST(AbacistAttack, UnreadableInputIsAnError) {
    const struct {
        const char *label;
        std::string redirect;
        std::string reason;
    } rows[] = {
        {"a directory", " < /", "Is a directory"},
        {"closed", " <&-", "Bad file descriptor"},
    };
    for (const auto &r : rows) {
        const auto got = shell("'" + bin + "'" + r.redirect);
        EXPECT_EQ(got.out, "") << r.label;
        EXPECT_EQ(got.err, "abacist:  error:  cannot read standard input: " + r.reason + "\n")
            << r.label;
        EXPECT_EQ(got.status, 1) << r.label;
    }
}

TEST(AbacistAttack, WordsOnStandardInputAreWhole) {
    const std::string five = std::string(999, '0') + "5";
    const std::string name = "$" + std::string(5000, 'v');
    cli::check(bin, {
                        {"long numeral", {}, five + " =\n", "5\n", "", 0},
                        {"long numeral argument", {five + " ="}, "", "5\n", "", 0},
                        {"long numeral with a fraction",
                         {},
                         five + ";6" + std::string(2000, '0') + " =\n",
                         "5;6000\n",
                         "",
                         0},
                        {"long variable name", {}, "7 " + name + " " + name + " =\n", "7\n", "", 0},
                    });
}

// With SIGPIPE ignored, a reader that goes away is seen at the first write
// that fails: the run ends there instead of computing forever.
TEST(AbacistAttack, ClosedOutputEndsEndlessInput) {
    const auto got = cli::intoclosedpipe("yes '1 ='", "'" + bin + "'");
    EXPECT_EQ(got.out, "1");
    EXPECT_EQ(got.err, "abacist:  error:  cannot write standard output: Broken pipe\n");
    EXPECT_EQ(got.status, 1);
}

// Under a memory limit the stack fills nearly all of it in linear time, by
// blocks of 100 values, and then refuses each push at once; clearing it
// gives the memory back for other use, here a numeral of 30 million digits.
TEST(AbacistAttack, StackUpToTheMemoryLimit) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    std::string input;
    const std::size_t pushes = 15500000;
    input.reserve(2 * pushes + 31000000);
    for (std::size_t k = 0; k < pushes; ++k) input += "1\n";
    input += "drop depth = clear ";
    input += std::string(30000000, '0') + "1 =\n";
    const cli::tempfile file(input);
    const auto start = std::chrono::steady_clock::now();
    const auto got = cli::limited(120000, "'" + bin + "' < " + file.path());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 30) << "growth is not linear";
    EXPECT_EQ(got.status, 0) << got.err.substr(0, 200);
    ASSERT_FALSE(got.err.empty()) << "the stack never filled";
    ASSERT_EQ(got.err.size() % full.size(), 0u);
    for (std::size_t at = 0; at < got.err.size(); at += full.size())
        ASSERT_EQ(got.err.compare(at, full.size(), full), 0) << at;
    const std::size_t refused = got.err.size() / full.size();
    const std::size_t held = pushes - refused;
    EXPECT_EQ(held % 100, 0u) << "the stack holds whole blocks";
    EXPECT_GT(held, 10000000u) << "more than the old and a doubled new block can hold";
    // depth after the drop, in dozenal, then the numeral read after clear.
    std::string depth;
    for (std::size_t n = held - 1; n != 0; n /= 12)
        depth.insert(depth.begin(), "0123456789XE"[n % 12]);
    EXPECT_EQ(got.out, depth + "\n1\n");
}

// A coprocess writes a line and reads its answer before it writes the next.
TEST(AbacistAttack, CoprocessGetsEachAnswer) {
    cli::coprocess co(ABACIST_BIN, {});
    const struct {
        const char *line;
        const char *answer;
    } rows[] = {{"3 4 + =\n", "7\n"}, {"1 2 / =\n", "0;6000\n"}, {"2 dup * = 5 =\n", "4\n5\n"}};
    for (const auto &r : rows) {
        ASSERT_TRUE(co.send(r.line)) << r.line;
        EXPECT_EQ(co.until(r.answer), r.answer) << r.line;
    }
    EXPECT_EQ(co.finish(), 0);
}

} // namespace

namespace {

// A stream with no newline at all is still read in bounded memory: only a
// word is ever held whole, never a line.
TEST(AbacistAttack, EndlessLineInBoundedMemory) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    std::string input;
    input.reserve(80000000);
    while (input.size() < 80000000) input += "1 2 + drop ";
    input += "7 =";
    const cli::tempfile file(input);
    const auto got = cli::limited(40000, "'" + bin + "' < " + file.path());
    EXPECT_EQ(got.out, "7\n");
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
}

} // namespace
