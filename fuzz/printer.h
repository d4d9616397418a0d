// The value, precision and notation a printer fuzz target prints, drawn from
// its input: the first byte picks the precision, the second the notation and
// the kind of value; then either the bits of a double, or a step c·12^-q
// moved by a few units of its last bit (the values the printers forgive).
#ifndef FUZZ_PRINTER_H
#define FUZZ_PRINTER_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzzprint {

struct drawn {
    double value = 0;
    int places = 4;
    int expnot = 0;
};

inline drawn draw(const std::uint8_t *data, std::size_t size) {
    drawn d;
    std::uint8_t head[2] = {4, 0};
    std::memcpy(head, data, size < 2 ? size : 2);
    d.places = head[0] < 200 ? head[0] % 24 - 2 : 308 - (head[0] - 200);
    d.expnot = head[1] & 1;
    std::uint64_t bits = 0;
    if (size > 2) std::memcpy(&bits, data + 2, size - 2 < 8 ? size - 2 : 8);
    if ((head[1] & 2) == 0) {
        std::memcpy(&d.value, &bits, sizeof d.value);
        return d;
    }
    // c below 2^48 and q from -8 to 23, then up to eight units either way.
    const int q = static_cast<int>((bits >> 48) & 31) - 8;
    const double c = static_cast<double>(bits & ((std::uint64_t{1} << 48) - 1));
    double v = std::ldexp(c / std::pow(3.0, q), -2 * q);
    for (int k = static_cast<int>(head[1] >> 4) - 8; k != 0; k += k < 0 ? 1 : -1)
        v = std::nextafter(v, k < 0 ? 0.0 : 1e308);
    d.value = (head[1] & 4) ? -v : v;
    return d;
}

} // namespace fuzzprint

#endif
