#include "lineedit/lineedit.h"

#include "numerals/error.h"
#include "numerals/program.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <fcntl.h>
#include <histedit.h>
#include <locale.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace lineedit {

namespace {

// What the signal handlers reach.  A handler can be handed nothing, so this
// one record is the program's only state outside main: the terminal's own
// settings, to put back before a signal ends the program, and the note of a
// Ctrl-C for the key reader.
struct signalstate {
    volatile std::sig_atomic_t interrupted = 0;
    volatile std::sig_atomic_t restore = 0; // saved holds the settings to put back
    termios saved{};
};
signalstate signals;

constexpr int endsignals[] = {SIGTERM, SIGHUP, SIGQUIT};

void restoreterminal() {
    if (signals.restore != 0) ::tcsetattr(0, TCSANOW, &signals.saved);
}

// The signal's own action, once the terminal is as it was.
void reraise(int sig) {
    std::signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(sig);
}

extern "C" void oninterrupt(int) {
    signals.interrupted = 1;
}

extern "C" void onend(int sig) {
    restoreterminal();
    reraise(sig);
}

extern "C" void onstop(int sig) {
    const int saveerrno = errno;
    termios editing{};
    const bool got = ::tcgetattr(0, &editing) == 0;
    restoreterminal();
    reraise(sig); // stopped here until continued
    struct sigaction sa {};
    sa.sa_handler = onstop;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTSTP, &sa, nullptr);
    if (got) ::tcsetattr(0, TCSANOW, &editing);
    errno = saveerrno;
}

// The terminal's character type, taken from the environment, for the
// editor's calls alone: the programs' own character classes stay those of
// plain bytes.
class localeuse {
  public:
    explicit localeuse(locale_t l) : old_(l != nullptr ? ::uselocale(l) : nullptr) {}
    ~localeuse() {
        if (old_ != nullptr) ::uselocale(old_);
    }
    localeuse(const localeuse &) = delete;
    localeuse &operator=(const localeuse &) = delete;

  private:
    locale_t old_;
};

// A byte that is no character of the terminal's is carried through the
// editor as one of these code points, which no encoding gives, and written
// back as the byte: so the line read holds exactly the bytes typed.
constexpr wchar_t escapebase = 0xDC00;

bool isescape(wchar_t w) {
    return w >= escapebase && w <= escapebase + 0xFF;
}

// The bytes of a line of wide characters.
std::string encode(const wchar_t *w, std::size_t n) {
    std::string out;
    out.reserve(n);
    char buf[MB_LEN_MAX];
    for (std::size_t k = 0; k < n; ++k) {
        if (isescape(w[k])) {
            out += static_cast<char>(w[k] - escapebase);
            continue;
        }
        std::mbstate_t st{};
        const std::size_t r = std::wcrtomb(buf, w[k], &st);
        if (r != static_cast<std::size_t>(-1)) out.append(buf, r);
    }
    return out;
}

// Turns bytes into wide characters as they come, a byte at a time.
class decoder {
  public:
    // Takes one byte; the characters it completes are appended to out.
    void put(unsigned char b, std::deque<wchar_t> &out) {
        bytes_[n_++] = static_cast<char>(b);
        drain(out, false);
    }
    // Decodes the rest as though nothing more will come.
    void flush(std::deque<wchar_t> &out) { drain(out, true); }

  private:
    void drain(std::deque<wchar_t> &out, bool all) {
        while (n_ > 0) {
            std::mbstate_t st{};
            wchar_t w = 0;
            std::size_t r = std::mbrtowc(&w, bytes_, n_, &st);
            if (r == static_cast<std::size_t>(-2)) {
                if (!all && n_ < sizeof bytes_) return;
                r = static_cast<std::size_t>(-1);
            }
            if (r == static_cast<std::size_t>(-1)) {
                w = escapebase + static_cast<unsigned char>(bytes_[0]);
                r = 1;
            } else if (r == 0) {
                r = 1; // a NUL byte
            }
            out.push_back(w);
            std::memmove(bytes_, bytes_ + r, n_ - r);
            n_ -= r;
        }
    }

