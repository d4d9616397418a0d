#ifndef CALENDO_DATETOOL_H
#define CALENDO_DATETOOL_H

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace calendo {

struct closefile {
    void operator()(std::FILE *fp) const { std::fclose(fp); }
};

// A line read with getline: the buffer grows to the longest line and is reused.
struct linebuffer {
    linebuffer() = default;
    linebuffer(const linebuffer &) = delete;
    linebuffer &operator=(const linebuffer &) = delete;
    ~linebuffer() { std::free(text); }
    char *text = nullptr;
    std::size_t room = 0;
};

// Everything one run of the date tool works on.
struct datetool {
    explicit datetool(std::time_t now);

    std::time_t curtime; // the clock, read once: every refill converts this instant
    std::tm thetime;     // the held record
    int usesymm = 0;     // the calendar mode, 0 to 3
    int oldusesymm = 0;
    std::string format;
    bool formatset = false; // -R or -c chose the format
    bool date = false;      // a -d date has been read
    std::unique_ptr<std::FILE, closefile> fp;
    std::string filename;
    bool uflag = false;
    std::string buffer;  // the output line being built
    std::string buffer2; // the format, from which buffer is refilled for each line
    std::string scratch; // room in which each line's expansion is built
    linebuffer dateline; // one line of the -f file
};

// Refills the held record from the start instant, in UTC or local time.
void refill(datetool &d, bool utc);

// Runs the output chain on buffer (a fresh copy of the format) and writes the
// line to out.
void outputchain(datetool &d, std::FILE *out);

// Prints the date of one line of the -f file.
void fileline(datetool &d, std::string_view line, std::FILE *out);

// Prints the date of every line of d.fp, the last one also without a newline.
void fileloop(datetool &d, std::FILE *out);

} // namespace calendo

#endif
