#ifndef CALENDO_ZONE_H
#define CALENDO_ZONE_H

#include <string_view>

namespace calendo {

// Whether the local time zone keeps one offset and one name at every
// instant: its zone file has no transitions, no leap seconds and a rule
// without daylight saving time.  Then the zone fields of any local date are
// those of the clock, and no mktime is needed to find them.  False whenever
// that cannot be told for sure.
bool fixedzone();

// The same for the bytes of a zone file.
bool fixedzonefile(std::string_view tzif);

} // namespace calendo

#endif
