#ifndef CALENDO_ZONEMODULE_H
#define CALENDO_ZONEMODULE_H

// The zone files are read by the time-zone library in a module of their
// own, loaded only when a date is read in a zone that names a file: the
// library is a shared one whose C++ runtime would otherwise be loaded and
// bound at every start.  Only plain C types cross between the two.

#include <ctime>

extern "C" {

struct calendo_zonefields {
    int isdst;
    long offset;
    const char *name;
};

// The zone of the zone file name (a name under TZDIR or the system's zone
// directory, or a path), or null if the library cannot read it.
typedef void *calendo_zone_load_t(const char *name);

// Whether the zone keeps one offset and name throughout, which it then
// puts in fields.
typedef int calendo_zone_fixed_t(void *zone, calendo_zonefields *fields);

// The fields in force at the local date and time of t: a time that a
// change skips takes the offset after the change, a time that a change
// repeats its first occurrence.
typedef void calendo_zone_at_t(void *zone, const std::tm *t, calendo_zonefields *fields);

typedef void calendo_zone_free_t(void *zone);
}

#endif
