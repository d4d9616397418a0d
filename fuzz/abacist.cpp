// The calculator over any input: the first byte chooses an expression
// argument or an interactive stream.  A bad numeral's error and "quit" end a
// run the way they end the program; nothing else may.
#define main abacist_main
#include "../abacist/main.cpp"
#undef main

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    calculator c;
    settings set;
    set.expnot = static_cast<char>(data[0] & 1);
    try {
        if (data[0] & 2) {
            expression(c, text, set);
        } else {
            std::FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
            if (in == nullptr) return 0;
            runcalc(c, set.places, set.expnot, in);
            std::fclose(in);
        }
    } catch (const numerals::fatal &f) {
        if (f.status() != 1) __builtin_trap();
    }
    clean(c);
    return 0;
}
