// Writes measura's completion scripts: each template with @UNITS@ replaced by
// every unit name the converter knows, so that no shell offers a unit the
// program refuses or leaves out one it lists.  The names are those of the
// converter's tables, the ones its -h text lists (given as a file), and the
// metric units with the common prefixes (km, kg, mL, ...).  @KINDS@ becomes
// the names of the kinds that --list takes, one a line, since some hold blanks.
#include "fill.h"
#include "measura/tables.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The prefixes a user reaches for; the converter takes more (see measura -h's
// page), but offering all of them would bury the plain names.
constexpr std::string_view prefixes[] = {"k", "c", "m", "u", "n", "Me", "G"};

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 4 || argc % 2 != 0) {
        std::cerr << "usage: measura_units helptext template output [template output]...\n";
        return 1;
    }
    std::vector<std::string> names;
    auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    for (const auto &r : measura::fundunits) add(r.unit);
    for (const auto &r : measura::convs) add(r.unit);
    for (const auto &r : measura::expanded) add(r.unit);
    // The -h list: the lines that begin with a tab hold unit names.
    std::istringstream help(completions::slurp(argv[1]));
    for (std::string line; std::getline(help, line);) {
        if (line.empty() || line[0] != '\t') continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) add(w);
    }
    for (std::string_view p : prefixes)
        for (const auto &r : measura::fundunits)
            if (r.sys == "metric") add(std::string(p) + std::string(r.unit));

    std::string list;
    for (const auto &n : names) {
        if (!list.empty()) list += ' ';
        list += n;
    }
    if (const int status = completions::fill("measura_units", "@UNITS@", list, 2, argc, argv))
        return status;

    std::string kinds;
    for (const auto &k : measura::kinds) {
        if (!kinds.empty()) kinds += '\n';
        kinds += k.name;
    }
    // Each output, filled once, is its own template for the second mark.
    std::vector<char *> outputs{argv[0], argv[1]};
    for (int a = 2; a + 1 < argc; a += 2) {
        outputs.push_back(argv[a + 1]);
        outputs.push_back(argv[a + 1]);
    }
    return completions::fill("measura_units", "@KINDS@", kinds, 2,
                             static_cast<int>(outputs.size()), outputs.data());
}
