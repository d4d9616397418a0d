#include "calendo/zone.h"
#include "cli.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

using cli::slurp;

// Sets TZ for the test's own process, and puts it back.
class localzone {
  public:
    explicit localzone(const char *tz) {
        if (const char *old = std::getenv("TZ")) old_ = old, had_ = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~localzone() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    localzone(const localzone &) = delete;
    localzone &operator=(const localzone &) = delete;

  private:
    std::string old_;
    bool had_ = false;
};

// Whether mktime gives every date of the supported years the same zone fields.
bool sameoffsetthroughout() {
    long offset = 0;
    std::string name;
    bool first = true;
    for (int year = 1700; year <= 2699; year += 7) {
        for (int mon : {0, 3, 6, 9}) {
            std::tm t{};
            t.tm_year = year - 1900;
            t.tm_mon = mon;
            t.tm_mday = 15;
            t.tm_hour = 12;
            t.tm_isdst = -1;
            std::mktime(&t);
            if (first) offset = t.tm_gmtoff, name = t.tm_zone, first = false;
            if (t.tm_gmtoff != offset || name != t.tm_zone) return false;
        }
    }
    return true;
}

TEST(Zones, FixedOnlyWhenMktimeAgrees) {
    struct row {
        const char *tz;
        bool fixed;
    };
    for (const row &r : {row{"UTC", true}, row{"Etc/GMT+5", true}, row{"Etc/GMT-14", true},
                         row{"America/New_York", false}, row{"Europe/Berlin", false},
                         row{"Asia/Tokyo", false}, row{"Asia/Kolkata", false}}) {
        const std::string path = std::string("/usr/share/zoneinfo/") + r.tz;
        if (slurp(path).empty()) continue;
        const localzone z(r.tz);
        EXPECT_EQ(calendo::fixedzone(), r.fixed) << r.tz;
        if (r.fixed) {
            EXPECT_TRUE(sameoffsetthroughout()) << r.tz;
        }
    }
    // Whatever cannot be told for sure is no fixed zone.
    for (const char *tz : {":/nonexistent", "", "UTC0", "EST5EDT", "../../etc/passwd"}) {
        const localzone z(tz);
        EXPECT_FALSE(calendo::fixedzone()) << tz;
    }
}

TEST(Zones, DamagedFiles) {
    const std::string utc = slurp("/usr/share/zoneinfo/UTC");
    if (utc.empty()) GTEST_SKIP() << "no zone files";
    ASSERT_TRUE(calendo::fixedzonefile(utc));
    for (std::size_t n = 0; n < utc.size(); ++n)
        EXPECT_FALSE(calendo::fixedzonefile(utc.substr(0, n))) << n;
    // A daylight-saving rule in the footer.
    std::string dst = utc;
    const std::size_t rule = dst.rfind("UTC0");
    ASSERT_NE(rule, std::string::npos);
    dst.replace(rule, 4, "EST5EDT,M3.2.0,M11.1.0");
    EXPECT_FALSE(calendo::fixedzonefile(dst));
}

} // namespace
