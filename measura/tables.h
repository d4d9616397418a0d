#ifndef MEASURA_TABLES_H
#define MEASURA_TABLES_H

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace measura {

// The base quantities, in the order of a dimension's powers.
inline constexpr std::array<std::string_view, 8> basenames = {
    "length", "mass", "time", "temperature", "current", "luminous intensity", "amount of substance",
    "angle",
};

// The power of each base quantity in a kind.
using dimension = std::array<int, basenames.size()>;

namespace row {

// What a unit measures.
struct kind {
    std::string_view name;
    dimension dim;
};

// A unit looked up by name.  sys ("tgm", "metric" or "cust") chooses the prefix
// handler; factor is how many of this unit make one TGM unit of its quantity.
// kind names a row of kinds; what describes the unit for a person.
struct units {
    std::string_view sys;
    std::string_view unit;
    double factor;
    std::string_view kind;
    std::string_view what;
};

// A unit defined in a fundunits unit: factor is the size of one unit in base.
// sys is the system it is listed in, which takes no prefix for it.
struct convs {
    std::string_view unit;
    std::string_view base;
    double factor;
    std::string_view sys;
    std::string_view kind;
    std::string_view what;
};

// A name that stands for a compound unit text.
struct expand {
    std::string_view unit;
    std::string_view full;
    std::string_view sys;
    std::string_view kind;
    std::string_view what;
};

} // namespace row

// Searched from the first row to the last: the prefix pass depends on the
// order of fundunits.
extern const std::span<const row::kind> kinds;
extern const std::span<const row::units> fundunits;
extern const std::span<const row::convs> convs;
extern const std::span<const row::expand> expanded;

// The kind of that name, or nullptr.
const row::kind *kindnamed(std::string_view name);

// The row of expanded of that name, or nullptr.
const row::expand *expansionnamed(std::string_view name);
// The text a name of expanded stands for, or an empty text.
std::string_view expansionof(std::string_view name);

} // namespace measura

#endif
