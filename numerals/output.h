#ifndef NUMERALS_OUTPUT_H
#define NUMERALS_OUTPUT_H

namespace numerals {

// Gives standard output a large buffer; a program writes through it and
// flushes once at the end.
void bufferout();

// Flushes standard output.  When anything written could not be delivered it
// reports so on standard error, naming the program, and gives false: a lost
// result must not look like a success.
bool flushout(const char *program);

} // namespace numerals

#endif
