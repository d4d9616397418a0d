// The fast printer against the defining one: wherever dozfast writes a line,
// it is byte for byte the line dozline makes of the same value.
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "printer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzzprint::drawn d = fuzzprint::draw(data, size);
    char buf[numerals::dozfastroom];
    const char *end = numerals::dozfast(buf, d.value, d.places, d.expnot);
    if (end == nullptr) return 0;
    if (static_cast<std::size_t>(end - buf) > numerals::dozfastroom) __builtin_trap();
    std::string line;
    numerals::dozline(line, d.value, d.places, d.expnot);
    if (line != std::string(static_cast<const char *>(buf), end)) __builtin_trap();
    return 0;
}
