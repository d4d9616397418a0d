#include "calendo/zone.h"

#include "calendo/gregorian.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace calendo {

namespace {

// Forms of a name that the library reads in its own way and the C library
// as rules: a fixed offset it builds itself, and a test prefix for paths.
bool ownform(const std::string &name) {
    return name.rfind("Fixed/", 0) == 0 || name.rfind("file:", 0) == 0;
}

// The zone module, where it lies beside the program: the same place in the
// build tree as where it is installed.
void *loadmodule() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return nullptr;
    std::string path(self, static_cast<std::size_t>(n));
    path.erase(path.rfind('/') + 1);
    path += CALENDO_ZONEMODULE;
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

localzone::localzone() {
    const char *tz = std::getenv("TZ");
    std::string name = tz == nullptr ? "/etc/localtime" : tz;
    // The empty TZ is UTC under a name of the C library's choosing.
    if (tz != nullptr && *tz == '\0') name.clear();
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    if (!name.empty() && !ownform(name) && (module_ = loadmodule()) != nullptr) {
        auto *load = reinterpret_cast<calendo_zone_load_t *>(::dlsym(module_, "calendo_zone_load"));
        auto *fixed =
            reinterpret_cast<calendo_zone_fixed_t *>(::dlsym(module_, "calendo_zone_fixed"));
        at_ = reinterpret_cast<calendo_zone_at_t *>(::dlsym(module_, "calendo_zone_at"));
        free_ = reinterpret_cast<calendo_zone_free_t *>(::dlsym(module_, "calendo_zone_free"));
        if (load != nullptr && fixed != nullptr && at_ != nullptr && free_ != nullptr)
            zone_ = load(name.c_str());
        if (zone_ != nullptr) {
            calendo_zonefields f;
            if (fixed(zone_, &f) != 0) fixed_ = f;
            return;
        }
    }
    ::tzset();
}

localzone::~localzone() {
    if (zone_ != nullptr) free_(zone_);
    // The module stays: the names it gave out live as long as the program.
}

calendo_zonefields localzone::fromclibrary(const std::tm &t) const {
    // The offsets a day before and a day after the time hold on either side
    // of any change near it.
    const auto utc = static_cast<std::time_t>(localseconds(t));
    const auto local = [](std::time_t when) {
        std::tm r{};
        localtime_r(&when, &r);
        return r;
    };
    const long before = local(utc - 86400).tm_gmtoff;
    const long after = local(utc + 86400).tm_gmtoff;
    // The offset before the change, if the time is read with it: the first
    // occurrence of a repeated time.  Else the offset after the change; a
    // time that neither reads is skipped, and its instant read with the
    // offset before is after the change.
    std::tm first = local(utc - before);
    if (first.tm_gmtoff != before) {
        const std::tm second = local(utc - after);
        if (second.tm_gmtoff == after) first = second;
    }
    return {first.tm_isdst, first.tm_gmtoff, first.tm_zone};
}

void localzone::fill(std::tm &t) {
    calendo_zonefields f;
    if (fixed_)
        f = *fixed_;
    else if (zone_ != nullptr)
        at_(zone_, &t, &f);
    else
        f = fromclibrary(t);
    t.tm_isdst = f.isdst;
    t.tm_gmtoff = f.offset;
    t.tm_zone = f.name;
}

} // namespace calendo
