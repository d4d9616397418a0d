#include "calendo/datetool.h"

#include "calendo/expand.h"
#include "calendo/get_symmdate.h"
#include "calendo/process_date.h"
#include "calendo/tgm.h"
#include "numerals/error.h"

#include <stdio.h>
#include <unistd.h>

namespace calendo {

datetool::datetool(std::time_t now) : curtime(now), thetime{} {
    localtime_r(&curtime, &thetime);
}

void refill(datetool &d, bool utc) {
    if (utc)
        gmtime_r(&d.curtime, &d.thetime);
    else
        localtime_r(&d.curtime, &d.thetime);
}

void outputchain(datetool &d, std::FILE *out) {
    tgmify(d.buffer, d.thetime);
    breakup(d.buffer, d.thetime, d.usesymm, d.scratch);
    if (d.thetime.tm_yday > 31) dectoirv(d.buffer, d.thetime);
    if (d.usesymm == 0 || d.usesymm == 2) irvtojan(d.buffer);
    d.buffer += '\n';
    std::fwrite(d.buffer.data(), 1, d.buffer.size(), out);
}

void fileline(datetool &d, std::string_view line, std::FILE *out) {
    d.buffer = d.buffer2;
    d.oldusesymm = d.usesymm;
    process_date(line, d.thetime, d.usesymm);
    get_symmdate(d.thetime, d.usesymm);
    // The output chain's month changes are for this line's text only.
    const std::tm parsed = d.thetime;
    outputchain(d, out);
    d.thetime = parsed;
    d.usesymm = d.oldusesymm;
    // -u asked for universal time: every line starts again from the start
    // instant in UTC, whatever the calendar mode.
    if (d.uflag) refill(d, true);
}

void fileloop(datetool &d, std::FILE *out) {
    std::FILE *in = d.fp.get();
    std::setvbuf(in, nullptr, _IOFBF, 1 << 16);
    // Someone typing the dates wants each answer at once.
    const bool interactive = isatty(fileno(in)) != 0;
    ssize_t n;
    // Lines of any length and content; the last one may lack its newline.
    while ((n = getline(&d.dateline.text, &d.dateline.room, in)) > 0) {
        fileline(d, std::string_view(d.dateline.text, static_cast<std::size_t>(n)), out);
        if (interactive) std::fflush(out);
    }
    if (std::ferror(in))
        throw numerals::fatal("calendo:  error:  can't read file " + d.filename + "\n", 6);
}

} // namespace calendo