    char bytes_[MB_LEN_MAX];
    std::size_t n_ = 0;
};

std::wstring decode(std::string_view s) {
    decoder d;
    std::deque<wchar_t> out;
    for (const char c : s) d.put(static_cast<unsigned char>(c), out);
    d.flush(out);
    return {out.begin(), out.end()};
}

const char *noprompt(EditLine *) {
    return "";
}

// A writable descriptor on the terminal of standard input, for the editor
// to echo on whatever standard output is.
int terminalout() {
    if (const char *name = ::ttyname(0)) {
        const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) return fd;
    }
    const int mode = ::fcntl(0, F_GETFL);
    if (mode >= 0 && (mode & O_ACCMODE) == O_RDWR) return ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    return -1;
}

} // namespace

class session::impl {
  public:
    explicit impl(std::string_view program)
        : history_(historyfolder(), program), program_(program) {
        if (!history_.warning().empty())
            std::fwrite(history_.warning().data(), 1, history_.warning().size(), stderr);
        locale_ = ::newlocale(LC_CTYPE_MASK, "", nullptr);
        if (locale_ == nullptr) locale_ = ::newlocale(LC_CTYPE_MASK, "C", nullptr);
        signals.restore = 0;
        if (::tcgetattr(0, &signals.saved) == 0) signals.restore = 1;
        catchsignals();
        const int fd = terminalout();
        if (fd >= 0) {
            tty_ = ::fdopen(fd, "w");
            if (tty_ == nullptr) ::close(fd);
        }
        if (tty_ == nullptr) return;
        const localeuse use(locale_);
        const std::string name(program);
        el_ = el_init_fd(name.c_str(), stdin, tty_, stderr, 0, ::fileno(tty_), 2);
        hist_ = history_winit();
        if (el_ == nullptr || hist_ == nullptr) return;
        HistEventW ev;
        history_w(hist_, &ev, H_SETSIZE, static_cast<int>(historysize));
        history_w(hist_, &ev, H_SETUNIQUE, 1);
        for (const auto &e : history_.entries()) {
            const std::wstring w = decode(e);
            history_w(hist_, &ev, H_ENTER, w.c_str());
        }
        el_set(el_, EL_EDITOR, "emacs");
        el_set(el_, EL_PROMPT, noprompt);
        el_wset(el_, EL_HIST, history_w, hist_);
        el_set(el_, EL_SIGNAL, 0); // the signals are caught here instead
        el_set(el_, EL_CLIENTDATA, this);
        el_set(el_, EL_GETCFN, readkey);
        // A tab separates words, as it does in any other input.
        el_set(el_, EL_BIND, "^I", "ed-insert", nullptr);
        // Between lines the terminal stays out of its plain line mode, with
        // no echo: keys typed while a line is being worked out are then
        // read by the editor as keys, where the plain mode would echo them
        // twice and turn a Ctrl-D into a NUL.
        el_set(el_, EL_SETTY, "-x", "-icanon", "-echo", nullptr);
        el_set(el_, EL_PREP_TERM, 1);
    }

    ~impl() {
        if (el_ != nullptr) {
            const localeuse use(locale_);
            el_end(el_);
        }
        if (hist_ != nullptr) history_wend(hist_);
        restoreterminal();
        signals.restore = 0;
        releasesignals();
        if (tty_ != nullptr) std::fclose(tty_);
        if (locale_ != nullptr) ::freelocale(locale_);
    }
    impl(const impl &) = delete;
    impl &operator=(const impl &) = delete;

