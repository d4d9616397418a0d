#include "calendo/zoneyears.h"

#include "calendo/gregorian.h"

#include <chrono>

namespace calendo {

namespace {

using instant = std::chrono::time_point<std::chrono::system_clock, cctz::seconds>;

zonefields fieldsof(const cctz::time_zone::absolute_lookup &a) {
    return {a.is_dst ? 1 : 0, a.offset, a.abbr};
}

// Seconds since 1970 of 1 January of a year at midnight, counted in UTC.
std::int64_t newyear(int y) {
    return std::int64_t{days_from_civil(y, 1, 1)} * 86400;
}

// Any offset is less than this; changes this far outside a year cannot
// decide a local time inside it.
constexpr std::int64_t margin = 2 * 86400;

} // namespace

zonefields zoneyears::defining(const std::tm &t) const {
    const cctz::civil_second cs(t.tm_year + 1900L, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                t.tm_sec);
    return fieldsof(zone_.lookup(zone_.lookup(cs).pre));
}

void zoneyears::gather(year &y, int number) {
    const std::int64_t start = newyear(number) - margin;
    const std::int64_t end = newyear(number + 1) + margin;
    instant at{cctz::seconds{start}};
    y.first = fieldsof(zone_.lookup(at));
    cctz::time_zone::civil_transition change;
    for (;;) {
        // The library lists the changes only so far into the future (and
        // answers later times from the rule); past the last change it
        // lists, the year is left to its lookup.
        if (!zone_.next_transition(at, &change)) {
            y.many = true;
            return;
        }
        at = zone_.lookup(change.to).trans;
        if (at.time_since_epoch().count() >= end) break;
        if (y.count == most) {
            y.many = true;
            return;
        }
        const std::int64_t before =
            zone_.lookup(at - cctz::seconds{1}).offset; // the offset a before the change
        y.from[y.count] = at.time_since_epoch().count() + before;
        y.after[y.count] = fieldsof(zone_.lookup(at));
        // The changes must hold from increasing local times.
        if (y.count > 0 && y.from[y.count] <= y.from[y.count - 1]) {
            y.many = true;
            return;
        }
        ++y.count;
    }
}

bool zoneyears::fixed(zonefields &f) const {
    cctz::time_zone::civil_transition change;
    if (zone_.next_transition(instant::min(), &change)) return false;
    f = fieldsof(zone_.lookup(instant{}));
    return true;
}

zonefields zoneyears::at(const std::tm &t) {
    const int number = t.tm_year + 1900;
    if (number < firstyear || number >= lastyear || t.tm_mon < 0 || t.tm_mon > 11 ||
        t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour < 0 || t.tm_hour > 23 || t.tm_min < 0 ||
        t.tm_min > 59 || t.tm_sec < 0 || t.tm_sec > 60)
        return defining(t);
    std::unique_ptr<year> &slot = years_[static_cast<std::size_t>(number - firstyear)];
    if (!slot) {
        slot = std::make_unique<year>();
        gather(*slot, number);
    }
    const year &y = *slot;
    if (y.many) return defining(t);
    const std::int64_t local = localseconds(t);
    zonefields f = y.first;
    for (std::size_t i = 0; i < y.count && local >= y.from[i]; ++i) f = y.after[i];
    return f;
}

} // namespace calendo
