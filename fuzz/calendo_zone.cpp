// The zone fields that calendo gathers year by year against the time-zone
// library's own lookup of a local time (its instant read with the offset
// before any change, and the zone in force then), for local times near and
// far from the changes of zones with daylight saving, half-hour changes,
// double summer time and none.
#include "calendo/zoneyears.h"

#include <cctz/time_zone.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const char *const names[] = {
        "Europe/Berlin", "America/New_York",  "Australia/Lord_Howe",
        "Europe/London", "Asia/Kolkata",      "America/Sao_Paulo",
        "Pacific/Apia",  "Africa/Casablanca", "Antarctica/Troll",
        "UTC",
    };
    static std::map<std::size_t, std::pair<cctz::time_zone, std::unique_ptr<calendo::zoneyears>>>
        zones;
    if (size < 1) return 0;
    const std::size_t which = data[0] % (sizeof names / sizeof names[0]);
    auto found = zones.find(which);
    if (found == zones.end()) {
        cctz::time_zone z;
        if (!cctz::load_time_zone(names[which], &z)) return 0;
        found =
            zones.emplace(which, std::make_pair(z, std::make_unique<calendo::zoneyears>(z))).first;
    }
    const cctz::time_zone &zone = found->second.first;
    calendo::zoneyears &years = *found->second.second;
    // Each eight bytes are a local time: the year, then the seconds of it.
    for (std::size_t at = 1; at + 8 <= size; at += 8) {
        std::uint16_t y;
        std::uint32_t s;
        std::memcpy(&y, data + at, 2);
        std::memcpy(&s, data + at + 2, 4);
        const int year = 1680 + y % 1040; // a little past either end of the table
        const cctz::civil_second cs =
            cctz::civil_second(year, 1, 1, 0, 0, 0) + static_cast<long>(s % (366 * 86400));
        std::tm t{};
        t.tm_year = static_cast<int>(cs.year() - 1900);
        t.tm_mon = cs.month() - 1;
        t.tm_mday = cs.day();
        t.tm_hour = cs.hour();
        t.tm_min = cs.minute();
        t.tm_sec = cs.second();
        const calendo::zonefields got = years.at(t);
        const auto want = zone.lookup(zone.lookup(cs).pre);
        if (got.offset != want.offset || got.isdst != (want.is_dst ? 1 : 0) ||
            std::strcmp(got.name, want.abbr) != 0)
            __builtin_trap();
    }
    return 0;
}
