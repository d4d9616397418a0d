/*
 * Converts quantities between units as the command line directs, taking them from one argument or
 * from a stream of words. The options are read first into a state, which is then passed by
 * reference through the conversion, so the units, precision and notation set there hold for each
 * result. A number is split from its unit where no input unit was given, read to a double, scaled
 * by the factor between the two units and written in dozenal.
 */
#include "measura/driver.h"

#include "lineedit/lineedit.h"
#include "measura/chars.h"
#include "measura/list.h"
#include "measura/tgm.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/error.h"
#include "numerals/program.h"
#include "numerals/word.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace measura {

namespace {

// A line of unit names is printed with a tab before each name.
struct helpline {
    std::string_view text;
    bool names;
};

// The first line, the name and release, is printed before these.
constexpr helpline helptext[] = {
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
    {"or go to " MEASURA_README " and see ", false},
    {"the documentation.", false},
};

constexpr std::string_view usagetext =
    "Usage:  measura [-ehv] [-k precision] [-i unit] [-o unit] [quantity]\n"
    "Convert a dozenal quantity between TGM, metric and customary units.\n"
    "\n"
    "  -e            print the result in dozenal exponential notation\n"
    "  -h            list the unit names and exit\n"
    "  -i unit       the unit of the quantity (else the quantity carries it: 1_gali)\n"
    "  -k precision  dozenal digits after the zenimal point (default 4)\n"
    "  -o unit       the unit of the result (default: the TGM unit of its kind)\n"
    "  -v            print the version and exit\n"
    "  --help        print this text and exit\n"
    "  --list [kind] list the units, or those of a kind (length) or of a unit's\n"
    "                kind (m), one a line, and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "The quantity is the first argument after the options.  Without one,\n"
    "measura reads quantities from standard input, words separated by blanks,\n"
    "tabs or newlines, and prints one line for each.\n"
    "For unit names, prefixes and compound units, see man measura.\n";

[[noreturn]] void fail(const char *message) {
    throw numerals::fatal(message, 1);
}

// An option that takes a unit. The pointer to member says which string of state it fills, so
// setunit serves every row of the table with the same code.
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
    // With -k6 the rest is "6" and is the value; with -k 6 the rest is empty, so argv[next] is
    // taken and next moves past it, which keeps scanopts from reading it as the quantity. That
    // next argument is not tested here, so callers must check its first character.
    if (starts(*rest)) return rest;
    if (next >= argc) return nullptr;
    return argv[next++];
}

bool isnumeralstart(char c) {
    return numerals::isdozdig(c) != 0;
}

bool unitstart(char c) {
    return isunitstart(c);
}

void setprecision(state &st, const char *rest, int &next, int argc, char *argv[]) {
    const char *text = optvalue(rest, isnumeralstart, next, argc, argv);
    if (text == nullptr || !isnumeralstart(*text))
        throw numerals::fatal(std::string(numerals::badprecision), 1);
    st.places = numerals::dozprecis(text);
    if (st.places < 0) throw numerals::fatal(std::string(numerals::badprecision), 1);
}

void setunit(state &st, const unitoption &opt, const char *rest, int &next, int argc,
             char *argv[]) {
    const char *text = optvalue(rest, unitstart, next, argc, argv);
    if (text == nullptr) fail(opt.missing);
    // Refusing a blank first character also keeps the blank in state::inp and state::outp a sure
    // mark that no unit was given. A text longer than unitlen is cut below, not refused.
    if (!isunitstart(*text)) fail(opt.invalid);
    (st.*opt.unit).assign(text, strnlen(text, unitlen));
}

void print(state &st, numerals::writer &out) {
    numerals::dozwrite(out, st.doznum, st.value, st.places, st.expnot);
}

void printversion(numerals::writer &out) {
    std::string line(program);
    line += ' ';
    line += release;
    numerals::version(out, line);
}

} // namespace

void helpfunc(numerals::writer &out) {
    out.put(program);
    out.put(", ");
    out.put(release);
    out.put(".\n");
    for (const auto &line : helptext) {
        if (!line.names) {
            out.put(line.text);
        } else {
            // For "Tm Gf" blank is 2: "Tm" is printed and rest becomes "Gf". There find gives
            // npos, for which substr takes all that is left, and rest is emptied to end the loop.
            std::string_view rest = line.text;
            while (!rest.empty()) {
                const std::size_t blank = rest.find(' ');
                out.put('\t');
                out.put(rest.substr(0, blank));
                rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
            }
        }
        out.put('\n');
    }
}

