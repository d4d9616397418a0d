// The block reader's words against a plain split of the whole input: words
// end at a blank, a tab or a newline, a carriage return right before a
// newline or at the very end belongs to the line end, and no word is empty.
// The input reaches the reader in pieces of the sizes the first bytes choose,
// so words and line ends cross the edges of its reads.
#include "numerals/stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> plainsplit(std::string_view s) {
    std::vector<std::string> words;
    std::string w;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool last = i == s.size();
        const char c = last ? '\n' : s[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (c == '\n' && !w.empty() && w.back() == '\r') w.pop_back();
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t sizes[4] = {1u + data[0] % 8, 1u + data[1] % 32, 1u + data[2],
                                  1u + data[3] % 3};
    const std::string_view text(reinterpret_cast<const char *>(data) + 4, size - 4);
    std::size_t at = 0, k = 0;
    numerals::reader in([&](char *p, std::size_t n) -> long {
        const std::size_t take = std::min({n, sizes[k++ % 4], text.size() - at});
        std::memcpy(p, text.data() + at, take);
        at += take;
        return static_cast<long>(take);
    });
    std::vector<std::string> got;
    std::string_view w;
    while (in.word(w)) got.emplace_back(w);
    if (got != plainsplit(text)) __builtin_trap();
    return 0;
}
