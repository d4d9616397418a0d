#ifndef MEASURA_TABLES_H
#define MEASURA_TABLES_H

#include <span>
#include <string_view>

namespace measura {

namespace row {

// A unit looked up by name.  sys ("tgm", "metric" or "cust") chooses the prefix
// handler; factor is how many of this unit make one TGM unit of its quantity.
struct units {
    std::string_view sys;
    std::string_view unit;
    double factor;
};

// A unit defined in a fundunits unit: factor is the size of one unit in base.
struct convs {
    std::string_view unit;
    std::string_view base;
    double factor;
};

// A name that stands for a compound unit text.
struct expand {
    std::string_view unit;
    std::string_view full;
};

} // namespace row

// Searched from the first row to the last: the prefix pass depends on the
// order of fundunits.
extern const std::span<const row::units> fundunits;
extern const std::span<const row::convs> convs;
extern const std::span<const row::expand> expanded;

} // namespace measura

#endif