    bool line(std::string &l) {
        if (el_ == nullptr || hist_ == nullptr) return plainline(l);
        while (!over_) {
            abandoned_ = false;
            error_ = 0;
            int count = 0;
            const wchar_t *w = nullptr;
            {
                const localeuse use(locale_);
                w = el_wgets(el_, &count);
                if (w != nullptr && count > 0) {
                    l = encode(w, static_cast<std::size_t>(count));
                    std::wstring entry(w, static_cast<std::size_t>(count));
                    while (!entry.empty() && (entry.back() == L'\n' || entry.back() == L'\r'))
                        entry.pop_back();
                    if (!entry.empty()) {
                        HistEventW ev;
                        history_w(hist_, &ev, H_ENTER, entry.c_str());
                    }
                }
            }
            if (w != nullptr && count > 0) {
                std::string_view kept = l;
                while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r'))
                    kept.remove_suffix(1);
                history_.add(kept);
                return true;
            }
            if (abandoned_ && !over_) {
                // The abandoned line stays in sight; the next starts below it.
                std::fputs("\n", tty_);
                std::fflush(tty_);
                continue;
            }
            over_ = true;
            if (error_ != 0 && error_ != EIO) numerals::readfailed(program_, error_);
            if (!abandoned_ && error_ == 0) {
                // Ctrl-D: whatever comes after the session starts a line.
                std::fputs("\n", tty_);
                std::fflush(tty_);
            }
        }
        return false;
    }

  private:
    static int readkey(EditLine *el, wchar_t *w) {
        impl *self = nullptr;
        el_get(el, EL_CLIENTDATA, &self);
        return self->key(w);
    }

    // One key for the editor: 1 with it, 0 at the end, -1 to give up the line.
    int key(wchar_t *w) {
        while (ready_.empty()) {
            pollfd p{0, POLLIN, 0};
            const int r = ::ppoll(&p, 1, nullptr, &waitmask_);
            if (r < 0 && errno == EINTR) {
                if (signals.interrupted == 0) continue;
                signals.interrupted = 0;
                return interrupt();
            }
            if (r < 0) {
                error_ = errno;
                return -1;
            }
            // A wait that finds keys ready lets no signal in: a Ctrl-C
            // typed after the keys before it is still to be taken.
            if (caughtint_ && takeinterrupt()) return interrupt();
            unsigned char b = 0;
            const ssize_t k = ::read(0, &b, 1);
            if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (k < 0) {
                error_ = errno;
                return -1;
            }
            if (k == 0) {
                over_ = true;
                return 0;
            }
            armed_ = false;
            decoder_.put(b, ready_);
        }
        *w = ready_.front();
        ready_.pop_front();
        return 1;
    }

    // Ctrl-C: the line is given up; a second one in a row, on an empty
    // line, ends the session.
    int interrupt() {
        const LineInfoW *li = el_wline(el_);
        const bool empty = li == nullptr || li->lastchar == li->buffer;
        if (empty && armed_) over_ = true;
        armed_ = true;
        abandoned_ = true;
        ready_.clear();
        errno = EINTR;
        return -1;
    }

