#ifndef TESTS_CLI_H
#define TESTS_CLI_H

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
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

// A program run on a pseudo-terminal, as a user at a terminal runs it.
class ptysession {
  public:
    ptysession(const std::string &program, const std::vector<std::string> &args,
               const environment &env = {});
    ~ptysession();
    ptysession(const ptysession &) = delete;
    ptysession &operator=(const ptysession &) = delete;
    // Types text as keys, each time after the pause set here (none at first):
    // keys sent before a line editor has taken the terminal go through the
    // plain line discipline instead.
    void pace(std::chrono::milliseconds pause) { pause_ = pause; }
    void type(const std::string &text);
    // Waits up to 10 s until text has appeared since the last text awaited.
    bool await(const std::string &text);
    // Everything the terminal has shown.
    const std::string &seen() const { return seen_; }
    // Waits for the program to end: its exit status, or 128 plus its signal;
    // -1 once a minute has passed (the program is then killed with the session).
    int finish();
    // The same, but gives up after limit and then returns -1 (the program is
    // left running, and killed when the session ends).
    int finish(std::chrono::milliseconds limit);
    // Ends the input with Ctrl-D at the start of a line and gives finish's
    // answer.  A Ctrl-D typed in the instant between two lines, before a line
    // editor has the terminal again, can be lost, so it is typed again each
    // second, ten times at the most.
    int end();

  private:
    int master_ = -1;
    int pid_ = -1;
    std::string seen_;
    std::size_t mark_ = 0;
    std::chrono::milliseconds pause_{0};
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
