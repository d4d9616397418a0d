#ifndef LINEEDIT_LINEEDIT_H
#define LINEEDIT_LINEEDIT_H

#include "numerals/stream.h"

#include <string>
#include <string_view>

namespace lineedit {

// The file that keeps program's history between runs:
// $XDG_STATE_HOME/dozenal/PROGRAM_history, by default under
// ~/.local/state.  The folders are made when missing; empty when they cannot
// be (or there is no home), and then no history is kept.
std::string historyfile(std::string_view program);

// Standard input, a terminal, read a line at a time with line editing and
// with program's history, which is saved when the source is done with.
numerals::reader::source terminal(std::string_view program);

} // namespace lineedit

#endif
