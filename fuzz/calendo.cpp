// The date tool over any input: a date string read in one of the four
// calendar modes, then a format printed through the output chain; the output
// chain over a record of arbitrary fields; or a whole command line through
// the option scanner.  Failures must be the tool's own statuses.
#include "calendo/datetool.h"
#include "calendo/get_symmdate.h"
#include "calendo/process_date.h"
#include "numerals/error.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

constexpr std::time_t march5 = 1299335425; // 5 March 2011, 14:30:25 UTC

bool known(int status) {
    for (int s : {1, 2, 3, 4, 7, 8, 9, 10, 11})
        if (status == s) return true;
    return false;
}

// The arguments, split at NUL bytes.  A -f would open whatever file the
// input names, so command lines that could hold one are left out.
int commandline(const std::string &text, numerals::writer &out) {
    std::vector<std::string> words(1, "calendo");
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\0') continue;
        words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    for (const std::string &w : words)
        if (w.size() > 1 && w[0] == '-' && w.find('f') != std::string::npos) return 0;
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return calendo::run(static_cast<int>(words.size()), argv.data(), out, march5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const int sink = ::open("/dev/null", O_WRONLY);
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    numerals::writer out(sink, "calendo");
    calendo::datetool d(march5);
    d.usesymm = data[0] & 3;
    try {
        if ((data[0] & 12) == 8) {
            const int status = commandline(text, out);
            if (status != 0 && status != 1) __builtin_trap();
        } else if (data[0] & 4) {
            // The record's nine fields straight from the input, then the format.
            int fields[9] = {};
            const std::size_t n = std::min(text.size(), sizeof fields);
            std::memcpy(fields, text.data(), n);
            std::tm &t = d.thetime;
            t.tm_sec = fields[0], t.tm_min = fields[1], t.tm_hour = fields[2];
            t.tm_mday = fields[3], t.tm_mon = fields[4], t.tm_year = fields[5];
            t.tm_wday = fields[6], t.tm_yday = fields[7], t.tm_isdst = 0;
            d.format = text.substr(n);
            calendo::outputchain(d, out);
        } else {
            const std::size_t bar = text.find('|');
            const std::string date = text.substr(0, bar);
            d.format = bar == std::string::npos ? std::string("@c %F %j") : text.substr(bar + 1);
            if ((data[0] & 16) && d.format.find('@') == std::string::npos)
                d.compiled.emplace(d.format);
            calendo::readdate(d, date);
            calendo::outputchain(d, out);
        }
        out.flush();
    } catch (const numerals::fatal &f) {
        if (!known(f.status())) __builtin_trap();
    }
    return 0;
}
