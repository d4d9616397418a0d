#include "abacist/driver.h"

#include "abacist/getop.h"
#include "abacist/stack.h"
#include "lineedit/lineedit.h"
#include "numerals/chars.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/error.h"
#include "numerals/program.h"
#include "numerals/word.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <unistd.h>

namespace abacist {

namespace {

constexpr std::string_view usage =
    "usage: abacist [-derz] [-k precision] [--] [expression]\n"
    "       abacist -v | --version | --help\n"
    "  -d            angles in degrees\n"
    "  -r            angles in radians\n"
    "  -z            angles in half-turns (the default)\n"
    "  -e            results in exponential notation\n"
    "  -k precision  dozenal digits after the point (default 4)\n"
    "  -v, --version the version\n"
    "  --help        this text\n"
    "  --            the end of the options: the expression may begin with -\n"
    "The expression, or else standard input, holds dozenal numbers and operators\n"
    "in reverse Polish order; \"=\" prints a result.  The stack itself: dup swap\n"
    "drop clear depth stack.  For operators, variables and comments see man abacist\n";

// One option letter other than k and v.
void option(calculator &c, char ch) {
    switch (ch) {
    case 'd': c.angletype = 1; break;
    case 'r': c.angletype = 0; break;
    case 'z': c.angletype = 2; break;
    case 'e': c.expnot = 1; break;
    case '.': break;
    default:
        if (numerals::isdecimal(ch)) break;
        std::fprintf(stderr, "doz:  illegal option \"%c\"\n", ch);
    }
}

// Straight into the output buffer where the short path knows the line.
void printresult(calculator &c, std::string &line, double value, int places) {
    numerals::dozwrite(*c.out, line, value, places, c.expnot);
}

} // namespace

command options(int argc, char *argv[], calculator &c) {
    command cmd;
    int a = 1;
    while (a < argc && argv[a][0] == '-') {
        const std::string_view arg = argv[a];
        if (arg == "--") {
            ++a;
            break;
        }
        if (arg == "--help") {
            cmd.action = command::help;
            return cmd;
        }
        if (arg == "--version") {
            cmd.action = command::version;
            return cmd;
        }
        const char *p = argv[a] + 1;
        while (*p != '\0') {
            if (*p == 'v') {
                cmd.action = command::version;
                return cmd;
            }
            if (*p != 'k') {
                option(c, *p++);
                continue;
            }
            const char *text = p + 1;
            if (!numerals::isdozdig(*text)) {
                if (a + 1 >= argc || !numerals::isdozdig(argv[a + 1][0]))
                    throw numerals::fatal(std::string(numerals::badprecision), 1);
                text = argv[++a];
            }
            cmd.places = numerals::dozprecis(text);
            if (cmd.places < 0) throw numerals::fatal(std::string(numerals::badprecision), 1);
            // The rest of the precision text is scanned as option letters.
            p = text + 1;
        }
        ++a;
    }
    if (a < argc) cmd.expression = a;
    return cmd;
}

// The expression prints the value of its last word, with the precision a
// "k" in it may have set.  When the last word yields no value (a number, an
// unknown word, an operator on the stack, no word at all) nothing is printed.
void expression(calculator &c, std::string_view s, int places) {
    std::string word;
    std::string line;
    std::optional<double> answer;
    bool print = false;
    cursor e{s};
    while (commandops(e, word) != nomore) {
        const outcome o = step(c, word, places, print);
        if (c.quit) return;
        // A comment changes nothing, not even which value is printed.
        if (o.code != comment) answer = o.value;
    }
    if (answer) printresult(c, line, *answer, places);
}

namespace {

// One word of the interactive run: false once "quit" ends it.
bool interactive(calculator &c, std::string_view w, int &places, bool &print,
                 std::string &scratch) {
    const outcome o = step(c, w, places, print);
    if (c.quit) return false;
    if (print) {
        printresult(c, scratch, o.value.value_or(0), places);
        print = false;
    }
    return true;
}

} // namespace

void runcalc(calculator &c, int &places, numerals::reader &in) {
    std::string scratch;
    bool print = false;
    std::string_view w;
    while (in.word(w))
        if (!interactive(c, w, places, print, scratch)) return;
    if (in.error() != 0) numerals::readfailed(program, in.error());
}

int run(int argc, char *argv[], numerals::writer &out) {
    calculator c;
    c.out = &out;
    const command cmd = options(argc, argv, c);
    int places = cmd.places;
    if (cmd.action == command::version) {
        numerals::version(out, "abacist v3.1");
    } else if (cmd.action == command::help) {
        out.put(usage);
    } else if (cmd.expression >= 0) {
        expression(c, argv[cmd.expression], places);
    } else if (isatty(0) != 0) {
        // A mistake at a terminal costs its line, not the session: the
        // stack, the variables and the precision stay.
        lineedit::interact(program, out, [&](numerals::reader &line) {
            runcalc(c, places, line);
            return !c.quit;
        });
    } else {
        numerals::reader in(0, &out);
        runcalc(c, places, in);
    }
    clean(c);
    return 0;
}

} // namespace abacist
