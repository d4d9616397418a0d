#ifndef LINEEDIT_LINEEDIT_H
#define LINEEDIT_LINEEDIT_H

#include "numerals/stream.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lineedit {

// The most entries a history keeps, and the longest entry it keeps (a longer
// line is run, but not kept): so loading a history costs at most their product.
inline constexpr std::size_t historysize = 1000;
inline constexpr std::size_t longestentry = 4096;

// The folder that keeps the programs' histories between runs:
// $XDG_STATE_HOME/dozenal, by default ~/.local/state/dozenal.  Empty when
// there is no such place (no absolute XDG_STATE_HOME and no absolute HOME).
std::string historyfolder();

// The history of one program, kept in the file PROGRAM_history of a folder.
// The folder is used only when it is the user's own and nobody else may
// write in it, and the file only when it is a regular file of the user's,
// never through a symbolic link; otherwise no history is kept, and warning
// says why.  Every entry is appended to the file as it is added, so a run
// that is killed has kept every line before.
class history {
  public:
    history(const std::string &folder, std::string_view program);
    ~history();
    history(const history &) = delete;
    history &operator=(const history &) = delete;

    // Whether the history is kept, and if not, the one-line warning why
    // (empty when there is simply no folder to keep it in).
    bool kept() const noexcept { return fd_ >= 0; }
    const std::string &warning() const noexcept { return warning_; }
    // Right after loading, the entries of the file oldest first: its last
    // historysize, those longer than longestentry left out.  (Once add has
    // gone round the ring the order is no longer kept.)
    const std::vector<std::string> &entries() const noexcept { return entries_; }
    // Adds a line (without its newline): kept in entries and appended to the
    // file, unless it is empty, too long, or the same as the last one.
    bool add(std::string_view line);

  private:
    void load(int fd);
    void rewrite(int dirfd, const std::string &name);

    int fd_ = -1;
    std::string warning_;
    std::vector<std::string> entries_;
    std::size_t start_ = 0; // entries_ is a ring once full: the oldest is here
    bool rewrite_ = false;  // the file holds more than it keeps, or an old layout
};

// A session at the terminal on standard input: each line is edited and
// echoed on that terminal, whatever standard output is, and is read exactly
// as its bytes were typed.  Ctrl-C abandons the line being typed; a second
// Ctrl-C in a row, on an empty line, ends the session, as does Ctrl-D at the
// start of a line.  The terminal's own settings are put back at the end and
// before any of the signals that end a program (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) takes its default action, and around a stop (SIGTSTP).
class session {
  public:
    explicit session(std::string_view program);
    ~session();
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    // The next line, its newline included.  False once the session is over;
    // a read error other than the terminal going away throws fatal.
    bool line(std::string &l);

    class impl;

  private:
    std::unique_ptr<impl> impl_;
};

// Runs a session line by line: run gets a reader of each line typed, and
// answers false to end the session.  A failure that would end a run on a
// pipe (fatal) abandons the rest of its line only: what was printed goes out,
// then its message, and the session goes on with the next line.  A failure
// to write standard output still ends the run.
void interact(std::string_view program, numerals::writer &out,
              const std::function<bool(numerals::reader &)> &run);

} // namespace lineedit

#endif
