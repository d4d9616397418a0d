// Unit texts and quantity words from any input: a conversion gives a number
// or ends with one of the converter's own failures.
#define main measura_main
#include "../measura/main.cpp"
#undef main

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    const std::size_t bar = text.find('|');
    std::string to = bar == std::string::npos ? std::string(" ") : text.substr(0, bar);
    std::string from = bar == std::string::npos ? text : text.substr(bar + 1);
    if (to.size() > unitlen) to.resize(unitlen);
    try {
        std::string inp = " ";
        if (from.size() > 1 && from[0] == '=') {
            std::string word = from.substr(1);
            getunit(word, inp);
            measura::getanswer(to, inp, numerals::doztodec(word));
        } else {
            if (from.size() > unitlen) from.resize(unitlen);
            measura::getanswer(to, from, 1.0);
        }
    } catch (const numerals::fatal &f) {
        if (f.status() != 1) __builtin_trap();
    }
    return 0;
}
