/*
 * Tries readplain first; definingread takes what it declines and throws on faults.
 */
#include "numerals/dec.h"

#include "numerals/readplain.h"

namespace numerals {

double doztodec(std::string_view s) {
    double quick;
    if (readplain(s, quick)) return quick;
    return definingread(s);
}

} // namespace numerals
