/*
 * Gives stdout a 64 KiB full buffer, so a write error may surface only at the flush, which also
 * checks the stream's sticky error flag.
 */
#include "numerals/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace numerals {

void bufferout() {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

bool flushout(const char *program) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int err = errno;
    std::fprintf(stderr, "%s:  error:  cannot write standard output: %s\n", program,
                 std::strerror(err));
    return false;
}

} // namespace numerals
