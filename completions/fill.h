#ifndef COMPLETIONS_FILL_H
#define COMPLETIONS_FILL_H

// What the completion generators share: each template of the command line,
// read whole, is written out with its mark replaced by the list of words.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace completions {

inline std::string slurp(const char *path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// argv[first], argv[first + 1], ... are pairs of template and output.
inline int fill(std::string_view tool, std::string_view mark, const std::string &list, int first,
                int argc, char *argv[]) {
    for (int a = first; a + 1 < argc; a += 2) {
        std::string script = slurp(argv[a]);
        const auto at = script.find(mark);
        if (at == std::string::npos) {
            std::cerr << tool << ": no " << mark << " in " << argv[a] << "\n";
            return 1;
        }
        script.replace(at, mark.size(), list);
        std::ofstream out(argv[a + 1]);
        out << script;
        if (!out) return 1;
    }
    return 0;
}

} // namespace completions

#endif
