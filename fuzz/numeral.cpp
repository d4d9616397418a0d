// Any text as a numeral and as a precision: the reader either gives a value
// or throws its one error type, never anything else.
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    try {
        numerals::doztodec(text);
    } catch (const numerals::fatal &f) {
        if (f.status() != 1 || f.message().rfind("dec:  ", 0) != 0) __builtin_trap();
    }
    try {
        const int precis = numerals::dozprecis(text.c_str());
        if (precis > 308) __builtin_trap();
    } catch (const numerals::fatal &f) {
        if (f.status() != 1) __builtin_trap();
    }
    return 0;
}
