#ifndef CALENDO_ZONEYEARS_H
#define CALENDO_ZONEYEARS_H

// The zone fields of local times from the changes of each year, gathered
// from the time-zone library the first time a date of that year is asked
// for.  The defining path is the library's own lookup of a local time: its
// instant read with the offset before any change at that time, and the zone
// in force at that instant.  A change at instant T from offset a to b
// answers every local time from T + a on with b's fields, which is what the
// defining path gives: a time that a forward change skips, read with a,
// lies after T; a time that a backward change repeats, read with a, before
// it.  Measured on the benchmark's 200,000 dates of the fixed shape in
// Europe/Berlin, calendo takes 1.65 times as long without it (1.5 times the
// instructions: 1,000 a date in the library's two lookups against 60 here);
// fuzzed against the defining path by fuzz/calendo_zone.cpp.  A year the
// library lists no changes for (past the last it lists, or with too many)
// goes to the defining path.

#include <array>
#include <cctz/time_zone.h>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace calendo {

// The fields of a local time that its zone decides.
struct zonefields {
    int isdst = 0;
    long offset = 0;
    const char *name = "";
};

class zoneyears {
  public:
    explicit zoneyears(const cctz::time_zone &zone) : zone_(zone), years_(lastyear - firstyear) {}
    zoneyears(const zoneyears &) = delete;
    zoneyears &operator=(const zoneyears &) = delete;

    // The fields at the local date and time of t, by the defining rule.
    zonefields at(const std::tm &t);

    // Whether the zone keeps one offset and name throughout, then in f.
    bool fixed(zonefields &f) const;

  private:
    static constexpr int firstyear = 1690, lastyear = 2710; // the dates a run can name
    static constexpr std::size_t most = 6;                  // changes in one year and a few days
    struct year {
        bool many = false; // more changes than the room, or no list: the library answers
        zonefields first;  // in force before the year's changes
        std::size_t count = 0;
        std::array<std::int64_t, most> from{}; // local seconds from which each change holds
        std::array<zonefields, most> after{};
    };
    void gather(year &y, int number);
    zonefields defining(const std::tm &t) const;

    cctz::time_zone zone_;
    std::vector<std::unique_ptr<year>> years_; // made when first asked for
};

} // namespace calendo

#endif
