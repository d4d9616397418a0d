// The fast paths of calendo's '%' expansion against the defining path: for
// a record of arbitrary fields, the conversions written straight from the
// record are strftime's text tokenized, and a whole format expanded by the
// compiled steps (with their short copies) is the plain walk: literal text
// as it stands, each conversion through strftime and tokenize.
#include "calendo/quick.h"
#include "calendo/steps.h"
#include "calendo/timetext.h"
#include "calendo/tokenize.h"
#include "numerals/error.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The defining expansion of a format's '%' conversions.
std::string plain(const std::string &format, std::tm t, int usesymm) {
    std::string out, e;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        std::size_t letter = i + 1;
        while (letter < format.size() && !std::isalpha(static_cast<unsigned char>(format[letter])))
            ++letter;
        if (letter == format.size()) {
            out.append(format, i);
            break;
        }
        const char l = format[letter];
        if ((l == 'b' || l == 'B') && t.tm_yday > 363 && (usesymm == 1 || usesymm == 3))
            t.tm_mon = 0;
        const std::string conversion = format.substr(i, letter + 1 - i);
        calendo::timetext(e, conversion.c_str(), t);
        if (l == 's')
            calendo::tokenizecount(e);
        else
            calendo::tokenize(e);
        out += e;
        i = letter + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    int fields[8] = {};
    if (size < 1 + sizeof fields) return 0;
    const int usesymm = data[0] & 3;
    std::memcpy(fields, data + 1, sizeof fields);
    // Small values most of the time, so that the usual ranges are reached.
    if (data[0] & 4)
        for (int &f : fields) f %= 4000;
    std::tm t{};
    t.tm_sec = fields[0], t.tm_min = fields[1], t.tm_hour = fields[2];
    t.tm_mday = fields[3], t.tm_mon = fields[4], t.tm_year = fields[5];
    t.tm_wday = fields[6], t.tm_yday = fields[7];
    static const char *const zones[] = {"UTC", "CEST", "",           "+0530",
                                        "-03", "A1B",  "LONGERNAME", "ChST"};
    t.tm_zone = zones[(data[0] >> 3) & 7];
    // NULs would end the formats strftime is given.
    std::string format(reinterpret_cast<const char *>(data) + 1 + sizeof fields,
                       size - 1 - sizeof fields);
    for (char &c : format)
        if (c == '\0') c = ' ';

    for (const char letter : std::string_view("YymdejHMSaAbBpcZs")) {
        std::string fast;
        const bool quick = calendo::quickexpansion(letter, t, fast);
        if (!quick && !fast.empty()) __builtin_trap();
        if (!quick) continue;
        const char fmt[] = {'%', letter, '\0'};
        std::string slow;
        calendo::timetext(slow, fmt, t);
        calendo::tokenize(slow);
        if (fast != slow) __builtin_trap();
    }

    std::optional<std::string> want;
    try {
        want = plain(format, t, usesymm);
    } catch (const numerals::fatal &) {
    }
    try {
        calendo::steps compiled(format);
        std::tm copy = t;
        std::string got = "before "; // the expansion is appended
        compiled.expand(got, copy, usesymm);
        if (!want || got != "before " + *want) __builtin_trap();
    } catch (const numerals::fatal &) {
        if (want) __builtin_trap();
    }
    return 0;
}
