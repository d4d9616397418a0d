// The module that reads zone files through the time-zone library; see
// calendo/zonemodule.h.
#include "calendo/zonemodule.h"

#include "calendo/zoneyears.h"

#include <cctz/time_zone.h>
#include <string>

namespace {

calendo_zonefields plain(const calendo::zonefields &f) {
    return {f.isdst, f.offset, f.name};
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void *calendo_zone_load(const char *name) {
    try {
        cctz::time_zone z;
        if (!cctz::load_time_zone(name, &z)) return nullptr;
        // The caller owns the result and must hand it back through calendo_zone_free.
        return new calendo::zoneyears(z);
    } catch (...) {
        // No exception may cross the C interface; null makes localzone fall back on the C library.
        return nullptr;
    }
}

__attribute__((visibility("default"))) int calendo_zone_fixed(void *zone,
                                                              calendo_zonefields *fields) {
    calendo::zonefields f;
    // On 0 the caller's fields stay unwritten.
    if (!static_cast<const calendo::zoneyears *>(zone)->fixed(f)) return 0;
    *fields = plain(f);
    return 1;
}

__attribute__((visibility("default"))) void calendo_zone_at(void *zone, const std::tm *t,
                                                            calendo_zonefields *fields) {
    // The first date of a year allocates that year's table, which may throw; t's own fields are
    // then returned, so localzone::fill leaves t as it was.
    try {
        *fields = plain(static_cast<calendo::zoneyears *>(zone)->at(*t));
    } catch (...) {
        *fields = {t->tm_isdst, t->tm_gmtoff, t->tm_zone};
    }
}

__attribute__((visibility("default"))) void calendo_zone_free(void *zone) {
    // Deleting needs the type that calendo_zone_load allocated, so that its destructor frees the
    // gathered years.
    delete static_cast<calendo::zoneyears *>(zone);
}
}
