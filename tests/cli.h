#ifndef TESTS_CLI_H
#define TESTS_CLI_H

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <termios.h>
#include <utility>
#include <vector>

namespace cli {

struct result {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 plus the signal that ended the program
};

using environment = std::vector<std::pair<std::string, std::string>>;

// Runs program with args, feeding it input on standard input, and collects
// what it writes.  The environment holds only PATH, TZ=UTC and LC_ALL=C, then
// the entries of env (which replace those of the same name).
result run(const std::string &program, const std::vector<std::string> &args,
           const std::string &input = "", const environment &env = {});

// Runs the shell command under a limit of kb kilobytes of address space (the
// shell execs it, so the limit is the command's own).  args are the shell's
// $0, $1 and so on.  The limit cannot work under the sanitizers.
result limited(long kb, const std::string &command, const std::vector<std::string> &args = {},
               const std::string &input = "", const environment &env = {});

// Runs the shell command with SIGPIPE ignored, as services start their
// children, fed the endless output of the shell command feed, into a reader
// that takes one byte and leaves.  out is that byte, err what the command
// wrote there, status its exit status (124 if it ran for seconds and was
// stopped).
result intoclosedpipe(const std::string &feed, const std::string &command, int seconds = 60);

// One row of a table of command-line cases.
struct clicase {
    const char *label;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

// Runs every case through program and expects its stdout, stderr and status.
void check(const std::string &program, const std::vector<clicase> &cases,
           const environment &env = {});

// A file of the given bytes, removed when the test is done with it.
class tempfile {
  public:
    explicit tempfile(const std::string &bytes);
    ~tempfile();
    tempfile(const tempfile &) = delete;
    tempfile &operator=(const tempfile &) = delete;
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

// An empty folder, removed with all it holds when the test is done with it.
class tempdir {
  public:
    tempdir();
    ~tempdir();
    tempdir(const tempdir &) = delete;
    tempdir &operator=(const tempdir &) = delete;
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

// The bytes of the file at path; empty if it cannot be read.
std::string slurp(const std::string &path);

// A program run on a pseudo-terminal, as a user at a terminal runs it.  Every
// wait is on what the terminal shows or is set to, never a pause: so a
// session holds on a machine however loaded, up to the patience below.
class ptysession {
  public:
    static constexpr std::chrono::seconds patience{30};

    // The environment is that of run, with TERM=xterm.  With output, the
    // program's standard output is that file instead of the terminal.
    ptysession(const std::string &program, const std::vector<std::string> &args,
               const environment &env = {}, const std::string &output = "");
    ~ptysession();
    ptysession(const ptysession &) = delete;
    ptysession &operator=(const ptysession &) = delete;
    // Types text as keys.
    void type(const std::string &text);
    // Waits until a line editor has the terminal (no line mode, no echo):
    // keys typed before would meet the plain line discipline instead.
    bool ready();
    // Waits until text has appeared since the last text awaited.
    bool await(const std::string &text);
    // Waits until the file at path holds text, reading the terminal meanwhile.
    bool awaitfile(const std::string &path, const std::string &text);
    // Everything the terminal has shown.
    const std::string &seen() const { return seen_; }
    // Whether the terminal has the settings it started with.
    bool restored() const;
    // Sends the program the signal.
    void signal(int sig);
    // Waits for the program to end: its exit status, or 128 plus its signal;
    // -1 once a minute has passed (the program is then killed with the session).
    int finish();
    // The same, but gives up after limit and then returns -1 (the program is
    // left running, and killed when the session ends).
    int finish(std::chrono::milliseconds limit);
    // Ends the input with a Ctrl-D at the start of a line and gives
    // finish's answer.
    int end();

  private:
    // Reads what the terminal shows, waiting up to ms for it; false once it
    // is closed.
    bool readsome(int ms);

    termios start_;
    int master_ = -1;
    int pid_ = -1;
    std::string seen_;
    std::size_t mark_ = 0;
};

// A program on two pipes, driven as a coprocess: write a line, read its
// answer, write the next.  The environment is that of run.
class coprocess {
  public:
    coprocess(const std::string &program, const std::vector<std::string> &args,
              const environment &env = {});
    ~coprocess();
    coprocess(const coprocess &) = delete;
    coprocess &operator=(const coprocess &) = delete;
    // Writes text to the program's standard input; false if it could not.
    bool send(const std::string &text);
    // What the program writes from now until it has written want, or until
    // ten seconds pass or its output ends.
    std::string until(const std::string &want);
    // The same until what it has written holds n newlines.
    std::string lines(std::size_t n);
    // Ends the input and waits for the program: its exit status, or 128 plus
    // its signal.
    int finish();

  private:
    std::string readwhile(const std::function<bool(const std::string &)> &more);
    int pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

// What print writes to the stream it is given.
std::string captured(const std::function<void(std::FILE *)> &print);

} // namespace cli

#endif
