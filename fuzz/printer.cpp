// The printers against an exact model of their rule: the line of the value
// (dozline), of its text at 308 decimals (doz's road) and of the fast path
// are each the model's.
#include "printer.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "stepmodel.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const fuzzprint::drawn d = fuzzprint::draw(data, size);
    const std::string want = stepmodel::model(d.value, d.places, d.expnot).line;
    std::string line;
    numerals::dozline(line, d.value, d.places, d.expnot);
    if (line != want) __builtin_trap();
    numerals::dozline(line, stepmodel::fixed308(d.value).c_str(), d.places, d.expnot);
    if (line != want) __builtin_trap();
    char buf[numerals::dozfastroom];
    if (const char *end = numerals::dozfast(buf, d.value, d.places, d.expnot))
        if (std::string(static_cast<const char *>(buf), end) != want) __builtin_trap();
    return 0;
}
