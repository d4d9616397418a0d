// The converter's outside inputs.  The first byte chooses what the rest is:
//   'o'  a command line, arguments parted by NUL bytes: the option scan, then
//        the conversion of a quantity argument when one is left;
//   'k'  an output unit, then input units, one a line, all through one unit
//        cache, each of whose answers must equal the uncached one;
//   else a unit text, or "TO|FROM", or "TO|=WORD" for a quantity word.
// Every input converts or ends with one of the converter's own failures.
#include "measura/driver.h"
#include "measura/known.h"
#include "measura/tgm.h"
#include "numerals/dec.h"
#include "numerals/error.h"
#include "numerals/stream.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

void commandline(std::string_view text) {
    static const int devnull = ::open("/dev/null", O_WRONLY);
    std::vector<std::string> args{"measura"};
    for (std::size_t start = 0;;) {
        const std::size_t nul = text.find('\0', start);
        args.emplace_back(text.substr(start, nul - start));
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    numerals::writer out(devnull, measura::program);
    measura::state st;
    const int quantity = measura::scanopts(st, argc, argv.data(), out);
    if (quantity >= 0 && quantity < argc)
        measura::fromargument(st, args[static_cast<std::size_t>(quantity)], out);
    out.flush();
}

bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void cache(std::string_view text) {
    const std::size_t nl = text.find('\n');
    std::string to(text.substr(0, std::min(nl, measura::unitlen)));
    if (to.empty()) to = " ";
    measura::knownunits known;
    for (std::size_t start = nl; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start + 1), text.size());
        const std::string_view from = text.substr(start + 1, end - start - 1);
        start = end;
        double cached = 0, fresh = 0;
        bool cachedfailed = false, freshfailed = false;
        try {
            cached = known.domain(to, from);
        } catch (const numerals::fatal &) {
            cachedfailed = true;
        }
        try {
            std::string t = to, f(from);
            fresh = measura::domain(t, f);
        } catch (const numerals::fatal &) {
            freshfailed = true;
        }
        if (cachedfailed != freshfailed || (!cachedfailed && !same(cached, fresh)))
            __builtin_trap();
        if (known.size() > measura::knownunits::most) __builtin_trap();
    }
}

void units(std::string_view text) {
    const std::size_t bar = text.find('|');
    std::string to =
        bar == std::string_view::npos ? std::string(" ") : std::string(text.substr(0, bar));
    std::string_view from = bar == std::string_view::npos ? text : text.substr(bar + 1);
    if (to.size() > measura::unitlen) to.resize(measura::unitlen);
    if (from.size() > 1 && from[0] == '=') {
        std::string_view word = from.substr(1), unit;
        measura::getunit(word, unit);
        std::string inp(unit);
        measura::getanswer(to, inp, numerals::doztodec(word));
    } else {
        std::string inp(from.substr(0, measura::unitlen));
        measura::getanswer(to, inp, 1.0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        if (!text.empty() && text[0] == 'o')
            commandline(text.substr(1));
        else if (!text.empty() && text[0] == 'k')
            cache(text.substr(1));
        else
            units(text);
    } catch (const numerals::fatal &f) {
        if (f.status() != 1) __builtin_trap();
    }
    return 0;
}
