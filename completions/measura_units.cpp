// Writes measura's completion script: the template with @UNITS@ replaced by
// every unit name the converter's tables hold.
#include "measura/tables.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::cerr << "usage: measura_units template output\n";
        return 1;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string names;
    auto add = [&names](std::string_view name) {
        if (!names.empty()) names += ' ';
        names += name;
    };
    for (const auto &r : measura::fundunits) add(r.unit);
    for (const auto &r : measura::convs) add(r.unit);
    for (const auto &r : measura::expanded) add(r.unit);
    std::string script = text.str();
    const std::string mark = "@UNITS@";
    const auto at = script.find(mark);
    if (at == std::string::npos) {
        std::cerr << "measura_units: no " << mark << " in " << argv[1] << "\n";
        return 1;
    }
    script.replace(at, mark.size(), names);
    std::ofstream out(argv[2]);
    out << script;
    return out ? 0 : 1;
}
