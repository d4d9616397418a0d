#ifndef NUMERALS_PROGRAM_H
#define NUMERALS_PROGRAM_H

#include "numerals/stream.h"

#include <functional>
#include <string_view>

namespace numerals {

// The message that the option scans of abacist and measura give for a
// precision that is no numeral.
inline constexpr std::string_view badprecision = "doz:  invalid precision quantity\n";

// What every main does around its driver: runs it, writes out what it
// printed, and turns a fatal error into its message on standard error (after
// the output already made) and its status.  Running out of memory is reported
// as "PROGRAM:  error:  insufficient memory" with status nomemory.
int runmain(std::string_view program, writer &out, const std::function<int()> &driver,
            int nomemory = 1);
// The same with a writer on standard output made for the driver, so that
// even its buffer not being had is reported rather than a crash.
int runmain(std::string_view program, const std::function<int(writer &)> &driver, int nomemory = 1);

// The three lines that follow each program's name and version in its -v text.
extern const char *const notice[3];

// Prints a program's -v text: its name and version, then the suite's notice.
void version(writer &out, std::string_view nameline);

// Throws the fatal error for a failed read of standard input:
// "PROGRAM:  error:  cannot read standard input: REASON", status 1.
[[noreturn]] void readfailed(std::string_view program, int err);

} // namespace numerals

#endif
