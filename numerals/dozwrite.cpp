// Printing into the suite's own output buffer, which the installed library
// does not carry.
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/stream.h"

namespace numerals {

void dozwrite(writer &out, std::string &line, double value, int places, int expnot) {
    char *p = out.room(dozfastroom);
    if (const char *end = dozfast(p, value, places, expnot)) {
        out.commit(static_cast<std::size_t>(end - p));
        return;
    }
    dozline(line, value, places, expnot);
    out.put(line);
}

} // namespace numerals
