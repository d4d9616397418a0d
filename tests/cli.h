#ifndef TESTS_CLI_H
#define TESTS_CLI_H

#include <string>
#include <utility>
#include <vector>

namespace cli {

struct result {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or 128 plus the signal that ended the program
};

using environment = std::vector<std::pair<std::string, std::string>>;

// Runs program with args, feeding it input on standard input, and collects
// what it writes.  The environment holds only PATH, TZ=UTC and LC_ALL=C, then
// the entries of env (which replace those of the same name).
result run(const std::string &program, const std::vector<std::string> &args,
           const std::string &input = "", const environment &env = {});

// One row of a table of command-line cases.
struct clicase {
    const char *label;
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

} // namespace cli

#endif
