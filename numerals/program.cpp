/*
 * Runs a program's driver and turns what it throws into a message on standard error and an exit
 * status. The last flush stands in the same try block as the driver, so output that cannot be
 * written takes the same path as a failure in the driver itself. Exceptions other than fatal,
 * bad_alloc and length_error pass through to the caller.
 */
#include "numerals/program.h"

#include "numerals/error.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace numerals {

const char *const notice[3] = {
    "Copyright (C) 2026 the dozenal suite authors.",
    "Licensed under the MIT License: see the LICENSE file that comes with the suite.",
    "This program comes with ABSOLUTELY NO WARRANTY, to the extent permitted by law.",
};

namespace {

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// The output already made goes out before the message; when that write fails
// too, its own message is the one given.
int report(writer &out, std::string_view message, int status) {
    try {
        out.flush();
    } catch (const fatal &f) {
        say(f.message());
        // The failed write's own status replaces the one passed in, to match the message given.
        return f.status();
    }
    say(message);
    return status;
}

} // namespace

int runmain(std::string_view program, writer &out, const std::function<int()> &driver,
            int nomemory) {
    try {
        const int status = driver();
        out.flush();
        return status;
    } catch (const fatal &f) {
        if (out.failed()) {
            say(f.message());
            return f.status();
        }
        return report(out, f.message(), f.status());
    } catch (const std::bad_alloc &) {
        return report(out, std::string(program) + ":  error:  insufficient memory\n", nomemory);
    } catch (const std::length_error &) {
        // A string asked to grow beyond max_size throws length_error rather than bad_alloc; both
        // count as running out of memory.
        return report(out, std::string(program) + ":  error:  insufficient memory\n", nomemory);
    }
}

int runmain(std::string_view program, const std::function<int(writer &)> &driver, int nomemory) {
    // Optional, so that the writer's block is allocated inside the try while the writer itself
    // lives on for the driver below.
    std::optional<writer> out;
    try {
        out.emplace(1, program);
    } catch (const std::bad_alloc &) {
        say(std::string(program) + ":  error:  insufficient memory\n");
        return nomemory;
    }
    return runmain(
        program, *out, [&] { return driver(*out); }, nomemory);
}

void version(writer &out, std::string_view nameline) {
    out.put(nameline);
    out.put('\n');
    for (const char *line : notice) {
        out.put(line);
        out.put('\n');
    }
}

void readfailed(std::string_view program, int err) {
    throw fatal(std::string(program) +
                    ":  error:  cannot read standard input: " + std::strerror(err) + "\n",
                1);
}

} // namespace numerals
