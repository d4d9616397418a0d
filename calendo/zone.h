#ifndef CALENDO_ZONE_H
#define CALENDO_ZONE_H

#include "calendo/zoneyears.h"

#include <cctz/time_zone.h>
#include <ctime>
#include <memory>
#include <optional>

namespace calendo {

// The local time zone, read from TZ as the C library reads it: unset means
// /etc/localtime, a leading ':' is dropped, a name is a zone file under
// TZDIR (or the system's zone directory) or a path.  Zone files are read by
// the time-zone library; anything else (the empty TZ, a rule such as
// "EST5EDT4" or "UTC+25" that names no file, an unknown name) is left to the
// C library's own reading of it, since only it knows what it makes of those.
class localzone {
  public:
    localzone();

    // Sets the zone fields of t (tm_isdst, tm_gmtoff, tm_zone) to those in
    // force at its Gregorian date and time of day.  A time that a change
    // skips takes the offset after the change; a time that a change
    // repeats, its first occurrence.
    void fill(std::tm &t);

  private:
    using fields = zonefields;
    fields fromclibrary(const std::tm &t) const;

    std::unique_ptr<zoneyears> zone_; // absent: the C library decides
    std::optional<fields> fixed_;     // the zone has one offset and name throughout
};

} // namespace calendo

#endif
