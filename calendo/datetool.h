#ifndef CALENDO_DATETOOL_H
#define CALENDO_DATETOOL_H

#include "calendo/steps.h"
#include "calendo/zone.h"
#include "numerals/stream.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace calendo {

// The program's name, as its messages begin.
inline constexpr std::string_view program = "calendo";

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

// The output chain for one format: '@' conversions, '%' conversions, the
// Irvember names, one line out.  It is given a copy of the record, since
// the month it changes is for the line's text only.
class chain {
  public:
    // A format without '@' is compiled once (unless told not to), for any
    // number of lines.
    void setformat(std::string_view format, bool compile = true);
    void print(std::tm thetime, int usesymm, numerals::writer &out);

  private:
    std::string format_;
    std::optional<steps> compiled_;
    steps general_; // the steps of each line's text after the '@' conversions
    std::string line_, scratch_;
    literals keep_;
};

// Everything one run of the date tool works on.
struct datetool {
    explicit datetool(std::time_t now);

    std::time_t curtime; // the clock, read once: every refill converts this instant
    std::tm thetime;     // the held record, as it is printed
    // The held date and time in the Gregorian calendar: the next date string
    // is laid over it, in the calendar it is read in, so that a conversion
    // for the output stays with the date it was made for.
    std::tm held;
    // The clock's date and time, in local time or (after -u) in UTC: now,
    // today, tomorrow and yesterday count from it.
    std::tm clock;
    int usesymm = 0; // the calendar mode, 0 to 3
    std::string_view format;
    bool formatset = false; // -R or -c chose the format
    bool date = false;      // a -d date has been read
    std::unique_ptr<datefile> file;
    bool uflag = false;
    std::optional<localzone> zone; // read from TZ when the first local date is printed
    // A local date read whose zone fields are still to be found, from this
    // Gregorian record: they are looked up only if the format prints them.
    std::optional<std::tm> pendingzone;
    bool zoneneeded = true;
    chain output;
};

// Refills the held record from the start instant, in UTC or local time; the
// clock is then the record in that time.
void refill(datetool &d, bool utc);

// Lays the date string s over the held record, in the calendar mode; in local
// time the zone fields become the ones in force at that date and time (put
// in place by settlezone, before the date is printed).
void readdate(datetool &d, std::string_view s);

// Whether a format may print the zone's fields (%z, %Z, %s, or what an '@'
// conversion builds).
bool needszone(std::string_view format);

// Puts the zone fields of a local date read in place, if they are needed.
void settlezone(datetool &d);

// Writes the line that d.output's format gives for the held record.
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
