// The date tool over any input: a date string read in one of the four
// calendar modes, then a format printed through the output chain, or the
// output chain over a record of arbitrary fields.  Failures must be the
// tool's own statuses.
#include "calendo/datetool.h"
#include "calendo/get_symmdate.h"
#include "calendo/process_date.h"
#include "numerals/error.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool known(int status) {
    for (int s : {1, 2, 3, 4, 7, 8, 9, 10})
        if (status == s) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static std::FILE *sink = std::fopen("/dev/null", "w");
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    calendo::datetool d(1299335425); // 5 March 2011, 14:30:25 UTC
    d.usesymm = data[0] & 3;
    try {
        if (data[0] & 4) {
            // The record's nine fields straight from the input, then the format.
            int fields[9] = {};
            const std::size_t n = std::min(text.size(), sizeof fields);
            std::memcpy(fields, text.data(), n);
            std::tm &t = d.thetime;
            t.tm_sec = fields[0], t.tm_min = fields[1], t.tm_hour = fields[2];
            t.tm_mday = fields[3], t.tm_mon = fields[4], t.tm_year = fields[5];
            t.tm_wday = fields[6], t.tm_yday = fields[7], t.tm_isdst = 0;
            d.buffer = text.substr(n);
        } else {
            const std::size_t bar = text.find('|');
            const std::string date = text.substr(0, bar);
            d.buffer = bar == std::string::npos ? std::string("@c %F %j") : text.substr(bar + 1);
            calendo::process_date(date, d.thetime, d.usesymm);
            calendo::get_symmdate(d.thetime, d.usesymm);
        }
        calendo::outputchain(d, sink);
    } catch (const numerals::fatal &f) {
        if (!known(f.status())) __builtin_trap();
    }
    return 0;
}
