// textshift driven the way scripts and users drive a filter: endless and
// enormous input, a reader that goes away, a coprocess, a terminal.
#include "cli.h"

#include <cfloat>
#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "numerals/doz.h"

namespace {

using cli::run;

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads from fd until want has been seen or ten seconds have passed.
std::string readuntil(int fd, const std::string &want) {
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.find(want) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    return seen;
}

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

    auto got = run("/bin/sh", {"-c", "ulimit -v 250000; exec " + std::string(TEXTSHIFT_BIN) +
                                         " < " + in.path() + " > " + out.path()});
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
    got = run("/bin/sh", {"-c", "ulimit -v 250000; exec " + std::string(TEXTSHIFT_BIN) + " < " +
                                    starred.path() + " > " + out.path()});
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
        auto got = run("/bin/sh", {"-c", "ulimit -v " + std::to_string(limit) + "; exec " +
                                             std::string(TEXTSHIFT_BIN) + " -c 12"});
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
    const std::string script = "trap '' PIPE; yes 12 2>/dev/null | { timeout 20 " +
                               std::string(TEXTSHIFT_BIN) +
                               "; echo \"status $?\" >&2; } | head -c1";
    auto got = run("/bin/sh", {"-c", script});
    EXPECT_EQ(got.out, "1");
    EXPECT_EQ(got.err, "textshift:  error:  cannot write standard output: Broken pipe\nstatus 1\n");
}

// A coprocess writes a line and waits for its answer before the next.
TEST(TextshiftAttack, AnswersACoprocess) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        char *argv[] = {const_cast<char *>(TEXTSHIFT_BIN), nullptr};
        ::execv(TEXTSHIFT_BIN, argv);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    for (const auto &[ask, answer] :
         {std::pair<std::string, std::string>{"12 apples\n", "10 apples\n"},
          {"ends in 3.\n", "ends in 3.\n"},
          {"144\n", "100\n"}}) {
        ASSERT_EQ(::write(in[1], ask.data(), ask.size()), static_cast<ssize_t>(ask.size()));
        EXPECT_EQ(readuntil(out[0], answer), answer) << ask;
    }
    ::close(in[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// At a terminal each line shows converted as soon as it is entered, and one
// Ctrl-D at the start of a line ends the input.
TEST(TextshiftAttack, TerminalLineByLine) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char *argv[] = {const_cast<char *>(TEXTSHIFT_BIN), nullptr};
        char *envp[] = {const_cast<char *>("LC_ALL=C"), nullptr};
        ::execve(TEXTSHIFT_BIN, argv, envp);
        ::_exit(127);
    }
    const std::string line = "12 apples\n";
    ASSERT_EQ(::write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    const std::string seen = readuntil(master, "\n10 apples\r\n");
    EXPECT_NE(seen.find("\n10 apples\r\n"), std::string::npos) << seen;
    const char eof = 4;
    ASSERT_EQ(::write(master, &eof, 1), 1);
    int status = 0;
    bool ended = false;
    for (int k = 0; k < 100 && !ended; ++k) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) ::usleep(100000);
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(master);
    EXPECT_TRUE(ended) << "one Ctrl-D did not end the input";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
