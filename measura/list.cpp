/*
 * Prints the unit tables as padded lines, optionally narrowed to one dimension. listunits settles
 * the filter first, then goes through the tables once per system and hands that system's rows to
 * put, which drops unwanted kinds and formats the rest through listline. The prefix column is not
 * stored in the tables: it is found by parsing trial names, where a failed parse counts as a
 * refusal.
 */
#include "measura/list.h"

#include "measura/tables.h"
#include "measura/tgm.h"
#include "numerals/error.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace measura {

namespace {

constexpr std::string_view groups[] = {"tgm", "metric", "cust"};

std::optional<double> tryparse(std::string text) {
    try {
        return parse(text);
    } catch (const numerals::fatal &) {
        return std::nullopt;
    }
}

// Whether before + unit reads as the unit over size: the prefix is honoured.
bool takes(std::string_view before, std::string_view unit, double plain, double size) {
    // parse gives how many of the unit make one TGM unit, so a larger unit gives a smaller number:
    // m gives 0.29568, km 0.00029568, and 1000 times that matches plain. The tolerance is relative
    // because the factors are rounded.
    const std::optional<double> f = tryparse(std::string(before) + std::string(unit));
    return f && std::fabs(*f * size - plain) <= plain * 1e-9;
}

// The prefixes a name takes, found by reading it with a kilo and with a
// power of twelve in front: the tables' own rule, whatever system the name is in.
std::string_view prefixesof(std::string_view unit) {
    const std::optional<double> plain = tryparse(std::string(unit));
    if (!plain) return "none";
    const bool metric = takes("k", unit, *plain, 1000);
    const bool twelve = takes("1^", unit, *plain, 12);
    return metric && twelve ? "both" : metric ? "metric" : twelve ? "twelve" : "none";
}

void pad(std::string &line, std::string_view field, std::size_t width) {
    line += field;
    // A field that fills or exceeds its width still gets one blank, so it shifts later columns
    // instead of running into them.
    line.append(field.size() < width ? width - field.size() : 1, ' ');
}

struct filter {
    bool all = true;
    dimension dim{};

    bool wants(std::string_view kind) const {
        if (all) return true;
        const row::kind *k = kindnamed(kind);
        // Dimensions are compared, not names, so kinds that share a dimension are listed together.
        return k != nullptr && k->dim == dim;
    }
};

void put(numerals::writer &out, const filter &f, std::string_view sys, std::string_view unit,
         std::string_view kind, std::string_view what) {
    if (!f.wants(kind)) return;
    out.put(listline(sys, unit, kind, what));
    out.put('\n');
}

} // namespace

std::string listline(std::string_view sys, std::string_view unit, std::string_view kind,
                     std::string_view what) {
    std::string line;
    pad(line, sys, listwidths[0]);
    pad(line, unit, listwidths[1]);
    pad(line, kind, listwidths[2]);
    pad(line, prefixesof(unit), listwidths[3]);
    line += what;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

void listunits(numerals::writer &out, const char *name) {
    filter f;
    if (name != nullptr) {
        f.all = false;
        if (const row::kind *k = kindnamed(name)) {
            f.dim = k->dim;
        } else {
            // parse can rewrite its argument, so it gets a copy, cut at unitlen. If it throws, no
            // line has been printed yet.
            std::string text(name, strnlen(name, unitlen));
            measure m;
            parse(text, m);
            f.dim = m.dim;
        }
    }
    for (const std::string_view sys : groups) {
        for (const auto &u : fundunits)
            if (u.sys == sys) put(out, f, sys, u.unit, u.kind, u.what);
        for (const auto &c : convs)
            if (c.sys == sys) put(out, f, sys, c.unit, c.kind, c.what);
        for (const auto &e : expanded)
            if (e.sys == sys) put(out, f, sys, e.unit, e.kind, e.what);
    }
}

} // namespace measura
