// textshift over any bytes, fed in pieces of varying size: the output depends
// only on the text, not on how it was cut into pieces.
#include "textshift/shift.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string shifted(const textshift::settings &set, const std::uint8_t *data, std::size_t size,
                    std::size_t piece) {
    char *mem = nullptr;
    std::size_t len = 0;
    std::FILE *out = open_memstream(&mem, &len);
    {
        textshift::shifter shift(set, out);
        for (std::size_t i = 0; i < size; i += piece) {
            const std::size_t n = size - i < piece ? size - i : piece;
            shift.feed(reinterpret_cast<const char *>(data) + i, n);
        }
        shift.finish();
    }
    std::fclose(out);
    std::string r(mem, len);
    std::free(mem);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    textshift::settings set;
    set.starprint = data[0] & 1;
    set.newline = data[0] & 2;
    if (data[0] & 4) set.padchar = static_cast<char>(data[1]);
    const std::string whole = shifted(set, data + 2, size - 2, size);
    const std::string pieces = shifted(set, data + 2, size - 2, 1 + data[1] % 7);
    if (whole != pieces) __builtin_trap();
    return 0;
}
