#ifndef TESTS_TEXTSHIFT_SHIFTED_H
#define TESTS_TEXTSHIFT_SHIFTED_H

#include "numerals/stream.h"
#include "textshift/shift.h"

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// The output of text fed to the converter as pieces that end at the given
// positions, as standard input arrives in blocks.
inline std::string shifted(const textshift::settings &set, std::string text,
                           const std::vector<std::size_t> &cuts = {}) {
    std::FILE *file = std::tmpfile();
    {
        numerals::writer out(fileno(file), "textshift");
        textshift::shifter shift(set, out);
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            shift.feed(std::span<char>(text.data() + from, cut - from));
            from = cut;
        }
        shift.feed(std::span<char>(text.data() + from, text.size() - from));
        shift.finish();
        out.flush();
    }
    std::string r;
    std::rewind(file);
    char buf[4096];
    for (std::size_t k; (k = std::fread(buf, 1, sizeof buf, file)) > 0;) r.append(buf, k);
    std::fclose(file);
    return r;
}

#endif
