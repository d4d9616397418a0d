// getword over any input: every word is stored within its limit and counted
// whole, and the words and separators add up to the input.
#include "numerals/word.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE *in = fmemopen(const_cast<std::uint8_t *>(data), size, "r");
    if (in == nullptr) return 0;
    const int lim = 2 + data[0] % 40;
    std::string word;
    std::size_t total = 0;
    int n;
    while ((n = numerals::getword(word, lim, in)) >= 0) {
        if (word.size() > static_cast<std::size_t>(lim - 2)) __builtin_trap();
        if (word.size() != static_cast<std::size_t>(n) && n <= lim - 2) __builtin_trap();
        total += static_cast<std::size_t>(n) + 1;
    }
    std::fclose(in);
    if (total < size || total > size + 1) __builtin_trap();
    return 0;
}
