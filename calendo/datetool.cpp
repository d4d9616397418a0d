#include "calendo/datetool.h"

#include "calendo/get_symmdate.h"
#include "calendo/irvember.h"
#include "calendo/process_date.h"
#include "calendo/tgm.h"
#include "calendo/zone.h"
#include "numerals/error.h"
#include "numerals/program.h"

#include <cerrno>
#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

namespace calendo {

namespace {

const char rfcformat[] = "%a, %d %b %Y %T %z";
const char isoformat[] = "%Y-%m-%d %T%z";
const char defaultformat[] = "@c";

const char usage[] =
    "Usage: calendo [-sSYuRc] [-d DATE] [-f FILE] [FORMAT]\n"
    "Print a date and time with every number in dozenal.\n"
    "\n"
    "  -d DATE    print the date and time DATE names, in place of the clock's\n"
    "  -f FILE    print the date of each line of FILE ('-' for standard input)\n"
    "  -u         use universal time (UTC)\n"
    "  -s         print the date in the Symmetry calendar\n"
    "  -S         read dates in the Symmetry calendar\n"
    "  -Y         read and print in the Symmetry calendar\n"
    "  -R         use the format \"%a, %d %b %Y %T %z\"\n"
    "  -c         use the format \"%Y-%m-%d %T%z\"\n"
    "  -v         print the version and licence (also --version)\n"
    "  --help     print this help\n"
    "\n"
    "The date comes from the clock, from -d, or from each line of the -f file,\n"
    "with its numbers in dozenal.  A date may be now, today, tomorrow or\n"
    "yesterday, and may move on by whole units after what it names: \"+1 day\",\n"
    "\"-2 weeks\", \"+1 month\", \"+10 years\" (counts in dozenal).  FORMAT holds\n"
    "'%' conversions as strftime knows them and '@' conversions of the time in\n"
    "TGM (\"@@\" prints one '@'); it is \"@c\" when none is given.\n"
    "For more, see man calendo.\n";

// The calendar modes: -s prints in the Symmetry calendar, -S reads in it, and
// -Y (or both) does both; next gives the new mode for each of the modes 0 to 3.
void setmode(datetool &d, const int (&next)[4]) {
    d.usesymm = next[d.usesymm];
}

bool hastgm(std::string_view format) {
    return format.find('@') != std::string_view::npos;
}

// Long options; their codes are no option letters.
constexpr int helpcode = 256;
constexpr int versioncode = 257;
const struct option longoptions[] = {
    {"help", no_argument, nullptr, helpcode},
    {"version", no_argument, nullptr, versioncode},
    {nullptr, 0, nullptr, 0},
};

} // namespace

datefile::datefile(const char *path) : name_(path) {
    if (name_ == "-") {
        fd_ = 0;
        return;
    }
    do fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw numerals::fatal("calendo:  error:  can't open file " + name_ + "\n", 6);
}

datefile::~datefile() {
    if (fd_ > 0) ::close(fd_);
}

datetool::datetool(std::time_t now) : curtime(now), thetime{} {
    refill(*this, false);
}

void refill(datetool &d, bool utc) {
    d.pendingzone.reset();
    if (utc)
        gmtime_r(&d.curtime, &d.thetime);
    else
        localtime_r(&d.curtime, &d.thetime);
    d.held = d.clock = d.thetime;
}

namespace {

bool symmetryinput(int usesymm) {
    return usesymm == 2 || usesymm == 3;
}

// A Gregorian record in the Symmetry calendar.
std::tm symmetryof(std::tm t) {
    int gregoriantosymmetry = 1;
    get_symmdate(t, gregoriantosymmetry);
    return t;
}

// The Gregorian record t, in place, in the calendar that dates are printed
// in; the mode of reading both ways becomes that of printing in the Symmetry
// calendar.
void outcalendar(std::tm &t, int &usesymm) {
    if (usesymm == 3) usesymm = 1;
    if (usesymm == 1) get_symmdate(t, usesymm);
}

} // namespace

void readdate(datetool &d, std::string_view s) {
    // The string is laid over the date held in the calendar it is read in.
    if (symmetryinput(d.usesymm)) {
        std::tm date = symmetryof(d.held);
        process_date(s, date, d.usesymm, symmetryof(d.clock));
        int symmetrytogregorian = 2;
        get_symmdate(date, symmetrytogregorian);
        d.held = date;
    } else {
        process_date(s, d.held, d.usesymm, d.clock);
    }
    d.thetime = d.held;
    outcalendar(d.thetime, d.usesymm);
    // The zone in force is found from the Gregorian date, when it is printed.
    if (d.uflag)
        d.pendingzone.reset();
    else
        d.pendingzone = d.held;
}

bool needszone(std::string_view format) {
    // The '@' conversions can build '%' conversions of their own.
    return format.find_first_of("@zZs") != std::string_view::npos;
}

void settlezone(datetool &d) {
    if (!d.pendingzone) return;
    if (d.zoneneeded) {
        if (!d.zone) d.zone.emplace();
        std::tm &gregorian = *d.pendingzone;
        d.zone->fill(gregorian);
        for (std::tm *t : {&d.thetime, &d.held}) {
            t->tm_isdst = gregorian.tm_isdst;
            t->tm_gmtoff = gregorian.tm_gmtoff;
            t->tm_zone = gregorian.tm_zone;
        }
    }
    d.pendingzone.reset();
}

void chain::setformat(std::string_view format, bool compile) {
    format_ = format;
    compiled_.reset();
    if (compile && !hastgm(format)) compiled_.emplace(format);
}

void chain::print(std::tm thetime, int usesymm, numerals::writer &out) {
    if (compiled_) {
        line_.clear();
        compiled_->expand(line_, thetime, usesymm);
    } else {
        line_ = format_;
        tgmify(line_, thetime, keep_);
        // The '%' conversions, in room kept from the line before.
        if (line_.find('%') != std::string::npos) {
            general_.compile(line_, keep_);
            scratch_.clear();
            general_.expand(scratch_, thetime, usesymm);
            line_.swap(scratch_);
        }
    }
    if (thetime.tm_yday > 31) dectoirv(line_, thetime);
    if (usesymm == 0 || usesymm == 2) irvtojan(line_);
    line_ += '\n';
    out.put(line_);
}

void outputchain(datetool &d, numerals::writer &out) {
    settlezone(d);
    d.output.print(d.thetime, d.usesymm, out);
}

void fileline(datetool &d, std::string_view line, numerals::writer &out) {
    // A carriage return before the newline, or at the end, ends the line too.
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n")
        line.remove_suffix(2);
    else if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const int oldusesymm = d.usesymm;
    readdate(d, line);
    outputchain(d, out);
    d.usesymm = oldusesymm;
    // -u asked for universal time: every line starts again from the start
    // instant in UTC, whatever the calendar mode.
    if (d.uflag) refill(d, true);
}

void fileloop(datetool &d, numerals::writer &out) {
    // The reader writes out the answers so far before it waits for more
    // lines: someone typing the dates, or a coprocess, sees each at once.
    numerals::reader in(d.file->fd(), &out);
    std::string_view line;
    while (in.line(line)) fileline(d, line, out);
    if (in.error() == ENOMEM) throw std::bad_alloc();
    if (in.error() != 0)
        throw numerals::fatal("calendo:  error:  can't read file " + d.file->name() + "\n", 6);
}

int run(int argc, char *argv[], numerals::writer &out, std::time_t now) {
    datetool d(now);
    optind = 0; // a fresh scan, also when run is called again
    opterr = 1;
    int opt;
    while ((opt = getopt_long(argc, argv, "vsSYuRcd:f:", longoptions, nullptr)) != -1) {
        switch (opt) {
        case 'v':
        case versioncode: numerals::version(out, "calendo v2.6"); return 0;
        case helpcode: out.put(usage); return 0;
        case 's': setmode(d, {1, 1, 3, 3}); break;
        case 'S': setmode(d, {2, 3, 2, 3}); break;
        case 'Y': setmode(d, {3, 3, 3, 3}); break;
        case 'u':
            // The one record is refilled, so a -d date before -u is lost.
            refill(d, true);
            d.uflag = true;
            break;
        case 'R':
            d.format = rfcformat;
            d.formatset = true;
            break;
        case 'c':
            d.format = isoformat;
            d.formatset = true;
            break;
        case 'd':
            // Read at once, in the mode of the moment; a mode of 3 is 1 afterwards.
            d.date = true;
            readdate(d, optarg);
            break;
        case 'f': d.file = std::make_unique<datefile>(optarg); break;
        default:
            // getopt has said what is wrong.
            std::fputs("Try 'calendo --help'.\n", stderr);
            return 1;
        }
    }
    if (!d.formatset) d.format = optind < argc ? argv[optind] : defaultformat;
    d.output.setformat(d.format);
    d.zoneneeded = needszone(d.format);

    // Without a -d date the clock's date is printed in the output calendar,
    // and the mode kept.
    if (!d.date) {
        int mode = d.usesymm;
        d.thetime = d.held;
        outcalendar(d.thetime, mode);
    }
    if (d.file)
        fileloop(d, out);
    else
        outputchain(d, out);
    return 0;
}

} // namespace calendo
