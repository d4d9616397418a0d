// Writes abacist's completion scripts: each template with @WORDS@ replaced by
// every operator name of the calculator's own table, each in single quotes
// (several are shell characters), so that no shell offers a word the program
// does not know or leaves out one it does.
#include "abacist/getop.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char *argv[]) {
    if (argc < 3 || argc % 2 != 1) {
        std::cerr << "usage: abacist_words template output [template output]...\n";
        return 1;
    }
    std::string list;
    for (const auto &op : abacist::ops) {
        if (!list.empty()) list += ' ';
        list += '\'';
        list += op.name; // no name holds a single quote
        list += '\'';
    }
    const std::string mark = "@WORDS@";
    for (int a = 1; a < argc; a += 2) {
        std::ifstream in(argv[a]);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        const auto at = script.find(mark);
        if (at == std::string::npos) {
            std::cerr << "abacist_words: no " << mark << " in " << argv[a] << "\n";
            return 1;
        }
        script.replace(at, mark.size(), list);
        std::ofstream out(argv[a + 1]);
        out << script;
        if (!out) return 1;
    }
    return 0;
}
