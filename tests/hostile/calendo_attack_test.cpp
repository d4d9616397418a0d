// The date tool attacked: input that cannot be held, output that cannot be
// written, zone names that look like conversions, conversions that expand to
// nothing, and a reader at the other end of a pipe or a terminal.
#include "cli.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace {

using cli::run;
using cli::tempfile;

TEST(CalendoAttack, LineTooLargeForMemory) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "ulimit -v cannot work under the sanitizers";
#endif
    // 200 MB of one line between two short ones, under a limit of 150 MB.
    char path[] = "/tmp/calendo-hugeXXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string first = "11E9-01-01\n";
    ASSERT_EQ(::write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    const std::string rest = " 11E9-02-01\n11E9-03-01\n";
    ASSERT_EQ(::write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(fd);
    const auto got =
        cli::limited(150000, std::string("'") + CALENDO_BIN + "' -f '" + path + "' '%F'");
    ::unlink(path);
    EXPECT_EQ(got.out, "11E9-01-01\n");
    EXPECT_EQ(got.err, "calendo:  error:  insufficient memory\n");
    EXPECT_EQ(got.status, 5);
}

TEST(CalendoAttack, ReadErrors) {
    // A directory opens but cannot be read; the lines before are printed.
    cli::check(
        CALENDO_BIN,
        {
            {"directory", {"-f", "/", "%F"}, "", "", "calendo:  error:  can't read file /\n", 6},
        });
    const auto got =
        run("/bin/sh", {"-c", std::string("exec '") + CALENDO_BIN + "' -f - '%F' < /"});
    EXPECT_EQ(got.err, "calendo:  error:  can't read file -\n");
    EXPECT_EQ(got.status, 6);
}

TEST(CalendoAttack, EndlessInputIntoAClosedPipe) {
    // With SIGPIPE ignored the first failed write must end the run.
    const auto start = std::chrono::steady_clock::now();
    const auto got =
        cli::intoclosedpipe("yes 11E9-03-05", std::string("'") + CALENDO_BIN + "' -f - '%F'");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(got.out, "1");
    EXPECT_LT(took.count(), 60);
    EXPECT_EQ(got.err, "calendo:  error:  cannot write standard output: Broken pipe\n");
    const auto status =
        run("/bin/sh", {"-c", std::string("trap '' PIPE; yes 11E9-03-05 | '") + CALENDO_BIN +
                                  "' -f /dev/stdin '%F' 2>&1 >/dev/full; echo $?"});
    EXPECT_EQ(status.out,
              "calendo:  error:  cannot write standard output: No space left on device\n1\n");
}

// A zone whose abbreviation looks like a conversion, made with zic.
class ZoneNames : public ::testing::Test {
  protected:
    void SetUp() override {
        const tempfile source("Zone Test/At 0 - @c\nZone Test/Q 0 - @q\n");
        const char *zic = ::access("/usr/sbin/zic", X_OK) == 0 ? "/usr/sbin/zic" : "/usr/bin/zic";
        if (::access(zic, X_OK) != 0) GTEST_SKIP() << "zic is not installed";
        const auto made = run(zic, {"-d", dir_.path(), source.path()});
        ASSERT_EQ(made.status, 0) << made.err;
    }
    cli::environment zone(const std::string &name) const {
        return {{"TZ", dir_.path() + "/" + name}};
    }
    const cli::tempdir dir_;
};

TEST_F(ZoneNames, ZoneTextIsOutputNeverFormat) {
    const std::string date = "11E9-03-05 10:30";
    struct row {
        const char *zone, *format, *out;
    };
    for (const row &r : {
             row{"Test/At", "@c", "Tue 05 Mar 11E9 10;7249 @c\n"},
             row{"Test/Q", "@c", "Tue 05 Mar 11E9 10;7249 @q\n"},
             row{"Test/At", "%Z %Y", "@c 11E9\n"},
             row{"Test/Q", "%Z|%Z", "@q|@q\n"},
             row{"Test/At", "@6c", "Tue 05 Mar 11E9 000010;7249 @c\n"},
         }) {
        const auto got = run(CALENDO_BIN, {"-d", date, r.format}, "", zone(r.zone));
        EXPECT_EQ(got.out, r.out) << r.zone << " " << r.format;
        EXPECT_EQ(got.err, "") << r.zone << " " << r.format;
        EXPECT_EQ(got.status, 0) << r.zone << " " << r.format;
    }
}

TEST(CalendoAttack, EmptyConversionStaysSmall) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "ulimit -v cannot work under the sanitizers";
#endif
    // An empty zone name under a hundred thousand flags: the retry loop used to
    // grow to a hundred megabytes.  10 MB of address space beyond start-up is plenty.
    const std::string format = "%" + std::string(100000, '_') + "Z";
    const auto got = cli::limited(40000, std::string("'") + CALENDO_BIN + "' -d 11E9 \"$0\"",
                                  {format}, "", {{"TZ", ":/nonexistent"}});
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "\n");
    // The same through strftime's own empty results.
    EXPECT_EQ(run(CALENDO_BIN, {"-d", "11E9", "[%Z]"}, "", {{"TZ", ":/nonexistent"}}).out, "[]\n");
}

// A coprocess writes a line and waits for its answer before the next.
TEST(CalendoAttack, CoprocessGetsEachAnswer) {
    for (const char *file : {"-", "/dev/stdin"}) {
        cli::coprocess co(CALENDO_BIN, {"-f", file, "%F"});
        for (const std::string day : {"11E9-03-05", "11E9-03-06"}) {
            const std::string line = day + "\n";
            ASSERT_TRUE(co.send(line)) << file;
            EXPECT_EQ(co.until(line), line) << file;
        }
        EXPECT_EQ(co.finish(), 0) << file;
    }
}

// At a terminal the answer to a line shows before the next line is typed.
TEST(CalendoAttack, TerminalSeesEachAnswer) {
    cli::ptysession term(CALENDO_BIN, {"-f", "/dev/stdin", "%F %a"});
    // Each answer must show before the next line is typed.
    for (const char *day : {"11E9-03-05", "11E9-03-06"}) {
        const std::string answer = std::string(day) + (day[9] == '5' ? " Tue" : " Wed") + "\r\n";
        term.type(std::string(day) + "\n");
        EXPECT_TRUE(term.await(answer)) << term.seen();
    }
    term.type("\x04");
    EXPECT_EQ(term.finish(), 0);
}

} // namespace
