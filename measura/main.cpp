#include "measura/tgm.h"
#include "numerals/conv.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/error.h"
#include "numerals/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::size_t unitlen = 19; // a unit text is cut to this many characters
constexpr int wordlim = 1000;       // a word from standard input keeps 998 of its characters

const char *const program = "measura";

struct state {
    std::string inp = " ";  // input unit; a blank first means none was given
    std::string outp = " "; // output unit; a blank first means the TGM unit
    std::string doznum;     // the word read, then the printed result
    int places = 4;
    char expnot = 0;
    double value = 0;
    char nounit = 0; // every standard-input word carries its own unit
};

// A line of unit names is printed with a tab before each name.
struct helpline {
    std::string_view text;
    bool names;
};

constexpr helpline helptext[] = {
    {"measura, v3.0.", false},
    {"Usage:  measura -i input unit -o output unit quantity", false},
    {"Acceptable units:", false},
    {"TGM:", false},
    {"Tm Gf Mz Vl G", true},
    {"Sf Vm Dz Vv Mv", true},
    {"Mg Tz Pm Wg Pv", true},
    {"Vsd Vsn Fq rGf rVl", true},
    {"rG RMv RMg QMz Kr", true},
    {"Pl Og Go Ql Kp", true},
    {"Mt Fm Fz Gn Lk", true},
    {"Mb Pz QPz Lp Ld", true},
    {"Sz QLd Cg Ck Csp", true},
    {"Cdu Tgr Wsp Fl Vsp", true},
    {"Ag RQl Ry Edu Im", true},
    {"Qz Dp Egr RFm Mgr", true},
    {"Lq Kn PGf Lf Osp", true},
    {"Mlz Slz Vlz Mlv Mlm", true},
    {"Wlz Eul Clz Olz", true},
    {"Metric:", false},
    {"s m ang fm ha", true},
    {"g u Da L N", true},
    {"dyn kgf Pa bar J", true},
    {"erg eV W Wh Hz", true},
    {"rad A V ohm mho", true},
    {"S C F Wb T", true},
    {"H lm cd K At", true},
    {"mol", true},
    {"Customary/Imperial:", false},
    {"ft yd in au ly", true},
    {"pc rod mil fath furl", true},
    {"mi nmi kn acre lb", true},
    {"st oz toni tonc cw", true},
    {"st ozt lbt gali galc", true},
    {"qti qtc pti ptc cpi", true},
    {"cpc tbsi tbsc tspi tspc", true},
    {"flozi flozc lbf slug inHg", true},
    {"btu hp RPM deg min", true},
    {"hr day wk yr yrlp", true},
    {"For more information, please see the man page, ", false},
    {"or go to https://github.com/dozenal-suite/dozenal#readme and see ", false},
    {"the documentation.", false},
};

int helpfunc() {
    for (const auto &line : helptext) {
        if (!line.names) {
            std::fwrite(line.text.data(), 1, line.text.size(), stdout);
        } else {
            std::string_view rest = line.text;
            while (!rest.empty()) {
                const std::size_t blank = rest.find(' ');
                const std::string_view name = rest.substr(0, blank);
                std::putchar('\t');
                std::fwrite(name.data(), 1, name.size(), stdout);
                rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
            }
        }
        std::putchar('\n');
    }
    return 0;
}

void version() {
    std::puts("measura v3.0");
    for (const char *line : numerals::notice) std::puts(line);
}

bool isdecimal(char c) {
    return c >= '0' && c <= '9';
}
bool isunitstart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isdecimal(c) || c == '_';
}

[[noreturn]] void fail(const char *message) {
    throw numerals::fatal(message, 1);
}

// The quantity word is a number, one separator character of any kind, and the unit.
int getunit(std::string &s, std::string &inp) {
    std::size_t sep = 0;
    while (sep < s.size() && numerals::isdozdig(s[sep])) ++sep;
    if (sep + 1 >= s.size())
        fail("measura:  no input unit specified;\nUsage:  measura -i input unit value\n");
    inp.assign(s, sep + 1, unitlen);
    s.resize(sep);
    return 0;
}

struct unitoption {
    char letter;
    std::string state::*unit;
    const char *missing;
    const char *invalid;
};

