#ifndef CALENDO_DATETOOL_H
#define CALENDO_DATETOOL_H

#include "calendo/expand.h"
#include "numerals/stream.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace calendo {

// The file that -f opened, closed with its owner; "-" is standard input,
// which stays open.
class datefile {
  public:
    datefile() = default;
    explicit datefile(const char *path);
    ~datefile();
    datefile(const datefile &) = delete;
    datefile &operator=(const datefile &) = delete;
    int fd() const noexcept { return fd_; }
    const std::string &name() const noexcept { return name_; }

  private:
    int fd_ = -1;
    std::string name_;
};

// Everything one run of the date tool works on.
struct datetool {
    explicit datetool(std::time_t now);

    std::time_t curtime; // the clock, read once: every refill converts this instant
    std::tm thetime;     // the held record
    int usesymm = 0;     // the calendar mode, 0 to 3
    std::string format;
    bool formatset = false; // -R or -c chose the format
    bool date = false;      // a -d date has been read
    std::unique_ptr<datefile> file;
    bool uflag = false;
    bool fixedzone = false; // the local zone has one offset at every date: no mktime

    // What the output chain reuses from line to line.
    std::optional<steps> compiled; // the format's '%' conversions, when it has no '@'
    std::string buffer;            // the output line being built
    std::string scratch;
    literals keep;
};

// Refills the held record from the start instant, in UTC or local time.
void refill(datetool &d, bool utc);

// Lays the date string s over the held record, in the calendar mode; in local
// time the zone fields become the ones in force at that date and time.
void readdate(datetool &d, std::string_view s);

// Writes the line that the format gives for the held record, which the
// output chain does not change: it works on a copy.
void outputchain(datetool &d, numerals::writer &out);

// Prints the date of one line of the -f file.
void fileline(datetool &d, std::string_view line, numerals::writer &out);

// Prints the date of every line of the -f file, the last one also without a
// newline.
void fileloop(datetool &d, numerals::writer &out);

// The whole program: the options in argv, in order, then the output.  The
// clock reads now.  Gives the exit status; failures throw.
int run(int argc, char *argv[], numerals::writer &out, std::time_t now);

} // namespace calendo

#endif
