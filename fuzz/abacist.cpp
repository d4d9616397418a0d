// The calculator over any input: the first byte chooses the command line's
// option scanner, an expression argument or an interactive stream.  A bad
// numeral's error, a bad precision and "quit" end a run the way they end the
// program; nothing else may.
#include "abacist/driver.h"
#include "abacist/stack.h"
#include "numerals/error.h"
#include "numerals/stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

using namespace abacist;

namespace {

// The options and the expression, one argument per line of text.
void commandline(calculator &c, const std::string &text) {
    std::vector<std::string> args{"abacist"};
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t nl = std::min(text.find('\n', at), text.size());
        args.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const command cmd = options(static_cast<int>(args.size()), argv.data(), c);
    if (cmd.action == command::calculate && cmd.expression >= 0)
        expression(c, argv[static_cast<std::size_t>(cmd.expression)], cmd.places);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    static const int devnull = ::open("/dev/null", O_WRONLY);
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    numerals::writer out(devnull, program);
    calculator c;
    c.out = &out;
    c.expnot = static_cast<char>(data[0] & 1);
    try {
        if (data[0] & 4) {
            commandline(c, text);
        } else if (data[0] & 2) {
            expression(c, text, 4);
        } else {
            // Fed a few bytes at a time, so that words span the reader's blocks.
            std::size_t at = 0;
            const std::size_t piece = 1 + (data[0] >> 3);
            numerals::reader in(
                [&](char *p, std::size_t n) {
                    const std::size_t k = std::min({n, piece, text.size() - at});
                    std::memcpy(p, text.data() + at, k);
                    at += k;
                    return static_cast<long>(k);
                },
                &out);
            int places = 4;
            runcalc(c, places, in);
        }
    } catch (const numerals::fatal &f) {
        if (f.status() != 1) __builtin_trap();
    }
    clean(c);
    return 0;
}
