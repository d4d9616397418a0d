#ifndef MEASURA_DRIVER_H
#define MEASURA_DRIVER_H

#include "measura/known.h"
#include "measura/tgm.h"
#include "numerals/stream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace measura {

inline constexpr std::string_view program = "measura";
// The release, in the first line of the help and of the version text.
inline constexpr std::string_view release = "v3.0";

// Everything a run decides from its command line.
struct state {
    std::string inp = " ";  // input unit; a blank first means none was given
    std::string outp = " "; // output unit; a blank first means the TGM unit
    std::string doznum;     // the line of the last result
    int places = 4;
    char expnot = 0;
    double value = 0;
    char nounit = 0; // every standard-input word carries its own unit
};

// Splits a quantity word into its number (left in s) and its unit: the run of
// numeral characters, one separator of any kind, and the rest, cut to unitlen.
// A word with nothing after its separator throws fatal.
int getunit(std::string_view &s, std::string_view &unit);

// Reads the options, printing the help or version text where one is asked
// for.  Gives the index of the quantity argument (argc when there is none),
// or -1 once a text has been printed and the run is over.
int scanopts(state &st, int argc, char *argv[], numerals::writer &out);

void helpfunc(numerals::writer &out);
void usage(numerals::writer &out);

// Converts the quantity argument, or each word of in, and prints the results.
void fromargument(state &st, std::string_view arg, numerals::writer &out);
void fromstdin(state &st, numerals::reader &in, numerals::writer &out);

// The whole run: the options, then the quantity argument or standard input
// read from infd.  Failures throw fatal.
int run(int argc, char *argv[], numerals::writer &out, int infd = 0);

} // namespace measura

#endif
