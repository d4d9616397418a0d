// The one-pass reader against the defining steps: wherever readplain takes a
// text, the defining reader must give the very same double, sign and NaN
// included; and every text readplain refuses the defining reader still reads
// or rejects with its one error type.
#include "numerals/readplain.h"
#include "numerals/decparts.h"
#include "numerals/error.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    double quick = 0;
    const bool taken = numerals::readplain(text, quick);
    try {
        const double defined = numerals::definingread(text);
        if (taken && bits(quick) != bits(defined)) __builtin_trap();
    } catch (const numerals::fatal &) {
        if (taken) __builtin_trap(); // readplain took a text that is no numeral
    }
    return 0;
}
