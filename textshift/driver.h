#ifndef TEXTSHIFT_DRIVER_H
#define TEXTSHIFT_DRIVER_H

#include "numerals/stream.h"
#include "textshift/shift.h"

#include <string>
#include <string_view>
#include <vector>

namespace textshift {

// What the command line asks for.
struct options {
    enum class action { convert, version, help, failed };
    action todo = action::convert;
    settings set;
    bool hasconvstring = false;
    std::string convstring;         // with hasconvstring: the text to convert
    std::vector<std::string> files; // operands: files to read in order, "-" standard input
};

// Scans the options in the order given: -v, --version and --help end the
// scan when their turn comes, and so does a -c text that is too long (thrown
// as fatal, status 2).  An unknown option or a missing argument is reported
// by getopt and gives action::failed.
options scan(int argc, char *argv[]);

// The whole program after main: the options, then the text converted to out.
// The exit status.
int run(int argc, char *argv[], numerals::writer &out);

} // namespace textshift

#endif
