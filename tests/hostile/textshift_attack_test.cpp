// textshift driven the way scripts and users drive a filter: endless and
// enormous input, a reader that goes away, a coprocess, a terminal.
#include "cli.h"

#include <cfloat>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>

#include "numerals/doz.h"

namespace {

using cli::run;
using cli::slurp;

// A run of 100 MB after ordinary text: the text before it comes out, the run
// keeps its width, and memory does not grow with it.
TEST(TextshiftAttack, HugeRunInBoundedMemory) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "ulimit -v does not work under the sanitizers";
#endif
    const cli::tempfile in(""), out(""), starred("");
    const std::string make =
        "{ yes 'line 12 of 144 lines.' | head -n 3000; head -c 100000000 /dev/zero | "
        "tr '\\0' 1; } > " +
        in.path() + " && { head -c 30000000 /dev/zero | tr '\\0' 7; echo '.*'; } > " +
        starred.path();
    ASSERT_EQ(run("/bin/sh", {"-c", make}).status, 0);

    auto got =
        cli::limited(250000, std::string(TEXTSHIFT_BIN) + " < " + in.path() + " > " + out.path());
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    const std::string text = slurp(out.path());
    ASSERT_EQ(text.size(), std::size_t{3000} * 22 + 100000000);
    std::string lines;
    for (int k = 0; k < 3000; ++k) lines += "line 10 of 100 lines.\n";
    EXPECT_EQ(text.compare(0, lines.size(), lines), 0);
    std::string largest;
    numerals::dectodoz(largest, DBL_MAX);
    EXPECT_EQ(text.compare(text.size() - largest.size(), largest.size(), largest), 0);
    EXPECT_EQ(text.find_first_not_of('0', lines.size()), text.size() - largest.size());

    // Starred, the run comes back exactly as it stood.
    got = cli::limited(250000,
                       std::string(TEXTSHIFT_BIN) + " < " + starred.path() + " > " + out.path());
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_TRUE(slurp(out.path()) == slurp(starred.path()));
}

// Short of memory from the start, the program either converts or says so;
// it never ends on an uncaught exception.  (Below some limit the loader itself
// cannot map the program, and it dies before it runs: that is no answer.)
TEST(TextshiftAttack, TooLittleMemoryIsReported) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "ulimit -v does not work under the sanitizers";
#endif
    int started = 0;
    for (int limit = 1000; limit <= 4000; limit += 50) {
        auto got = cli::limited(limit, std::string(TEXTSHIFT_BIN) + " -c 12");
        const bool unloaded = (got.status == 128 + SIGSEGV && got.err.empty()) ||
                              got.err.rfind("Fatal glibc error", 0) == 0;
        if (unloaded && got.out.empty()) continue;
        ++started;
        if (got.status == 0) {
            EXPECT_EQ(got.out, "10") << limit;
        } else {
            EXPECT_EQ(got.status, 1) << limit << ": " << got.err;
            EXPECT_EQ(got.err, "textshift:  error:  insufficient memory\n") << limit;
        }
    }
    EXPECT_GT(started, 0);
}

// With SIGPIPE ignored, the first failed write ends the program.
TEST(TextshiftAttack, StopsAtTheFirstFailedWrite) {
    const auto got = cli::intoclosedpipe("yes 12", TEXTSHIFT_BIN, 20);
    EXPECT_EQ(got.out, "1");
    EXPECT_EQ(got.err, "textshift:  error:  cannot write standard output: Broken pipe\n");
    EXPECT_EQ(got.status, 1);
}

// A coprocess writes a line and waits for its answer before the next.
TEST(TextshiftAttack, AnswersACoprocess) {
    cli::coprocess co(TEXTSHIFT_BIN, {});
    for (const auto &[ask, answer] :
         {std::pair<std::string, std::string>{"12 apples\n", "10 apples\n"},
          {"ends in 3.\n", "ends in 3.\n"},
          {"144\n", "100\n"}}) {
        ASSERT_TRUE(co.send(ask)) << ask;
        EXPECT_EQ(co.until(answer), answer) << ask;
    }
    EXPECT_EQ(co.finish(), 0);
}

// At a terminal each line shows converted as soon as it is entered, and one
// Ctrl-D at the start of a line ends the input.
TEST(TextshiftAttack, TerminalLineByLine) {
    cli::ptysession term(TEXTSHIFT_BIN, {});
    term.type("12 apples\n");
    EXPECT_TRUE(term.await("\n10 apples\r\n")) << term.seen();
    term.type("\x04");
    const int status = term.finish(std::chrono::seconds(10));
    EXPECT_NE(status, -1) << "one Ctrl-D did not end the input";
    EXPECT_EQ(status, 0);
}

} // namespace