void usage(numerals::writer &out) {
    out.put(usagetext);
}

int getunit(std::string_view &s, std::string_view &unit) {
    std::size_t sep = 0;
    while (sep < s.size() && numerals::isdozdig(s[sep])) ++sep;
    // In 1_gali sep stops at 1, so unit becomes gali and s becomes 1. In 12 sep is 2 and in 1_ it
    // is 1; both make sep + 1 reach the size and fail, so the substr below never starts past the
    // end.
    if (sep + 1 >= s.size())
        fail("measura:  no input unit specified;\nUsage:  measura -i input unit value\n");
    unit = s.substr(sep + 1, unitlen);
    s = s.substr(0, sep);
    return 0;
}

int scanopts(state &st, int argc, char *argv[], numerals::writer &out) {
    int next = 1;
    while (next < argc) {
        const char *arg = argv[next];
        // A dash before a decimal digit or a point begins a negative quantity, such as -5_ft, and
        // so ends the options.
        if (arg[0] != '-' || isdecimal(arg[1]) || arg[1] == '.') break;
        ++next;
        // The long words are compared whole before the letters are tried; otherwise the second
        // dash of --help would be reported as an illegal letter and its h would print the unit
        // list.
        if (std::strcmp(arg, "--help") == 0) {
            usage(out);
            return -1;
        }
        if (std::strcmp(arg, "--version") == 0) {
            printversion(out);
            return -1;
        }
        if (std::strcmp(arg, "--list") == 0) {
            listunits(out, next < argc ? argv[next] : nullptr);
            return -1;
        }
        for (const char *p = arg + 1; *p != '\0'; ++p) {
            const char letter = *p;
            if (letter == 'e') {
                st.expnot = 1;
            } else if (letter == 'v') {
                printversion(out);
                return -1;
            } else if (letter == 'h') {
                helpfunc(out);
                return -1;
            } else if (letter == 'k') {
                setprecision(st, p + 1, next, argc, argv);
                // The rest of this argument is finished with: in -ek6 the 6 is the precision, and
                // going on would report it as an illegal letter.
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

void fromargument(state &st, std::string_view arg, numerals::writer &out) {
    std::string_view number = arg;
    std::string_view unit = st.inp;
    // With -i the whole argument is the number; otherwise getunit narrows number and points unit
    // at the text after the separator.
    if (st.inp[0] == ' ') getunit(number, unit);
    std::string from(unit);
    st.value = numerals::doztodec(number);
    st.value = getanswer(st.outp, from, st.value);
    print(st, out);
}

// Words and units are views into the input; a unit met before is not read
// again, and with -i the one unit is read at the first word.
void fromstdin(state &st, numerals::reader &in, numerals::writer &out) {
    // Lives for one call. In a terminal session each line is a call, so the remembered factors and
    // f start afresh there, while st carries over from line to line.
    knownunits known;
    double f = 0;
    bool once = false; // f holds the factor of -i
    std::string_view word;
    while (in.word(word)) {
        std::string_view unit = st.inp;
        if (st.inp[0] == ' ' || st.nounit) {
            getunit(word, unit);
            st.nounit = 1;
        }
        st.value = numerals::doztodec(word);
        if (st.nounit) {
            st.value = getanswer(known, st.outp, unit, st.value);
        } else {
            // With one input unit the factor is the same for each word, so after the first a
            // conversion is a single multiplication. Input without words never reads the unit.
            if (!once) {
                f = 1 * known.domain(st.outp, unit);
                once = true;
            }
            st.value = st.value * f;
        }
        print(st, out);
    }
    // The loop ends both at the end of the input and on a read failure; error tells them apart,
    // after the words before it have been converted.
    if (in.error() != 0) numerals::readfailed(program, in.error());
}

int run(int argc, char *argv[], numerals::writer &out, int infd) {
    state st;
    const int quantity = scanopts(st, argc, argv, out);
    if (quantity < 0) return 0;
    // A quantity argument wins over standard input, and arguments after it are not looked at.
    // Without one, a session is used just for descriptor 0 at a terminal; another descriptor is
    // read as a plain stream.
    if (quantity < argc) {
        fromargument(st, argv[quantity], out);
    } else if (infd == 0 && isatty(infd) != 0) {
        // A mistake at a terminal costs its line, not the session.
        lineedit::interact(program, out, [&](numerals::reader &line) {
            fromstdin(st, line, out);
            return true;
        });
    } else {
        numerals::reader in(infd, &out);
        fromstdin(st, in, out);
    }
    return 0;
}

} // namespace measura
