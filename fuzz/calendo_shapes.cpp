// The one-pass reading of the common date shapes against the scanners: for
// any string, calendar mode and held record, process_date sets the fields
// and fails exactly as the scanners alone do.  The first byte picks the mode
// and whether the rest is taken as it stands or stamped onto one of the
// shapes (its bytes in the places of the digits), so that most inputs come
// near a shape.
#include "calendo/process_date.h"
#include "numerals/error.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view shapes[] = {
    "dddd-dd-dd dd:dd:dd\n",  "dddd-dd-dd\n", "dd/dd/dddd dd:dd\n",  "d Mmm dddd dd:dd:dd\n",
    "dd Mmm dddd dd:dd:dd\n", "dd:dd:dd\n",   "dddd-dd-dd dd:dd:dd",
};

constexpr std::string_view names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                      "Aug", "Sep", "Oct", "Nov", "Dec", "Irv", "Jux"};

constexpr char digits[] = "0123456789XE";

// The shape with the input's bytes in its places: mostly digits, now and
// then the byte itself.
std::string stamp(std::string_view shape, const std::uint8_t *data, std::size_t size) {
    std::string s;
    std::size_t k = 0;
    const auto next = [&]() -> std::uint8_t { return k < size ? data[k++] : 0; };
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd') {
            const std::uint8_t b = next();
            s += b < 240 ? digits[b % 12] : static_cast<char>(b);
        } else if (shape[i] == 'M') {
            s += names[next() % std::size(names)];
            i += 2;
        } else {
            s += shape[i];
        }
    }
    return s;
}

struct outcome {
    std::tm t;
    int status = 0;
    std::string message;
};

template <class F> outcome run(F &&read, const std::tm &start) {
    outcome o{start, 0, {}};
    try {
        read(o.t);
    } catch (const numerals::fatal &e) {
        o.status = e.status();
        o.message = e.message();
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4) return 0;
    const int mode = data[0] & 3;
    std::tm start{};
    start.tm_year = 100 + data[1] % 100;
    start.tm_mon = data[2] % 12;
    start.tm_mday = 1 + data[3] % 28;
    start.tm_hour = data[3] % 24;
    std::tm today = start;
    today.tm_mday = 1 + data[2] % 28;
    const std::uint8_t *rest = data + 4;
    const std::size_t n = size - 4;
    const std::string s = data[0] & 4 ? std::string(reinterpret_cast<const char *>(rest), n)
                                      : stamp(shapes[(data[0] >> 3) % std::size(shapes)], rest, n);
    const outcome fast = run([&](std::tm &t) { calendo::process_date(s, t, mode, today); }, start);
    const outcome scanned = run([&](std::tm &t) { calendo::scan_date(s, t, mode, today); }, start);
    const std::tm &a = fast.t, &b = scanned.t;
    if (fast.status != scanned.status || fast.message != scanned.message ||
        a.tm_year != b.tm_year || a.tm_mon != b.tm_mon || a.tm_mday != b.tm_mday ||
        a.tm_hour != b.tm_hour || a.tm_min != b.tm_min || a.tm_sec != b.tm_sec ||
        a.tm_wday != b.tm_wday || a.tm_yday != b.tm_yday)
        __builtin_trap();
    return 0;
}