    // Takes a Ctrl-C that is waiting; true if there was one.
    static bool takeinterrupt() {
        sigset_t pending;
        sigemptyset(&pending);
        if (::sigpending(&pending) != 0 || sigismember(&pending, SIGINT) != 1) return false;
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, SIGINT);
        int got = 0;
        ::sigwait(&one, &got);
        return true;
    }

    // The terminal read as it is, a line at a time, where no editor could
    // be had.  A Ctrl-C gives up the line typed so far.
    bool plainline(std::string &l) {
        l.clear();
        for (;;) {
            pollfd p{0, POLLIN, 0};
            const int r = ::ppoll(&p, 1, nullptr, &waitmask_);
            if ((r < 0 && errno == EINTR && signals.interrupted != 0) ||
                (r > 0 && caughtint_ && takeinterrupt())) {
                signals.interrupted = 0;
                l.clear();
                continue;
            }
            if (r < 0 && errno == EINTR) continue;
            char c = 0;
            const ssize_t k = r < 0 ? -1 : ::read(0, &c, 1);
            if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (k < 0 && errno != EIO) numerals::readfailed(program_, errno);
            if (k <= 0) return !l.empty();
            l += c;
            if (c == '\n') return true;
        }
    }

    void catchsignals() {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_BLOCK, &none, &oldmask_);
        waitmask_ = oldmask_;
        struct sigaction sa {};
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = oninterrupt;
        // An ignored signal stays ignored, as its starter wanted.
        if (::sigaction(SIGINT, nullptr, &oldint_) == 0 && oldint_.sa_handler != SIG_IGN) {
            ::sigaction(SIGINT, &sa, nullptr);
            // Ctrl-C is taken only while a key is awaited, so that it can
            // never fall between the test for it and the wait.
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, SIGINT);
            ::sigprocmask(SIG_BLOCK, &one, nullptr);
            sigdelset(&waitmask_, SIGINT);
            caughtint_ = true;
        }
        sa.sa_handler = onend;
        for (std::size_t k = 0; k < std::size(endsignals); ++k) {
            if (::sigaction(endsignals[k], nullptr, &oldend_[k]) == 0 &&
                oldend_[k].sa_handler != SIG_IGN) {
                ::sigaction(endsignals[k], &sa, nullptr);
                caughtend_[k] = true;
            }
        }
        sa.sa_handler = onstop;
        if (::sigaction(SIGTSTP, nullptr, &oldstop_) == 0 && oldstop_.sa_handler != SIG_IGN) {
            ::sigaction(SIGTSTP, &sa, nullptr);
            caughtstop_ = true;
        }
    }

    void releasesignals() {
        if (caughtint_) {
            // A Ctrl-C typed after the last key was read is let go.
            takeinterrupt();
            ::sigaction(SIGINT, &oldint_, nullptr);
        }
        for (std::size_t k = 0; k < std::size(endsignals); ++k)
            if (caughtend_[k]) ::sigaction(endsignals[k], &oldend_[k], nullptr);
        if (caughtstop_) ::sigaction(SIGTSTP, &oldstop_, nullptr);
        ::sigprocmask(SIG_SETMASK, &oldmask_, nullptr);
    }

    history history_;
    std::string program_;
    locale_t locale_ = nullptr;
    std::FILE *tty_ = nullptr;
    EditLine *el_ = nullptr;
    HistoryW *hist_ = nullptr;
    decoder decoder_;
    std::deque<wchar_t> ready_;
    bool armed_ = false;     // the last key was a Ctrl-C
    bool abandoned_ = false; // the line was given up
    bool over_ = false;
    int error_ = 0;
    sigset_t oldmask_{}, waitmask_{};
    struct sigaction oldint_ {
    }, oldstop_{};
    struct sigaction oldend_[std::size(endsignals)]{};
    bool caughtint_ = false, caughtstop_ = false;
    bool caughtend_[std::size(endsignals)]{};
};

session::session(std::string_view program) : impl_(std::make_unique<impl>(program)) {}

session::~session() = default;

bool session::line(std::string &l) {
    return impl_->line(l);
}

void interact(std::string_view program, numerals::writer &out,
              const std::function<bool(numerals::reader &)> &run) {
    session term(program);
    std::string l;
    while (term.line(l)) {
        std::size_t at = 0;
        numerals::reader words(
            [&](char *p, std::size_t n) -> long {
                const std::size_t k = std::min(n, l.size() - at);
                std::memcpy(p, l.data() + at, k);
                at += k;
                return static_cast<long>(k);
            },
            &out);
        try {
            if (!run(words)) return;
        } catch (const numerals::fatal &f) {
            if (out.failed()) throw;
            out.flush();
            std::fwrite(f.message().data(), 1, f.message().size(), stderr);
        }
    }
}

} // namespace lineedit
