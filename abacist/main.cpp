#include "abacist/calculator.h"
#include "abacist/getop.h"
#include "abacist/stack.h"
#include "numerals/conv.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/error.h"
#include "numerals/output.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace abacist;

constexpr const char *program = "abacist";
constexpr const char *badprecision = "doz:  invalid precision quantity\n";

struct settings {
    int places = 4;
    char expnot = 0;
};

void version() {
    std::puts("abacist v3.1");
    for (const char *line : numerals::notice) std::puts(line);
}

void unknown(std::string_view word) {
    std::string m = "abacist:  unknown operator ";
    m += word;
    m += '\n';
    std::fwrite(m.data(), 1, m.size(), stderr);
}

// One option letter other than k and v.
void option(calculator &c, settings &set, char ch) {
    switch (ch) {
    case 'd': c.angletype = 1; break;
    case 'r': c.angletype = 0; break;
    case 'z': c.angletype = 2; break;
    case 'e': set.expnot = 1; break;
    case '.': break;
    default:
        if (ch >= '0' && ch <= '9') break;
        std::fprintf(stderr, "doz:  illegal option \"%c\"\n", ch);
    }
}

// Scans the options; gives the index of the expression argument (argc when
// there is none), or -1 when -v asks for the version text alone.
int options(int argc, char *argv[], calculator &c, settings &set) {
    int a = 1;
    while (a < argc && argv[a][0] == '-') {
        const char *p = argv[a] + 1;
        while (*p != '\0') {
            if (*p == 'v') return -1;
            if (*p != 'k') {
                option(c, set, *p++);
                continue;
            }
            const char *text = p + 1;
            if (!numerals::isdozdig(*text)) {
                if (a + 1 >= argc || !numerals::isdozdig(argv[a + 1][0]))
                    throw numerals::fatal(badprecision, 1);
                text = argv[++a];
            }
            set.places = numerals::dozprecis(text);
            if (set.places < 0) throw numerals::fatal(badprecision, 1);
            // The rest of the precision text is scanned as option letters.
            p = text + 1;
        }
        ++a;
    }
    return a;
}

// One word of the expression: the value it yields, none for a number or an
// unknown word.
std::optional<double> commandcalc(calculator &c, const std::string &word, int type, int &places) {
    if (type == number) {
        push(c, numerals::doztodec(word));
        return std::nullopt;
    }
    const int code = getop(c, word);
    if (code == notop) {
        unknown(word);
        return std::nullopt;
    }
    bool print = false;
    return operate(c, code, places, print);
}

// The expression prints the value of its last word, with the precision a
// "k" in it may have set.  When the last word yields no value (a number, an
// unknown word, no word at all) there is no result and nothing is printed.
void expression(calculator &c, std::string_view s, settings set) {
    std::string word;
    std::string work;
    std::optional<double> answer;
    int type;
    while ((type = commandops(c, s, word)) != nomore) {
        const std::optional<double> value = commandcalc(c, word, type, set.places);
        // A comment changes nothing, not even which value is printed.
        if (word[0] != '#') answer = value;
        if (c.quit) return;
    }
    if (answer) numerals::dozprint(work, *answer, set.places, set.expnot);
}

// The interactive run: a result at every "=", shown at once to a user at a terminal.
int runcalc(calculator &c, int places, char expnot, std::FILE *in) {
    const bool terminal = isatty(fileno(in)) != 0;
    std::string s;
    std::string work;
    bool print = false;
    double answer = 0;
    int type;
    while ((type = gettype(s, in)) != nomore) {
        if (type == number) {
            push(c, numerals::doztodec(s));
        } else {
            const int code = getop(c, s);
            if (code == notop)
                unknown(s);
            else
                answer = operate(c, code, places, print);
            if (c.quit) return -1;
        }
        if (print) {
            numerals::dozprint(work, answer, places, expnot);
            print = false;
            if (terminal) std::fflush(stdout);
        }
    }
    return -1;
}

int run(int argc, char *argv[]) {
    calculator c;
    settings set;
    const int a = options(argc, argv, c, set);
    if (a < 0) {
        version();
    } else if (a < argc) {
        expression(c, argv[a], set);
    } else {
        runcalc(c, set.places, set.expnot, stdin);
    }
    clean(c);
    return numerals::flushout(program) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    numerals::bufferout();
    try {
        return run(argc, argv);
    } catch (const numerals::fatal &f) {
        numerals::flushout(program);
        std::fputs(f.message().c_str(), stderr);
        return f.status();
    }
}
