// abacist and measura at a terminal, used as a person uses them and attacked
// as one might: standard output at the terminal or redirected to a file,
// keys that edit, bytes outside ASCII, Tab, mistakes, Ctrl-C and the signals
// that end a program.  A line at a terminal must give what the same bytes
// give on a pipe, except that a mistake costs only its line.
#include "cli.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using cli::run;

// What the terminal shows of text written to it: each newline as a return
// and a newline.
std::string onscreen(const std::string &text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// How many times text appears in s.
std::size_t count(const std::string &s, const std::string &text) {
    std::size_t n = 0;
    for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
    return n;
}

// Whether the lines of text appear in s in their order, whatever is between.
bool inorder(const std::string &s, const std::string &text) {
    std::size_t at = 0, from = 0;
    while (from < text.size()) {
        std::size_t nl = text.find('\n', from);
        nl = nl == std::string::npos ? text.size() : nl + 1;
        at = s.find(text.substr(from, nl - from), at);
        if (at == std::string::npos) return false;
        at += nl - from;
        from = nl;
    }
    return true;
}

// Where a program's standard output goes: the terminal, or a file.
struct outputplace {
    const char *label;
    bool redirected;
};
constexpr outputplace places[] = {{"output at the terminal", false}, {"output redirected", true}};

// One program at a terminal with its output where place says, and no
// history kept.
struct terminal {
    terminal(const std::string &program, const std::vector<std::string> &args,
             const outputplace &place, const cli::environment &extra = {})
        : redirected(place.redirected), file(folder.path() + "/out"),
          pty(program, args, environment(extra), place.redirected ? file : "") {}

    cli::environment environment(const cli::environment &extra) const {
        cli::environment env = {{"HOME", "/nonexistent"}, {"XDG_STATE_HOME", "relative"}};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }
    // Waits until the program has written text on its standard output.
    bool awaitoutput(const std::string &text) {
        return redirected ? pty.awaitfile(file, text) : pty.await(onscreen(text));
    }
    std::string output() const { return redirected ? cli::slurp(file) : pty.seen(); }

    bool redirected;
    cli::tempdir folder;
    std::string file;
    cli::ptysession pty;
};

// Each program with the arguments its sessions here take: measura converts
// into feet, abacist needs none.
std::vector<std::string> sessionargs(const std::string &program) {
    return program == MEASURA_BIN ? std::vector<std::string>{"-o", "ft"}
                                  : std::vector<std::string>{};
}

struct lineCase {
    const char *label;
    const char *program;
    std::vector<std::string> args;
    std::string typed; // keys, ending with Enter
    std::string piped; // the same line as bytes on a pipe
    std::string shown; // what the echo of the line must hold
};

// Each line, typed, gives the output and the messages that its bytes give on a
// pipe, whether standard output is the terminal or a file; after it the
// session goes on (a last line shows that) and Ctrl-D ends it with status 0
// and the terminal as it was.
TEST(Terminal, ALineGivesWhatItsBytesGiveOnAPipe) {
    const std::vector<lineCase> cases = {
        {"Backspace erases",
         ABACIST_BIN,
         {},
         "12\x7f"
         "3 4 + =\n",
         "13 4 + =\n",
         "3 4 + ="},
        {"Backspace at the start of a word",
         MEASURA_BIN,
         {"-i", "m", "-o", "ft"},
         "5\x7f"
         "1\n",
         "1\n",
         "1"},
        {"the arrows and Ctrl-A edit",
         ABACIST_BIN,
         {},
         "2 3 =\x1b[D\x1b[D *\x01"
         "4 \n",
         "4 2 3 * =\n",
         ""},
        {"Tab separates words", MEASURA_BIN, {"-i", "m", "-o", "ft"}, "1\t2\t3\n", "1\t2\t3\n", ""},
        {"Tab in abacist", ABACIST_BIN, {}, "1\t2\t+\t=\n", "1\t2\t+\t=\n", ""},
        {"a micro sign stays in the unit",
         MEASURA_BIN,
         {"-o", "ft"},
         "5_\xc2\xb5m\n",
         "5_\xc2\xb5m\n",
         ""},
        {"a superscript two stays in the unit",
         MEASURA_BIN,
         {"-o", "ft"},
         "1_m\xc2\xb2\n",
         "1_m\xc2\xb2\n",
         ""},
        {"a Unicode minus is no minus",
         ABACIST_BIN,
         {},
         "10 \xe2\x88\x92"
         "2 + =\n",
         "10 \xe2\x88\x92"
         "2 + =\n",
         ""},
        {"a byte that is no character", ABACIST_BIN, {}, "3 \xff =\n", "3 \xff =\n", ""},
        {"a bad numeral", ABACIST_BIN, {}, "e\n", "e\n", "e"},
        {"two zenimal points", ABACIST_BIN, {}, "1;2;3 =\n", "1;2;3 =\n", "1;2;3 ="},
        {"an unknown unit",
         MEASURA_BIN,
         {"-o", "ft"},
         "1_furlongs\n",
         "1_furlongs\n",
         "1_furlongs"},
        {"a unit of another kind", MEASURA_BIN, {"-o", "ft"}, "1_kg\n", "1_kg\n", "1_kg"},
        {"no unit", MEASURA_BIN, {"-o", "ft"}, "1\n", "1\n", ""},
    };
    // The last line of a session shows that it went on.
    const std::string last = "7 5 - 100 * =\n";
    const std::string lastunit = "1_yd\n";
    for (const char *locale : {"C.UTF-8", "C"}) {
        const cli::environment env = {{"LC_ALL", locale}};
        for (const auto &place : places) {
            for (const auto &c : cases) {
                const std::string label = std::string(c.label) + ", " + place.label + ", " + locale;
                const bool bare = std::find(c.args.begin(), c.args.end(), "-i") != c.args.end();
                const bool measura = std::string(c.program) == MEASURA_BIN;
                const std::string after = !measura ? last : bare ? "3\n" : lastunit;
                const auto pipe = run(c.program, c.args, c.piped, env);
                const auto then = run(c.program, c.args, after, env);
                ASSERT_EQ(then.status, 0) << label;
                terminal t(c.program, c.args, place, env);
                ASSERT_TRUE(t.pty.ready()) << label << t.pty.seen();
                t.pty.type(c.typed);
                if (!c.shown.empty()) {
                    EXPECT_TRUE(t.pty.await(c.shown)) << label << ": the echo\n" << t.pty.seen();
                }
                if (!pipe.err.empty()) {
                    EXPECT_TRUE(t.pty.await(onscreen(pipe.err))) << label << "\n" << t.pty.seen();
                }
                EXPECT_TRUE(t.awaitoutput(pipe.out)) << label << ": what the pipe gives\n"
                                                     << t.output();
                t.pty.type(after);
                EXPECT_TRUE(t.awaitoutput(then.out)) << label << ": the session goes on\n"
                                                     << t.output();
                EXPECT_EQ(t.pty.end(), 0) << label;
                EXPECT_TRUE(t.pty.restored()) << label;
                if (t.redirected) {
                    EXPECT_EQ(t.output(), pipe.out + then.out) << label;
                    EXPECT_EQ(count(t.pty.seen(), onscreen(then.out)), 0u)
                        << label << ": results go to the file alone\n"
                        << t.pty.seen();
                }
            }
        }
    }
}

// A mistake at a terminal costs its line, and keeps the stack, the variables
// and the precision: the session gives what a pipe gives without the lines
// that hold a mistake.  On a pipe the same input ends at the first mistake
// with status 1.
TEST(Terminal, AMistakeCostsItsLineOnly) {
    struct line {
        std::string text;
        bool mistake;
    };
    struct {
        const char *label;
        const char *program;
        std::vector<std::string> args;
        std::vector<line> lines;
    } cases[] = {
        {"abacist",
         ABACIST_BIN,
         {},
         {{"6 k\n", false},
          {"7 dup 2 $x\n", false},
          {"e\n", true},
          {"1e 5 5 5\n", true},
          {"+ $x * =\n", false},
          {"1 2 / =\n", false}}},
        {"measura without -i",
         MEASURA_BIN,
         {"-o", "in"},
         {{"1_ft\n", false},
          {"1_nosuch 1_ft\n", true},
          {"e_ft\n", true},
          {"1_\n", true},
          {"2_ft\n", false}}},
        {"measura with -i",
         MEASURA_BIN,
         {"-i", "ft", "-o", "in"},
         {{"1\n", false}, {"e\n", true}, {"2\n", false}}},
        {"measura with an unknown -i",
         MEASURA_BIN,
         {"-i", "nosuch", "-o", "in"},
         {{"1\n", true}, {"2\n", true}}},
    };
    for (const auto &c : cases) {
        std::string all, good;
        for (const auto &l : c.lines) {
            all += l.text;
            if (!l.mistake) good += l.text;
        }
        const auto piped = run(c.program, c.args, all);
        EXPECT_EQ(piped.status, 1) << c.label << ": a pipe ends at the first mistake";
        const auto want = run(c.program, c.args, good);
        ASSERT_EQ(want.status, 0) << c.label;
        if (!want.out.empty()) {
            EXPECT_NE(piped.out, want.out) << c.label;
        }
        for (const auto &place : places) {
            terminal t(c.program, c.args, place);
            ASSERT_TRUE(t.pty.ready()) << c.label;
            for (const auto &l : c.lines) {
                t.pty.type(l.text);
                EXPECT_TRUE(t.pty.await(onscreen(l.text))) << c.label << ", " << place.label;
            }
            t.pty.type("\x04");
            EXPECT_EQ(t.pty.finish(), 0) << c.label;
            EXPECT_TRUE(t.pty.restored()) << c.label;
            EXPECT_TRUE(inorder(t.output(), t.redirected ? want.out : onscreen(want.out)))
                << c.label << "\n"
                << t.output();
            if (t.redirected) {
                EXPECT_EQ(t.output(), want.out) << c.label;
            }
        }
    }
}

// Ctrl-C abandons the line being typed: nothing of it is run.
TEST(Terminal, CtrlCAbandonsTheLine) {
    for (const auto &place : places) {
        terminal t(ABACIST_BIN, {}, place);
        ASSERT_TRUE(t.pty.ready());
        t.pty.type("1 2");
        ASSERT_TRUE(t.pty.await("1 2")) << t.pty.seen();
        t.pty.type("\x03");
        t.pty.type("3 4 + = depth =\n");
        EXPECT_TRUE(t.awaitoutput("7\n0\n")) << place.label << ": an empty stack after 7\n"
                                             << t.output();
        EXPECT_EQ(t.pty.end(), 0) << place.label;
        EXPECT_TRUE(t.pty.restored()) << place.label;
    }
}

// Each way to end a session ends it with status 0, and gives the terminal
// back as it was.
TEST(Terminal, EachWayToEndASession) {
    struct {
        const char *label;
        std::vector<std::string> keys; // each shown before the next is typed
    } cases[] = {
        {"Ctrl-D at the start of a line", {"\x04"}},
        {"Ctrl-C twice on an empty line", {"\x03", "\x03"}},
        {"Ctrl-C on a line, then on the empty line after it", {"5 6", "\x03", "\x03"}},
        {"quit", {"quit\n"}},
    };
    for (const auto &c : cases) {
        for (const char *program : {ABACIST_BIN, MEASURA_BIN}) {
            const bool measura = std::string(program) == MEASURA_BIN;
            if (std::string(c.label) == "quit" && measura) continue;
            for (const auto &place : places) {
                terminal t(program, sessionargs(program), place);
                ASSERT_TRUE(t.pty.ready());
                for (std::size_t k = 0; k < c.keys.size(); ++k) {
                    t.pty.type(c.keys[k]);
                    // A Ctrl-C shows as the start of a fresh line.
                    const std::string shown = c.keys[k] == "\x03" ? "\r\n" : c.keys[k];
                    if (k + 1 < c.keys.size()) {
                        ASSERT_TRUE(t.pty.await(shown)) << c.label << t.pty.seen();
                    }
                }
                EXPECT_EQ(t.pty.finish(), 0) << c.label << ", " << place.label << t.pty.seen();
                EXPECT_TRUE(t.pty.restored()) << c.label << ", " << place.label;
            }
        }
    }
}

// One Ctrl-C on an empty line does not end the session; the next line runs.
TEST(Terminal, OneCtrlCOnAnEmptyLineGoesOn) {
    terminal t(MEASURA_BIN, {"-o", "ft"}, places[0]);
    ASSERT_TRUE(t.pty.ready());
    t.pty.type("\x03");
    ASSERT_TRUE(t.pty.await("\r\n"));
    t.pty.type("1_m\n");
    EXPECT_TRUE(t.pty.await("3;3453\r\n")) << t.pty.seen();
    EXPECT_EQ(t.pty.end(), 0);
}

// A signal that ends the program ends it as that signal, after the terminal
// has been given back as it was, whether it comes while a line is being
// typed or after one.
TEST(Terminal, SignalsGiveTheTerminalBack) {
    for (const int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
        for (const char *program : {ABACIST_BIN, MEASURA_BIN}) {
            for (const bool midline : {false, true}) {
                for (const auto &place : places) {
                    terminal t(program, sessionargs(program), place);
                    ASSERT_TRUE(t.pty.ready());
                    t.pty.type(midline ? "1 2" : "\n");
                    ASSERT_TRUE(t.pty.await(midline ? "1 2" : "\r\n"));
                    t.pty.signal(sig);
                    EXPECT_EQ(t.pty.finish(), 128 + sig)
                        << program << " " << sig << " " << place.label << t.pty.seen();
                    EXPECT_TRUE(t.pty.restored()) << program << " " << sig << " " << place.label;
                }
            }
        }
    }
}

// Without a terminal nothing of this applies: a pipe still ends at a mistake,
// with its status, and takes a Backspace byte as part of a word.
TEST(Terminal, APipeKeepsItsBehaviour) {
    const auto bad = run(ABACIST_BIN, {}, "1 2 + =\ne\n3 =\n");
    EXPECT_EQ(bad.out, "3\n");
    EXPECT_EQ(bad.status, 1);
    const auto backspace = run(ABACIST_BIN, {},
                               "12\x7f"
                               "3 4 + =\n");
    EXPECT_NE(backspace.err.find("abacist:  unknown operator 12\x7f"
                                 "3"),
              std::string::npos)
        << backspace.err;
    const auto unit = run(MEASURA_BIN, {"-o", "ft"}, "1_nosuch\n1_m\n");
    EXPECT_EQ(unit.out, "");
    EXPECT_EQ(unit.status, 1);
}

} // namespace
