#include "calendo/datetool.h"
#include "calendo/get_symmdate.h"
#include "calendo/process_date.h"
#include "numerals/conv.h"
#include "numerals/error.h"
#include "numerals/output.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <unistd.h>

namespace {

using calendo::datetool;

const char rfcformat[] = "%a, %d %b %Y %T %z";
const char isoformat[] = "%Y-%m-%d %T%z";
const char defaultformat[] = "@c";

void version() {
    std::puts("calendo v2.6");
    for (const char *line : numerals::notice) std::puts(line);
}

// The calendar modes: -s prints in the Symmetry calendar, -S reads in it, and
// -Y (or both) does both; next gives the new mode for each of the modes 0 to 3.
void setmode(datetool &d, const int (&next)[4]) {
    d.usesymm = next[d.usesymm];
}
void printsymmetry(datetool &d, const char *) {
    setmode(d, {1, 1, 3, 3});
}
void readsymmetry(datetool &d, const char *) {
    setmode(d, {2, 3, 2, 3});
}
void bothsymmetry(datetool &d, const char *) {
    setmode(d, {3, 3, 3, 3});
}

// The one record is refilled, so a -d date before -u is lost.
void universal(datetool &d, const char *) {
    calendo::refill(d, true);
    d.uflag = true;
}

void mailformat(datetool &d, const char *) {
    d.format = rfcformat;
    d.formatset = true;
}

void numericformat(datetool &d, const char *) {
    d.format = isoformat;
    d.formatset = true;
}

// Read at once, in the mode of the moment; a mode of 3 is 1 afterwards.
void readdate(datetool &d, const char *arg) {
    d.date = true;
    calendo::process_date(arg, d.thetime, d.usesymm);
    calendo::get_symmdate(d.thetime, d.usesymm);
}

void openfile(datetool &d, const char *arg) {
    d.fp.reset(std::fopen(arg, "r"));
    if (!d.fp)
        throw numerals::fatal("calendo:  error:  can't open file " + std::string(arg) + "\n", 6);
    d.filename = arg;
}

struct option {
    int letter;
    void (*act)(datetool &d, const char *arg);
};

constexpr option options[] = {
    {'s', printsymmetry}, {'S', readsymmetry},  {'Y', bothsymmetry}, {'u', universal},
    {'R', mailformat},    {'c', numericformat}, {'d', readdate},     {'f', openfile},
};

const option *findoption(int letter) {
    for (const option &o : options)
        if (o.letter == letter) return &o;
    return nullptr;
}

int run(int argc, char *argv[]) {
    datetool d(std::time(nullptr));
    opterr = 0;
    int opt;
    while ((opt = getopt(argc, argv, "vsSYuRcd:f:")) != -1) {
        if (opt == 'v') {
            version();
            return 0;
        }
        const option *o = findoption(opt);
        if (o == nullptr) return 1;
        o->act(d, optarg);
    }
    if (!d.formatset) d.format = optind < argc ? argv[optind] : defaultformat;

    // Without a -d date the clock's date is converted, and the mode kept.
    if (d.usesymm != 0 && !d.date) {
        d.oldusesymm = d.usesymm;
        calendo::get_symmdate(d.thetime, d.usesymm);
        d.usesymm = d.oldusesymm;
    }
    d.buffer = d.format;
    d.buffer2 = d.format;
    if (d.fp)
        calendo::fileloop(d, stdout);
    else
        calendo::outputchain(d, stdout);
    return 0;
}

// Whatever was printed for earlier lines goes out before the message.
int fail(const char *message, int status) {
    numerals::flushout("calendo");
    std::fputs(message, stderr);
    return status;
}

} // namespace

int main(int argc, char *argv[]) {
    numerals::bufferout();
    try {
        const int status = run(argc, argv);
        return numerals::flushout("calendo") ? status : 1;
    } catch (const numerals::fatal &f) {
        return fail(f.message().c_str(), f.status());
    } catch (const std::bad_alloc &) {
        return fail("calendo:  error:  insufficient memory\n", 5);
    }
}
