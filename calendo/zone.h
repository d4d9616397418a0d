#ifndef CALENDO_ZONE_H
#define CALENDO_ZONE_H

#include "calendo/zonemodule.h"

#include <ctime>
#include <optional>

namespace calendo {

// The local time zone, read from TZ as the C library reads it: unset means
// /etc/localtime, a leading ':' is dropped, a name is a zone file under
// TZDIR (or the system's zone directory) or a path.  Zone files are read by
// the time-zone library, in the zone module beside the program; anything
// else (the empty TZ, a rule such as "EST5EDT4" or "UTC+25" that names no
// file, an unknown name), and every zone when the module cannot be loaded,
// is left to the C library's own reading of it, since only it knows what it
// makes of those.
class localzone {
  public:
    localzone();
    ~localzone();
    localzone(const localzone &) = delete;
    localzone &operator=(const localzone &) = delete;

    // Sets the zone fields of t (tm_isdst, tm_gmtoff, tm_zone) to those in
    // force at its Gregorian date and time of day.  A time that a change
    // skips takes the offset after the change; a time that a change
    // repeats, its first occurrence.
    void fill(std::tm &t);

  private:
    calendo_zonefields fromclibrary(const std::tm &t) const;

    void *module_ = nullptr; // the loaded zone module
    void *zone_ = nullptr;   // its zone; null: the C library decides
    calendo_zone_at_t *at_ = nullptr;
    calendo_zone_free_t *free_ = nullptr;
    std::optional<calendo_zonefields> fixed_; // one offset and name throughout
};

} // namespace calendo

#endif
