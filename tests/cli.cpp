/*
 * Starts programs for the tests, drives them over pipes or a pseudo-terminal, and turns their wait
 * results into one status number. Each launch takes its environment from runenvironment and its
 * argv and envp from pointers, built before the fork. run carries a whole exchange in one poll
 * loop, and limited, intoclosedpipe, check and the cleanup of tempdir are built on it. ptysession
 * gathers the terminal's output in seen_, through which await moves mark_; coprocess keeps two
 * pipe ends for a dialogue in turns. In both classes a pid_ above zero is a child not yet reaped,
 * and a completed finish resets it to -1.
 */
#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace cli {

namespace {

// Leaves -1 behind, which makes a second call harmless and tells the poll loop in run that this
// stream is finished.
void closefd(int &fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The environment of run: PATH, TZ=UTC, LC_ALL=C and the sanitizers' options,
// then env, whose entries replace those of the same name.
std::vector<std::string> runenvironment(const environment &env) {
    environment full = {{"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
    for (const char *keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char *v = std::getenv(keep)) full.emplace_back(keep, v);
    // An entry is replaced in place or appended, so the last of several entries with one name
    // wins: TERM=xterm followed by TERM=dumb leaves only TERM=dumb.
    for (const auto &[name, value] : env) {
        bool replaced = false;
        for (auto &entry : full)
            if (entry.first == name) entry.second = value, replaced = true;
        if (!replaced) full.emplace_back(name, value);
    }
    std::vector<std::string> envtext;
    for (const auto &[name, value] : full) envtext.push_back(name + "=" + value);
    return envtext;
}

// An argv for execve: program, then args, then a null pointer.
std::vector<char *> pointers(const std::string &program, const std::vector<std::string> &args) {
    // The pointers borrow the caller's strings, which must outlive the execve. The casts are there
    // because execve takes char pointers, though it does not change the text.
    std::vector<char *> argv = {const_cast<char *>(program.c_str())};
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// An envp for execve.
std::vector<char *> pointers(std::vector<std::string> &envtext) {
    // Points into envtext, so that vector must stay alive and unchanged until the execve.
    std::vector<char *> envp;
    for (auto &e : envtext) envp.push_back(e.data());
    envp.push_back(nullptr);
    return envp;
}

// Exit code 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137, as a shell reports it.
int exitstatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

result run(const std::string &program, const std::vector<std::string> &args,
           const std::string &input, const environment &env) {
    // Without this, writing to a program that has already ended would kill the test process; now
    // the write fails with EPIPE. The setting holds for the whole process from here on, and the
    // child inherits it through execve.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> envtext = runenvironment(env);
    std::vector<char *> argv = pointers(program, args);
    std::vector<char *> envp = pointers(envtext);

    int in[2], out[2], err[2];
    // Close-on-exec drops the original pipe ends in the child, while the dup2 copies on 0, 1 and 2
    // stay open. If the child kept the write end of its own input, it would never see end of file.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve failed. Descriptor 2 is already the err pipe, so the message
        // arrives in r.err, along with status 127.
        std::fprintf(stderr, "cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    // Writes must not block: the program may be waiting for its own output to be read.
    ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
    result r;
    // Slot 0 is the child's input, 1 its output, 2 its errors; the loop runs until all three are
    // -1.
    int fds[3] = {in[1], out[0], err[0]};
    std::size_t written = 0;
    if (input.empty()) closefd(fds[0]);
    char buf[65536];
    while (fds[0] >= 0 || fds[1] >= 0 || fds[2] >= 0) {
        // Open streams are packed at the front of p, and which maps them back to their slots: once
        // the input is closed, p[0] is the output and which[0] is 1.
        pollfd p[3];
        int n = 0;
        int which[3];
        if (fds[0] >= 0) p[n] = {fds[0], POLLOUT, 0}, which[n++] = 0;
        if (fds[1] >= 0) p[n] = {fds[1], POLLIN, 0}, which[n++] = 1;
        if (fds[2] >= 0) p[n] = {fds[2], POLLIN, 0}, which[n++] = 2;
        if (::poll(p, static_cast<nfds_t>(n), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (int k = 0; k < n; ++k) {
            // Hangups and errors are reported here too, even though they were not asked for; the
            // write or read below then fails or returns 0, and the stream gets closed.
            if (!p[k].revents) continue;
            int &fd = fds[which[k]];
            if (which[k] == 0) {
                const ssize_t w = ::write(fd, input.data() + written, input.size() - written);
                // Nothing was taken, so written stays as it is and the next poll tries again from
                // the same place.
                if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
                    continue;
                } else if (w < 0) {
                    closefd(fd); // the program stopped reading
                } else {
                    written += static_cast<std::size_t>(w);
                    if (written == input.size()) closefd(fd);
                }
            } else {
                const ssize_t got = ::read(fd, buf, sizeof buf);
                // A read of 0 comes once every holder of the write end has closed it, so a
                // grandchild that keeps the pipe open also keeps this loop going.
                if (got <= 0) {
                    closefd(fd);
                } else {
                    (which[k] == 1 ? r.out : r.err).append(buf, static_cast<std::size_t>(got));
                }
            }
        }
    }
    // Waiting comes after the pipes are drained, since a child blocked on a full pipe could not
    // exit.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.status = exitstatus(status);
    return r;
}

result limited(long kb, const std::string &command, const std::vector<std::string> &args,
               const std::string &input, const environment &env) {
    // The command becomes part of the script text, so it may carry its own quotes and
    // redirections: 40000 and "prog < f" give "ulimit -v 40000; exec prog < f".
    std::vector<std::string> shargs = {"-c",
                                       "ulimit -v " + std::to_string(kb) + "; exec " + command};
    shargs.insert(shargs.end(), args.begin(), args.end());
    return run("/bin/sh", shargs, input, env);
}

result intoclosedpipe(const std::string &feed, const std::string &command, int seconds) {
    const std::string tag = "\nexit status ";
    // The ignored SIGPIPE passes down to the command, so its writes fail with an error once head
    // has left. The status goes to stderr because stdout is the broken pipe by then, and the
    // feed's own complaints are dropped to keep them out of err.
    result r = run("/bin/sh", {"-c", "trap '' PIPE; " + feed + " 2>/dev/null | { timeout " +
                                         std::to_string(seconds) + " " + command + "; echo \"" +
                                         tag.substr(1) + "$?\" >&2; } | head -c1"});
    // The status line follows whatever the command wrote.
    r.err.insert(0, "\n");
    // The newline put in front lets the tag match at 0 even if the command wrote nothing.
    // Searching from the end finds the script's own line, not a similar one from the command.
    const std::size_t at = r.err.rfind(tag);
    // No status line at the start of a line: err is given back as it was, with status -1.
    if (at == std::string::npos || r.err.back() != '\n') {
        r.err.erase(0, 1);
        r.status = -1;
        return r;
    }
    r.status = std::atoi(r.err.c_str() + at + tag.size());
    // Keeps the newline that ends the command's last line, then drops the one put in front:
    // "\nbad\nexit status 1\n" becomes "\nbad\n" and then "bad\n".
    r.err.erase(at + 1);
    r.err.erase(0, 1);
    return r;
}

void check(const std::string &program, const std::vector<clicase> &cases, const environment &env) {
    for (const auto &c : cases) {
        // Each case gets a fresh process, and the EXPECT checks let later rows run after a
        // mismatch.
        const auto got = run(program, c.args, c.input, env);
        EXPECT_EQ(got.out, c.out) << c.label;
        EXPECT_EQ(got.err, c.err) << c.label;
        EXPECT_EQ(got.status, c.status) << c.label;
    }
}

tempfile::tempfile(const std::string &bytes) {
    // A writable array, because mkstemp replaces the X's with the name it created.
    char name[] = "/tmp/dozenal-test-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path_ = name;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t k = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (k <= 0) throw std::runtime_error("cannot write " + path_);
        done += static_cast<std::size_t>(k);
    }
    ::close(fd);
}

tempfile::~tempfile() {
    std::remove(path_.c_str());
}

tempdir::tempdir() {
    char name[] = "/tmp/dozenal-test-XXXXXX";
    if (::mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name;
}

tempdir::~tempdir() {
    // Uses rm -rf because std::remove cannot delete a folder that still holds files.
    run("/bin/rm", {"-rf", path_});
}

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// The settings a new pseudo-terminal starts with.
termios freshterminal() {
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    termios t{};
    const int got = ::tcgetattr(slave, &t);
    ::close(master);
    ::close(slave);
    if (got != 0) throw std::runtime_error("tcgetattr failed");
    return t;
}

bool samesettings(const termios &a, const termios &b) {
    // The flag words and control characters decide; the other members of termios are not compared.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

} // namespace

ptysession::ptysession(const std::string &program, const std::vector<std::string> &args,
                       const environment &env, const std::string &output)
    : start_(freshterminal()) {
    // TERM goes first so that a TERM in env replaces it in runenvironment.
    environment full = {{"TERM", "xterm"}};
    full.insert(full.end(), env.begin(), env.end());
    std::vector<std::string> envtext = runenvironment(full);
    std::vector<char *> argv = pointers(program, args);
    std::vector<char *> envp = pointers(envtext);
    // The terminal is opened with the very settings kept in start_, so restored has a baseline
    // that the program cannot have touched.
    termios settings = start_;
    pid_ = forkpty(&master_, nullptr, &settings, nullptr);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (!output.empty()) {
            // Only standard output moves to the file; input and errors stay on the terminal.
            // Status 126 means the file could not be set up, 127 that the program could not be
            // started.
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
            ::close(fd);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

ptysession::~ptysession() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

void ptysession::type(const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t k = ::write(master_, text.data() + done, text.size() - done);
        if (k <= 0) throw std::runtime_error("cannot type on the terminal");
        done += static_cast<std::size_t>(k);
    }
}

bool ptysession::readsome(int ms) {
    pollfd p{master_, POLLIN, 0};
    // True means "not closed", not "something was read": a timeout also gives true, and the
    // callers keep their own deadlines.
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<std::size_t>(n));
    return true;
}

bool ptysession::await(const std::string &text) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Searching from mark_ rather than from the newest bytes finds text split across two
        // reads. Moving mark_ past the match makes a repeated wait need a new occurrence: in "ok
        // ok" the first await("ok") leaves mark_ at 2, the second at 5.
        const std::size_t at = seen_.find(text, mark_);
        if (at != std::string::npos) {
            mark_ = at + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (!readsome(100)) return false;
    }
}

bool ptysession::awaitfile(const std::string &path, const std::string &text) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // A file that does not exist yet reads as empty, so the wait may start before the program
    // creates it. A closed terminal does not end this wait; only the text or the deadline does.
    while (slurp(path).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        readsome(20);
    }
    return true;
}

bool ptysession::ready() {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        termios t{};
        if (::tcgetattr(master_, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (!readsome(5)) return false;
    }
}

bool ptysession::restored() const {
    termios t{};
    return ::tcgetattr(master_, &t) == 0 && samesettings(t, start_);
}

void ptysession::signal(int sig) {
    // The guard matters after finish: kill with -1 would signal every process the test is allowed
    // to signal.
    if (pid_ > 0) ::kill(pid_, sig);
}

int ptysession::finish() {
    return finish(std::chrono::minutes(1));
}

int ptysession::end() {
    type("\x04");
    return finish();
}

int ptysession::finish(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Reading on keeps a program that still writes from blocking on a full terminal.
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        // pid_ is kept, so finish can be called again, and the destructor still kills and reaps
        // the program.
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        readsome(50);
    }
    pid_ = -1;
    // What it wrote last is still to be read.
    for (;;) {
        // Takes only what is already there, without waiting, and stops at a hangup with no data
        // left.
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0 || !readsome(0)) break;
    }
    return exitstatus(status);
}

coprocess::coprocess(const std::string &program, const std::vector<std::string> &args,
                     const environment &env) {
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> envtext = runenvironment(env);
    std::vector<char *> argv = pointers(program, args);
    std::vector<char *> envp = pointers(envtext);
    int in[2], out[2];
    // Close-on-exec also keeps programs started later from inheriting to_; a copy held there would
    // stop finish from ending this program's input.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
}

coprocess::~coprocess() {
    // Both pipes close before the wait, so a program blocked on reading or writing wakes up. No
    // signal is sent and the wait has no limit: the program must end by itself.
    closefd(to_);
    closefd(from_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

bool coprocess::send(const std::string &text) {
    return ::write(to_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string coprocess::readwhile(const std::function<bool(const std::string &)> &more) {
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // more sees everything read in this call before each further read. A read takes whatever is
    // there, so the answer may run past what was wanted; those bytes are returned here and a later
    // call will not see them.
    while (more(seen) && std::chrono::steady_clock::now() < deadline) {
        pollfd p{from_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t k = ::read(from_, buf, sizeof buf);
        if (k <= 0) break;
        seen.append(buf, static_cast<std::size_t>(k));
    }
    return seen;
}

std::string coprocess::until(const std::string &want) {
    return readwhile([&](const std::string &seen) { return seen.find(want) == std::string::npos; });
}

std::string coprocess::lines(std::size_t n) {
    return readwhile([&](const std::string &seen) {
        return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), '\n')) < n;
    });
}

int coprocess::finish() {
    // Closing the input is what tells the program to end. from_ stays open, but nothing reads it
    // here, so output that matters must be read before.
    closefd(to_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return exitstatus(status);
}

std::string captured(const std::function<void(std::FILE *)> &print) {
    char *buf = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&buf, &size);
    if (out == nullptr) throw std::runtime_error("open_memstream failed");
    print(out);
    // buf and size are only settled once the stream is flushed or closed, so the copy comes after
    // fclose; the buffer is then the caller's to free. Building from size keeps zero bytes.
    std::fclose(out);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

} // namespace cli
