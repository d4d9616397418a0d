#include "lineedit/lineedit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <histedit.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lineedit {

namespace {

constexpr int historysize = 1000;

// Makes the folder dir and those above it; true when it is there.
bool makefolders(const std::string &dir) {
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char *noprompt(EditLine *) {
    return "";
}

// One terminal session: the editor, the history and the part of a line that
// did not fit the reader's block yet.
class session {
  public:
    explicit session(std::string_view program) : file_(historyfile(program)) {
        const std::string name(program);
        el_ = el_init(name.c_str(), stdin, stdout, stderr);
        hist_ = history_init();
        if (el_ == nullptr || hist_ == nullptr) return;
        HistEvent ev;
        history(hist_, &ev, H_SETSIZE, historysize);
        history(hist_, &ev, H_SETUNIQUE, 1);
        if (!file_.empty()) history(hist_, &ev, H_LOAD, file_.c_str());
        el_set(el_, EL_EDITOR, "emacs");
        el_set(el_, EL_PROMPT, noprompt);
        el_set(el_, EL_HIST, history, hist_);
        el_set(el_, EL_SIGNAL, 1);
        // The terminal stays in the editor's mode between lines too: a key
        // typed while a line is being worked out is then read as a key, where
        // the switch back and forth could turn a Ctrl-D into a character.
        el_set(el_, EL_PREP_TERM, 1);
    }
    ~session() {
        if (hist_ != nullptr && !file_.empty()) {
            // Made private before libedit writes it.
            const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT, 0600);
            if (fd >= 0) ::close(fd);
            HistEvent ev;
            history(hist_, &ev, H_SAVE, file_.c_str());
        }
        if (el_ != nullptr) el_end(el_);
        if (hist_ != nullptr) history_end(hist_);
    }
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    long read(char *p, std::size_t n) {
        if (el_ == nullptr || hist_ == nullptr) return plain(p, n);
        if (pending_.empty()) {
            int count = 0;
            const char *line = el_gets(el_, &count);
            if (line == nullptr || count <= 0) {
                if (count < 0) return -1;
                return 0;
            }
            pending_.assign(line, static_cast<std::size_t>(count));
            std::string entry = pending_;
            while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r'))
                entry.pop_back();
            if (!entry.empty()) {
                HistEvent ev;
                history(hist_, &ev, H_ENTER, entry.c_str());
            }
        }
        const std::size_t k = pending_.size() < n ? pending_.size() : n;
        std::memcpy(p, pending_.data(), k);
        pending_.erase(0, k);
        return static_cast<long>(k);
    }

  private:
    // Without an editor the terminal is read as it is.
    static long plain(char *p, std::size_t n) {
        for (;;) {
            const ssize_t k = ::read(0, p, n);
            if (k < 0 && errno == EINTR) continue;
            return k;
        }
    }

    std::string file_;
    EditLine *el_ = nullptr;
    History *hist_ = nullptr;
    std::string pending_;
};

} // namespace

std::string historyfile(std::string_view program) {
    std::string dir;
    const char *state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        dir = state;
    } else {
        const char *home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return {};
        dir = std::string(home) + "/.local/state";
    }
    dir += "/dozenal";
    if (!makefolders(dir)) return {};
    return dir + "/" + std::string(program) + "_history";
}

numerals::reader::source terminal(std::string_view program) {
    auto s = std::make_shared<session>(program);
    return [s](char *p, std::size_t n) { return s->read(p, n); };
}

} // namespace lineedit
