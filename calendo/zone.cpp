#include "calendo/zone.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace calendo {

namespace {

cctz::civil_second civilof(const std::tm &t) {
    return cctz::civil_second(t.tm_year + 1900L, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                              t.tm_sec);
}

// Forms of a name that the library reads in its own way and the C library
// as rules: a fixed offset it builds itself, and a test prefix for paths.
bool ownform(const std::string &name) {
    return name.rfind("Fixed/", 0) == 0 || name.rfind("file:", 0) == 0;
}

} // namespace

localzone::localzone() {
    const char *tz = std::getenv("TZ");
    std::string name = tz == nullptr ? "/etc/localtime" : tz;
    // The empty TZ is UTC under a name of the C library's choosing.
    if (tz != nullptr && *tz == '\0') name.clear();
    if (!name.empty() && name[0] == ':') name.erase(0, 1);
    cctz::time_zone z;
    if (name.empty() || ownform(name) || !cctz::load_time_zone(name, &z)) {
        ::tzset();
        return;
    }
    zone_ = std::make_unique<zoneyears>(z);
    cctz::time_zone::civil_transition change;
    if (!z.next_transition(std::chrono::time_point<std::chrono::system_clock, cctz::seconds>::min(),
                           &change)) {
        const auto at =
            z.lookup(std::chrono::time_point<std::chrono::system_clock, cctz::seconds>());
        fixed_ = fields{at.is_dst ? 1 : 0, at.offset, at.abbr};
    }
}

localzone::fields localzone::fromclibrary(const std::tm &t) const {
    // The offsets a day before and a day after the time hold on either side
    // of any change near it.
    const auto utc = static_cast<std::time_t>(civilof(t) - cctz::civil_second(1970, 1, 1, 0, 0, 0));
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
    const fields f = fixed_ ? *fixed_ : zone_ ? zone_->at(t) : fromclibrary(t);
    t.tm_isdst = f.isdst;
    t.tm_gmtoff = f.offset;
    t.tm_zone = f.name;
}

} // namespace calendo