constexpr unitoption unitoptions[] = {
    {'i', &state::inp, "measura:  no input unit\n", "measura:  invalid input unit\n"},
    {'o', &state::outp, "measura:  no output unit\n", "measura:  invalid output unit\n"},
};

const unitoption *unitoptionof(char letter) {
    for (const auto &opt : unitoptions)
        if (opt.letter == letter) return &opt;
    return nullptr;
}

// The value of an option letter: the rest of its argument when that begins
// as a value would, else the next argument, which is consumed.
const char *optvalue(const char *rest, bool (*starts)(char), int &next, int argc, char *argv[]) {
    if (starts(*rest)) return rest;
    if (next >= argc) return nullptr;
    return argv[next++];
}

bool isnumeralstart(char c) {
    return numerals::isdozdig(c) != 0;
}

void setprecision(state &st, const char *rest, int &next, int argc, char *argv[]) {
    const char *text = optvalue(rest, isnumeralstart, next, argc, argv);
    if (text == nullptr || !isnumeralstart(*text)) fail("doz:  invalid precision quantity\n");
    st.places = numerals::dozprecis(text);
    if (st.places < 0) fail("doz:  invalid precision quantity\n");
}

void setunit(state &st, const unitoption &opt, const char *rest, int &next, int argc,
             char *argv[]) {
    const char *text = optvalue(rest, isunitstart, next, argc, argv);
    if (text == nullptr) fail(opt.missing);
    if (!isunitstart(*text)) fail(opt.invalid);
    (st.*opt.unit).assign(text, strnlen(text, unitlen));
}

// Gives the index of the quantity argument (argc when there is none), or -1
// once -h or -v has printed its text.
int scanopts(state &st, int argc, char *argv[]) {
    int next = 1;
    while (next < argc) {
        const char *arg = argv[next];
        if (arg[0] != '-' || isdecimal(arg[1]) || arg[1] == '.') break;
        ++next;
        for (const char *p = arg + 1; *p != '\0'; ++p) {
            const char letter = *p;
            if (letter == 'e') {
                st.expnot = 1;
            } else if (letter == 'v') {
                version();
                return -1;
            } else if (letter == 'h') {
                helpfunc();
                return -1;
            } else if (letter == 'k') {
                setprecision(st, p + 1, next, argc, argv);
                break;
            } else if (const unitoption *opt = unitoptionof(letter)) {
                setunit(st, *opt, p + 1, next, argc, argv);
                break;
            } else {
                std::fprintf(stderr, "measura:  illegal option \"%c\"\n", letter);
            }
        }
    }
    return next;
}

void fromargument(state &st, const char *arg) {
    std::string quantity = arg;
    if (st.inp[0] == ' ') getunit(quantity, st.inp);
    st.value = numerals::doztodec(quantity);
    st.value = measura::getanswer(st.outp, st.inp, st.value);
    numerals::dozprint(st.doznum, st.value, st.places, st.expnot);
}

void fromstdin(state &st) {
    measura::knownunits known;
    const bool interactive = isatty(STDIN_FILENO) != 0;
    int n;
    while ((n = numerals::getword(st.doznum, wordlim, stdin)) != -1) {
        if (n == 0) continue; // two separators in a row hold no quantity
        if (st.inp[0] == ' ' || st.nounit) {
            getunit(st.doznum, st.inp);
            st.nounit = 1;
        }
        st.value = numerals::doztodec(st.doznum);
        st.value = measura::getanswer(known, st.outp, st.inp, st.value);
        numerals::dozprint(st.doznum, st.value, st.places, st.expnot);
        if (interactive) std::fflush(stdout);
    }
    if (std::ferror(stdin)) {
        std::string message = "measura:  error:  cannot read standard input: ";
        message += std::strerror(errno);
        message += '\n';
        throw numerals::fatal(message, 1);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    numerals::bufferout();
    state st;
    try {
        const int quantity = scanopts(st, argc, argv);
        if (quantity >= argc) {
            fromstdin(st);
        } else if (quantity >= 0) {
            fromargument(st, argv[quantity]);
        }
    } catch (const numerals::fatal &f) {
        numerals::flushout(program);
        std::fwrite(f.message().data(), 1, f.message().size(), stderr);
        return f.status();
    }
    return numerals::flushout(program) ? 0 : 1;
}
