// Writes abacist's completion scripts: each template with @WORDS@ replaced by
// every operator name of the calculator's own table, each in single quotes
// (several are shell characters), so that no shell offers a word the program
// does not know or leaves out one it does.
#include "abacist/getop.h"
#include "fill.h"

#include <iostream>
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
    return completions::fill("abacist_words", "@WORDS@", list, 1, argc, argv);
}
