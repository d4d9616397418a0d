#include "calendo/zone.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace {

// Sets TZ for the test's own process (nullptr unsets it), and puts it back.
class timezone {
  public:
    explicit timezone(const char *tz) {
        if (const char *old = std::getenv("TZ")) old_ = old;
        if (tz != nullptr)
            ::setenv("TZ", tz, 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ~timezone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    timezone(const timezone &) = delete;
    timezone &operator=(const timezone &) = delete;

  private:
    std::optional<std::string> old_;
};

using fields = std::tuple<long, int, std::string>; // offset, isdst, name

fields of(const std::tm &t) {
    return {t.tm_gmtoff, t.tm_isdst, t.tm_zone == nullptr ? "" : t.tm_zone};
}

std::tm brokendown(std::int64_t local) {
    const auto t = static_cast<std::time_t>(local);
    std::tm r{};
    gmtime_r(&t, &r);
    return r;
}

// What the C library shows on every local hour between two instants: the
// fields of the first instant that shows it, and for an hour that a change
// skips, the fields of the instant right after the change.  Every zone
// here changes its offset by whole half hours, on the half hour, so a walk
// by half hours sees every change.
std::map<std::int64_t, fields> hoursshown(std::int64_t from, std::int64_t to) {
    std::map<std::int64_t, fields> shown;
    std::optional<std::int64_t> last;
    for (std::int64_t u = from; u <= to; u += 1800) {
        const auto when = static_cast<std::time_t>(u);
        std::tm t{};
        localtime_r(&when, &t);
        const std::int64_t local = u + t.tm_gmtoff;
        const fields f = of(t);
        if (last && local > *last + 1800) {
            for (std::int64_t g = (*last / 3600 + 1) * 3600; g < local; g += 3600)
                shown.try_emplace(g, f);
        }
        if (local % 3600 == 0) shown.try_emplace(local, f);
        last = local;
    }
    return shown;
}

// Every hour from 1970 to 2040: the zone's answer is what the C library
// shows at that local time, the first occurrence of a repeated hour and
// the offset after the change for a skipped one.
TEST(Zones, EveryHourAsTheCLibraryShowsIt) {
    const std::int64_t start = 0, end = 2240611200; // 1970-01-01, 2041-01-01
    for (const char *tz : {"America/New_York", "Europe/Berlin", "Australia/Lord_Howe",
                           "XYZ3ABC,M3.2.0,M11.1.0/1:30", "EST5EDT"}) {
        const timezone set(tz);
        const auto shown = hoursshown(start - 3 * 86400, end + 3 * 86400);
        calendo::localzone zone;
        int mismatches = 0, skipped = 0, repeated = 0;
        long lastoffset = 0;
        for (std::int64_t local = start; local < end && mismatches < 5; local += 3600) {
            std::tm t = brokendown(local);
            zone.fill(t);
            const auto want = shown.find(local);
            ASSERT_NE(want, shown.end()) << tz << " " << local;
            if (of(t) != want->second) {
                ++mismatches;
                ADD_FAILURE() << tz << " at local " << local << ": offset " << t.tm_gmtoff
                              << " isdst " << t.tm_isdst << " " << t.tm_zone << "; want "
                              << std::get<0>(want->second) << " " << std::get<1>(want->second)
                              << " " << std::get<2>(want->second);
            }
            skipped += t.tm_gmtoff > lastoffset && local > start;
            repeated += t.tm_gmtoff < lastoffset && local > start;
            lastoffset = t.tm_gmtoff;
        }
        // The walk met the changes it is there for.
        EXPECT_GT(skipped, 30) << tz;
        EXPECT_GT(repeated, 30) << tz;
    }
}

// Times at a change, whose answers are known: a skipped time has the
// offset after the change, a repeated one its first occurrence.
TEST(Zones, SkippedAndRepeatedTimes) {
    struct row {
        const char *tz;
        int year, mon, mday, hour, min;
        long offset;
        const char *name;
    };
    for (const row &r : {
             row{"America/New_York", 2021, 3, 14, 2, 30, -4 * 3600, "EDT"},    // skipped
             row{"America/New_York", 2021, 3, 14, 1, 59, -5 * 3600, "EST"},    // before
             row{"America/New_York", 2021, 11, 7, 1, 30, -4 * 3600, "EDT"},    // repeated
             row{"America/New_York", 2021, 11, 7, 2, 0, -5 * 3600, "EST"},     // after
             row{"Europe/Berlin", 2021, 3, 28, 2, 30, 2 * 3600, "CEST"},       // skipped
             row{"Europe/Berlin", 2021, 10, 31, 2, 30, 2 * 3600, "CEST"},      // repeated
             row{"Europe/Berlin", 2021, 10, 31, 3, 0, 1 * 3600, "CET"},        // after
             row{"Australia/Lord_Howe", 2021, 10, 3, 2, 15, 11 * 3600, "+11"}, // skipped
             row{"Australia/Lord_Howe", 2021, 4, 4, 1, 45, 11 * 3600, "+11"},  // repeated
             row{"Australia/Lord_Howe", 2021, 4, 4, 2, 0, 37800, "+1030"},     // after
             row{"EST5EDT", 2021, 3, 14, 2, 30, -4 * 3600, "EDT"},
             row{"ABC-3DEF,M3.5.0,M10.5.0", 2021, 3, 28, 2, 30, 4 * 3600, "DEF"},
             row{"ABC-3DEF,M3.5.0,M10.5.0", 2021, 10, 31, 1, 30, 4 * 3600, "DEF"},
             row{"ABC-3DEF,M3.5.0,M10.5.0", 2021, 10, 31, 2, 0, 3 * 3600, "ABC"},
         }) {
        const timezone set(r.tz);
        calendo::localzone zone;
        std::tm t{};
        t.tm_year = r.year - 1900;
        t.tm_mon = r.mon - 1;
        t.tm_mday = r.mday;
        t.tm_hour = r.hour;
        t.tm_min = r.min;
        zone.fill(t);
        EXPECT_EQ(t.tm_gmtoff, r.offset) << r.tz << " " << r.mon << "/" << r.mday << " " << r.hour;
        EXPECT_STREQ(t.tm_zone, r.name) << r.tz << " " << r.mon << "/" << r.mday << " " << r.hour;
    }
}

// TZ as the C library reads it: names, paths, rules that name no file,
// the empty and the unset TZ, unknown names.  The fields of unambiguous
// times are mktime's, across the supported years.
TEST(Zones, TzAsTheCLibraryReadsIt) {
    for (const char *tz : {"UTC",
                           "",
                           ":",
                           "Europe/Berlin",
                           ":Europe/Berlin",
                           ":/usr/share/zoneinfo/Asia/Tokyo",
                           "/usr/share/zoneinfo/America/Sao_Paulo",
                           "EST5EDT",
                           "EST5EDT4",
                           "UTC+25",
                           "UTC-3",
                           "<+03>-3",
                           "ABCD3:30",
                           "Foo/Bar",
                           "utc",
                           "AB3",
                           "/nonexistent",
                           "Fixed/UTC+03:00:00",
                           "file:/usr/share/zoneinfo/Asia/Tokyo",
                           "Asia/Kolkata",
                           "Asia/Singapore",
                           static_cast<const char *>(nullptr)}) {
        const timezone set(tz);
        calendo::localzone zone;
        const std::string shown = tz == nullptr ? "(unset)" : tz;
        for (int year : {1700, 1890, 1944, 1970, 2000, 2026, 2037, 2050, 2400, 2699}) {
            for (int mon : {0, 6}) {
                std::tm want{};
                want.tm_year = year - 1900;
                want.tm_mon = mon;
                want.tm_mday = 15;
                want.tm_hour = 12;
                want.tm_isdst = -1;
                std::tm got = want;
                ASSERT_NE(std::mktime(&want), -1) << shown;
                zone.fill(got);
                EXPECT_EQ(of(got), of(want)) << shown << " " << year << "-" << mon + 1;
            }
        }
    }
}

} // namespace
