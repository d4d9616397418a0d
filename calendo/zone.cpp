#include "calendo/zone.h"

#include "calendo/chars.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace calendo {

namespace {

// Zone files are small; one that is not is no fixed zone.
constexpr std::size_t largestfile = 1 << 16;
constexpr std::size_t headersize = 44;

struct header {
    std::uint32_t isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt;
};

std::uint32_t bigendian(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

bool readheader(std::string_view s, std::size_t at, header &h) {
    if (s.size() < at + headersize || s.substr(at, 4) != "TZif") return false;
    h = {bigendian(s, at + 20), bigendian(s, at + 24), bigendian(s, at + 28),
         bigendian(s, at + 32), bigendian(s, at + 36), bigendian(s, at + 40)};
    return true;
}

// The data after a header, with times of the given width.
std::size_t datasize(const header &h, std::size_t timesize) {
    return std::size_t{h.timecnt} * (timesize + 1) + std::size_t{h.typecnt} * 6 + h.charcnt +
           std::size_t{h.leapcnt} * (timesize + 4) + h.isstdcnt + h.isutcnt;
}

// A rule of a name and an offset only, such as "UTC0" or "<+03>-3".
bool fixedrule(std::string_view r) {
    std::size_t i = 0;
    if (i < r.size() && r[i] == '<') {
        const std::size_t close = r.find('>');
        if (close == std::string_view::npos) return false;
        i = close + 1;
    } else {
        while (i < r.size() && isletter(r[i])) ++i;
        if (i < 3) return false;
    }
    if (i < r.size() && (r[i] == '+' || r[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < r.size() && (isdecimal(r[i]) || r[i] == ':')) ++i;
    return i > digits && i == r.size();
}

std::string zonepath() {
    const char *tz = std::getenv("TZ");
    if (tz == nullptr) return "/etc/localtime";
    if (*tz == ':') ++tz;
    // Relative names are looked for where TZDIR says; leave those to mktime.
    if (*tz == '\0' || std::getenv("TZDIR") != nullptr) return "";
    if (*tz == '/') return tz;
    const std::string name = tz;
    if (name.find("..") != std::string::npos) return "";
    return "/usr/share/zoneinfo/" + name;
}

} // namespace

bool fixedzonefile(std::string_view s) {
    header h;
    if (!readheader(s, 0, h)) return false;
    if (s[4] == '\0') return h.timecnt == 0 && h.typecnt == 1 && h.leapcnt == 0;
    const std::size_t second = headersize + datasize(h, 4);
    if (!readheader(s, second, h)) return false;
    if (h.timecnt != 0 || h.typecnt != 1 || h.leapcnt != 0) return false;
    const std::size_t footer = second + headersize + datasize(h, 8);
    if (s.size() <= footer + 1 || s[footer] != '\n') return false;
    const std::size_t end = s.find('\n', footer + 1);
    if (end == std::string_view::npos) return false;
    return fixedrule(s.substr(footer + 1, end - footer - 1));
}

bool fixedzone() {
    const std::string path = zonepath();
    if (path.empty()) return false;
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    std::string s(largestfile, '\0');
    std::size_t n = 0;
    for (;;) {
        const ssize_t k = ::read(fd, s.data() + n, s.size() - n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        n += static_cast<std::size_t>(k);
        if (n == s.size()) break;
    }
    ::close(fd);
    if (n == s.size()) return false;
    s.resize(n);
    return fixedzonefile(s);
}

} // namespace calendo
