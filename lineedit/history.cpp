#include "lineedit/lineedit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lineedit {

namespace {

// The first line of the files that the editor library wrote itself, with
// its blanks and backslashes written as octal escapes.
constexpr std::string_view oldlayout = "_HiStOrY_V2_";

// Makes the folder dir and those above it, private to the user.
void makefolders(const std::string &dir) {
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

// An entry of the old layout as it was typed: "\ooo" is the byte of that
// octal value and "\\" a backslash.
std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '\\' && k + 1 < s.size() && s[k + 1] == '\\') {
            out += '\\';
            ++k;
        } else if (s[k] == '\\' && k + 3 < s.size() && s[k + 1] >= '0' && s[k + 1] <= '3' &&
                   s[k + 2] >= '0' && s[k + 2] <= '7' && s[k + 3] >= '0' && s[k + 3] <= '7') {
            out +=
                static_cast<char>((s[k + 1] - '0') * 64 + (s[k + 2] - '0') * 8 + (s[k + 3] - '0'));
            k += 3;
        } else {
            out += s[k];
        }
    }
    return out;
}

bool writeall(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t k = ::write(fd, s.data(), s.size());
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        s.remove_prefix(static_cast<std::size_t>(k));
    }
    return true;
}

} // namespace

std::string historyfolder() {
    const char *state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/dozenal";
    const char *home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.local/state/dozenal";
}

history::history(const std::string &folder, std::string_view program) {
    if (folder.empty()) return;
    const std::string prefix = std::string(program) + ":  history not kept: ";
    makefolders(folder);
    // Everything below goes through the folder that was checked, so nobody
    // can swap another in between the check and the use.
    const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return; // no folder can be made there: quietly no history
    struct stat st;
    if (::fstat(dirfd, &st) != 0 || st.st_uid != ::geteuid()) {
        warning_ = prefix + folder + " belongs to another user\n";
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        warning_ = prefix + folder + " may be written by others\n";
    }
    const std::string name = std::string(program) + "_history";
    if (warning_.empty()) {
        if (::fstatat(dirfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // A link could be pointed anywhere, a FIFO or a device would
            // block or act when opened: only a plain file of the user's is
            // read.
            if (!S_ISREG(st.st_mode)) {
                warning_ = prefix + folder + "/" + name + " is not a regular file\n";
            } else if (st.st_uid != ::geteuid()) {
                warning_ = prefix + folder + "/" + name + " belongs to another user\n";
            } else {
                const int in =
                    ::openat(dirfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (in >= 0) {
                    if (::fstat(in, &st) == 0 && S_ISREG(st.st_mode)) load(in);
                    ::close(in);
                }
            }
        }
    }
    if (warning_.empty()) {
        if (rewrite_) rewrite(dirfd, name);
        fd_ = ::openat(dirfd, name.c_str(),
                       O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        // What was opened must still be the user's plain file.
        if (fd_ >= 0 &&
            (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
            ::close(fd_);
            fd_ = -1;
            warning_ = prefix + folder + "/" + name + " is not a regular file of the user's\n";
        } else if (fd_ < 0 && errno == ELOOP) {
            warning_ = prefix + folder + "/" + name + " is not a regular file\n";
        }
    }
    ::close(dirfd);
    if (!warning_.empty()) entries_.clear();
}

history::~history() {
    if (fd_ >= 0) ::close(fd_);
}

// Reads in blocks and keeps only what the history keeps, so neither a huge
// line nor a huge file costs more memory than the kept entries.
void history::load(int fd) {
    std::vector<char> buf(1 << 16);
    std::string line;
    bool toolong = false, first = true, old = false;
    std::size_t lines = 0;
    auto finish = [&] {
        if (first) {
            first = false;
            if (line == oldlayout) {
                old = rewrite_ = true;
                line.clear();
                return;
            }
        }
        ++lines;
        if (!toolong) add(old ? unescape(line) : line);
        line.clear();
        toolong = false;
    };
    for (;;) {
        const ssize_t k = ::read(fd, buf.data(), buf.size());
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        std::string_view rest(buf.data(), static_cast<std::size_t>(k));
        while (!rest.empty()) {
            const std::size_t nl = rest.find('\n');
            const std::string_view piece = rest.substr(0, nl);
            if (!toolong) {
                if (line.size() + piece.size() > longestentry) {
                    toolong = rewrite_ = true;
                    line.clear();
                } else {
                    line.append(piece);
                }
            }
            if (nl == std::string_view::npos) break;
            finish();
            rest.remove_prefix(nl + 1);
        }
    }
    if (!line.empty() || toolong) finish();
    if (lines > 2 * historysize) rewrite_ = true;
    // The ring laid out oldest first.
    std::rotate(entries_.begin(), entries_.begin() + static_cast<long>(start_), entries_.end());
    start_ = 0;
}

// The kept entries, written to a new file that then replaces the old one
// at once: a run killed half-way leaves the old one whole.
void history::rewrite(int dirfd, const std::string &name) {
    const std::string temp = "." + name + "." + std::to_string(::getpid());
    ::unlinkat(dirfd, temp.c_str(), 0);
    const int fd =
        ::openat(dirfd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::string text;
    for (const auto &e : entries_) {
        text += e;
        text += '\n';
    }
    const bool done = writeall(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!done || ::renameat(dirfd, temp.c_str(), dirfd, name.c_str()) != 0)
        ::unlinkat(dirfd, temp.c_str(), 0);
}

bool history::add(std::string_view line) {
    if (line.empty() || line.size() > longestentry) return false;
    if (!entries_.empty()) {
        const std::size_t last = (start_ + entries_.size() - 1) % entries_.size();
        if (entries_[last] == line) return false;
    }
    if (entries_.size() < historysize) {
        entries_.emplace_back(line);
    } else {
        entries_[start_].assign(line);
        start_ = (start_ + 1) % historysize;
    }
    if (fd_ >= 0) {
        std::string text(line);
        text += '\n';
        if (!writeall(fd_, text)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    return true;
}

} // namespace lineedit
