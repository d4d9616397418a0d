/*
 * Runs the calendo program as a child process and compares its standard output, its standard error
 * and its exit status with tables of cases. Cases whose result does not depend on the present time
 * go through check; those that do go through checkatclock or atclockin, which start the program
 * under faketime with its clock stopped and its time zone set. Dates, times and most numbers in
 * arguments and output are dozenal, with X for ten and E for eleven, while the times given to
 * faketime are decimal. Temporary files supply the -f cases, in which the lines are worked through
 * in order and a line can build on the date left by the one before.
 */
#include "cli.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using cli::clicase;
using cli::run;

// 14:30:25 on Saturday 5 March 2011, written in dozenal.
const std::string march5 = "11E7-03-05 12:26:21";
// The same moment as march5, in the decimal form that faketime takes: 11E7 is 1728 + 144 + 132 + 7
// = 2011, and 12:26:21 is 14:30:25.
const std::string clock = "2011-03-05 14:30:25";

// Runs the cases with the real clock, so a case belongs here only when its result is the same on
// whatever day the tests run. The environment is empty unless a test gives one.
void check(const std::vector<clicase> &cases, const cli::environment &env = {}) {
    cli::check(CALENDO_BIN, cases, env);
}

// Runs the program in the zone tz with its clock stopped at the moment at
// (-f: an absolute time does not tick, however slowly a sanitized build runs).
cli::result atclockin(const std::string &at, const std::string &tz,
                      const std::vector<std::string> &args, const std::string &input = "") {
#ifndef FAKETIME_BIN
    (void)at;
    (void)tz;
    (void)args;
    (void)input;
    // Keeps the function usable in a build without faketime; the status of -1 and the text in err
    // show that the program was not run.
    return {"", "faketime is not installed", -1};
#else
    // faketime reads its own option and the time first, then the program to start; what follows
    // goes to calendo unchanged.
    std::vector<std::string> all = {"-f", at, CALENDO_BIN};
    all.insert(all.end(), args.begin(), args.end());
    // The clock library is preloaded, so the sanitizer cannot come first.
    std::string asan = "verify_asan_link_order=0";
    // Options that are already set for the sanitizer are kept, and the one needed here is added
    // after them with a colon between.
    if (const char *a = std::getenv("ASAN_OPTIONS")) asan = std::string(a) + ":" + asan;
    return run(FAKETIME_BIN, all, input, {{"ASAN_OPTIONS", asan}, {"TZ", tz}});
#endif
}

// The cases with the clock stopped at at (the fixed instant unless given), in UTC.
void checkatclock(const std::vector<clicase> &cases, const std::string &at = clock) {
#ifndef FAKETIME_BIN
    // The skip returns from this helper and not from the test that called it, so statements after
    // the call still run.
    GTEST_SKIP() << "faketime is not installed";
#endif
    for (const auto &c : cases) {
        // The zone is fixed at UTC, so the results do not depend on where the tests run. Tests
        // about other zones call atclockin themselves.
        const auto got = atclockin(at, "UTC", c.args, c.input);
        EXPECT_EQ(got.out, c.out) << c.label;
        EXPECT_EQ(got.err, c.err) << c.label;
        EXPECT_EQ(got.status, c.status) << c.label;
    }
}

using datefile = cli::tempfile;

// Shared by the cases with an '@' conversion that cannot be read; the exit status that goes with
// it is 4.
const std::string tgmerror = "calendo:  no valid TGM conversion unit found\n";

TEST(CalendoFormats, IrvemberInTheSymmetryCalendar) {
    // 28 December 2015 is Monday, Irvember 1 of Symmetry 2015.
    const std::string dec28 = "11EE-10-24";
    // Irvember is month 13, so it is numbered 11 in dozenal. With -s the date is read as Gregorian
    // and printed as Symmetry, so 5 January 2013 comes out as Jan 06; with -Y it is read and
    // printed as Symmetry, so Irv 7 keeps its own number.
    check({
        {"short name", {"-s", "-d", dec28, "%b"}, "", "Irv\n", "", 0},
        {"long name", {"-s", "-d", dec28, "%B"}, "", "Irvember\n", "", 0},
        {"month after name", {"-s", "-d", dec28, "%b %m"}, "", "Irv 01\n", "", 0},
        {"month number", {"-s", "-d", dec28, "%Y-%m-%d"}, "", "11EE-11-01\n", "", 0},
        {"whole date", {"-s", "-d", dec28}, "", "Mon 01 Irv 11EE 00;0000 UTC\n", "", 0},
        {"Symmetry January", {"-s", "-d", "11E9-01-05", "%b %d"}, "", "Jan 06\n", "", 0},
        {"read and printed as Symmetry",
         {"-Y", "-d", "Irv 7, 11EE", "%Y-%m-%d %a"},
         "",
         "11EE-11-07 Sun\n",
         "",
         0},
    });
}

// The formats that print are in the table that every path runs; these are refused.
TEST(CalendoFormats, TgmConversions) {
    // The expected output is empty even where a good "%Y " stands before the bad conversion, so a
    // format is refused as a whole before any of it reaches standard output.
    check({
        {"unknown letter", {"-d", march5, "%Y @q"}, "", "", tgmerror, 4},
        {"e", {"-d", march5, "@e"}, "", "", tgmerror, 4},
        {"at the end", {"-d", march5, "abc@"}, "", "", tgmerror, 4},
        {"five modifiers", {"-d", march5, "@[[[[[t"}, "", "", tgmerror, 4},
    });
    // A width after '@' is dozenal: 1234 is 1728 + 288 + 36 + 4 = 2056, which makes 2052 zeros and
    // the four digits 6100. Those digits are the part of the hour gone by, in units of 1/20736:
    // 1825 of 3600 seconds is 10512 units, written 6100.
    const auto wide = run(CALENDO_BIN, {"-d", march5, "@1234t"});
    EXPECT_EQ(wide.out, std::string(2052, '0') + "6100\n");
    // 99999 is 203589: long, but printed; beyond a million it is refused.
    const auto wider = run(CALENDO_BIN, {"-d", march5, "@99999t"});
    EXPECT_EQ(wider.out, std::string(203585, '0') + "6100\n");
    EXPECT_EQ(wider.status, 0);
    const std::string toowide = "calendo:  error:  conversion width is too large\n";
    // The widths here lie beyond a million. 403E55 is 1002161 in dozenal, the second has more
    // digits than a 64-bit integer can hold, so it must not wrap round to a small width, and the
    // widths after '%' are decimal, with 1000001 the first one refused.
    for (const char *format :
         {"@403E55t", "%Y @E96666666666666666666666c@", "%715555551c", "%1000001Y"}) {
        const auto refused = run(CALENDO_BIN, {"-d", march5, format});
        EXPECT_EQ(refused.out, "") << format;
        EXPECT_EQ(refused.err, toowide) << format;
        EXPECT_EQ(refused.status, 4) << format;
    }
    // Both are exactly a million wide, 402854 being 1000000 in dozenal, and are still printed; the
    // one character more is the newline.
    EXPECT_EQ(run(CALENDO_BIN, {"-d", march5, "@402854t"}).out.size(), 1000001u);
    EXPECT_EQ(run(CALENDO_BIN, {"-d", march5, "%1000000Y"}).out.size(), 1000001u);
}

TEST(CalendoDriver, TheClock) {
    // With the clock stopped the default output can be compared in full. The option -u drops a
    // date given before it and goes back to the clock, naming the zone GMT where local time says
    // UTC. Of -R and -c the later one counts, and either wins over a format argument. A time alone
    // replaces the clock's time and keeps its day.
    checkatclock({
        {"no arguments", {}, "", "Sat 05 Mar 11E7 12;6100 UTC\n", "", 0},
        {"universal time", {"-u"}, "", "Sat 05 Mar 11E7 12;6100 GMT\n", "", 0},
        {"date thrown away by -u",
         {"-d", "1200-01-01", "-u", "%Y-%m-%d @T"},
         "",
         "11E7-03-05 12;6100\n",
         "",
         0},
        {"a format", {"%Y-%m-%d"}, "", "11E7-03-05\n", "", 0},
        {"mail format", {"-R"}, "", "Sat, 05 Mar 11E7 12:26:21 +0000\n", "", 0},
        {"mail format over an argument",
         {"-R", "%Y"},
         "",
         "Sat, 05 Mar 11E7 12:26:21 +0000\n",
         "",
         0},
        {"numeric format", {"-c"}, "", "11E7-03-05 12:26:21+0000\n", "", 0},
        {"the later of -R and -c", {"-R", "-c"}, "", "11E7-03-05 12:26:21+0000\n", "", 0},
        // Gregorian 5 March 2011 is Symmetry 1 March.  Read in the Symmetry
        // calendar, the clock is today all the same.
        {"clock printed as Symmetry", {"-s", "%Y-%m-%d"}, "", "11E7-03-01\n", "", 0},
        {"clock read as Symmetry", {"-S", "%Y-%m-%d %a"}, "", "11E7-03-05 Sat\n", "", 0},
        {"clock both ways", {"-Y", "%Y-%m-%d %a"}, "", "11E7-03-01 Sat\n", "", 0},
        {"time alone keeps the date",
         {"-d", "10:30", "%Y-%m-%d %T"},
         "",
         "11E7-03-05 10:30:00\n",
         "",
         0},
    });
}

TEST(CalendoDriver, Options) {
    const std::string version = "calendo v2.6\n";
    // The messages about options begin with the path under which the program was started, so the
    // expected text is built from the same path.
    const std::string bin = CALENDO_BIN;
    const std::string tryhelp = "Try 'calendo --help'.\n";
    // Each kind of bad date has its own exit status: 1 for a day the month lacks, 2 for a leap day
    // or Irvember in a short year, 3 for the month, 7 to 9 for hour, minute and second, 10 for the
    // year and 11 for text that names no date. The values are dozenal, so 20:00 is hour 24 and
    // 1E:50 is minute 60. Years run from 0E98, which is 1700, to 168E, which is 2699. Options act
    // in the order given, so a bad -d stops the run before a later -v.
    check({
        {"format before the options", {"%Y", "-d", march5}, "", "11E7\n", "", 0},
        {"further arguments ignored", {"-d", march5, "%Y", "%m"}, "", "11E7\n", "", 0},
        {"format after --", {"-d", march5, "--", "-%Y"}, "", "-11E7\n", "", 0},
        {"-s after -d only prints",
         {"-d", march5, "-s", "%Y-%m-%d Irv"},
         "",
         "11E7-03-05 Irv\n",
         "",
         0},
        {"without -s", {"-d", march5, "%Y-%m-%d Irv"}, "", "11E7-03-05 Jan\n", "", 0},
        {"Symmetry day past the month",
         {"-S", "-d", "11E9-01-27", "%Y-%m-%d %a"},
         "",
         "11E9-01-26 Wed\n",
         "",
         0},
        {"-s -S is both ways", {"-s", "-S", "-d", "Irv 7, 11EE", "%m %d"}, "", "11 07\n", "", 0},
        {"-S -s is both ways", {"-S", "-s", "-d", "Irv 7, 11EE", "%m %d"}, "", "11 07\n", "", 0},
        {"unknown option", {"-q"}, "", "", bin + ": invalid option -- 'q'\n" + tryhelp, 1},
        {"missing argument",
         {"-d"},
         "",
         "",
         bin + ": option requires an argument -- 'd'\n" + tryhelp,
         1},
        {"missing file name",
         {"-f"},
         "",
         "",
         bin + ": option requires an argument -- 'f'\n" + tryhelp,
         1},
        {"unknown long option",
         {"--hepl"},
         "",
         "",
         bin + ": unrecognized option '--hepl'\n" + tryhelp,
         1},
        {"nothing recognised",
         {"-d", "tomorow"},
         "",
         "",
         "calendo:  error:  no date or time in \"tomorow\"\n",
         11},
        {"0000 is no year",
         {"-d", "0000"},
         "",
         "",
         "calendo:  error:  no date or time in \"0000\"\n",
         11},
        {"the last candidate is 0000",
         {"-d", "11E8 0000"},
         "",
         "",
         "calendo:  error:  no date or time in \"11E8 0000\"\n",
         11},
        {"a day with no year or month",
         {"-d", "0000-0x-18"},
         "",
         "",
         "calendo:  error:  no date or time in \"0000-0x-18\"\n",
         11},
        {"standard input",
         {"-f", "-", "%F"},
         "11E9-03-05\n1200-02-25\n",
         "11E9-03-05\n1200-02-25\n",
         "",
         0},
        {"bad date",
         {"-d", "11E9-02-25"},
         "",
         "",
         "calendo:  error:  11E9 is not a leap year\n",
         2},
        {"bad date before -v",
         {"-d", "20:00", "-v"},
         "",
         "",
         "calendo:  error:  hour is too large\n",
         7},
        {"missing file before -v",
         {"-f", "/nonexistent/dates", "-v"},
         "",
         "",
         "calendo:  error:  can't open file /nonexistent/dates\n",
         6},
        {"Irvember in a short year",
         {"-S", "-d", "Irv 1, 11EX"},
         "",
         "",
         "calendo:  error:  11EX is not a leap year\n",
         2},
        {"invalid month", {"-d", "11E9-11-01"}, "", "", "calendo:  error:  invalid month\n", 3},
        {"day too large",
         {"-d", "11E9-04-27"},
         "",
         "",
         "calendo:  error:  April does not have 27 days\n",
         1},
        {"minute", {"-d", "1E:50"}, "", "", "calendo:  error:  minute is too large\n", 8},
        {"second", {"-d", "1E:4E:51"}, "", "", "calendo:  error:  second is too large\n", 9},
        {"year",
         {"-d", "0E97"},
         "",
         "",
         "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be "
         "calculated\n",
         10},
    });
    // Once -v is met the program prints its version and ends, so the bad date and the unknown
    // option after it are not looked at. The first element names its type so that the compiler can
    // deduce the type of the list.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"-v"},
                                                 {"-s", "-v"},
                                                 {"-v", "-d", "20:00"},
                                                 {"-v", "-q"},
                                                 {"--version"},
                                                 {"-s", "--version", "-q"}}) {
        const auto v = run(CALENDO_BIN, args);
        EXPECT_EQ(v.status, 0);
        // The first line is compared as text and the others are just counted, so their wording can
        // change as long as the output stays four lines long.
        EXPECT_EQ(v.out.substr(0, version.size()), version);
        EXPECT_EQ(std::count(v.out.begin(), v.out.end(), '\n'), 4);
        EXPECT_EQ(v.err, "");
    }
}

TEST(CalendoDriver, Help) {
    // The last entry shows that a shortened long option is accepted as long as it fits one option,
    // whereas the misspelt --hepl among the option cases is refused.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"-s", "--help"}, {"--help", "-q"}, {"--he"}}) {
        const auto h = run(CALENDO_BIN, args);
        EXPECT_EQ(h.status, 0);
        EXPECT_EQ(h.err, "");
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this tests how the text begins.
        EXPECT_EQ(h.out.rfind("Usage: calendo ", 0), 0u) << h.out;
        EXPECT_NE(h.out.find("see man calendo"), std::string::npos);
        // One line for each option letter.
        for (const char *opt : {"-d DATE", "-f FILE", "-u ", "-s ", "-S ", "-Y ", "-R ", "-c ",
                                "-v ", "--help", "standard input"})
            EXPECT_NE(h.out.find(opt), std::string::npos) << opt;
    }
}

TEST(CalendoDriver, FileLoop) {
    const std::string iso = "%Y-%m-%d %T";
    // A line with only a time keeps the date before it, so 10:30 prints with 11E9-03-05. The empty
    // line keeps just the year and gives 1 January at midnight.
    const datefile dates("11E9-03-05\n10:30\n\n");
    const datefile unended("11E9-03-05\n11E9-03-06");
    const datefile failing("11E9-03-05\n11E9-02-25\n11E9-03-06\n");
    // The length is passed because the text has a zero byte in it, where a plain literal would
    // end: 10 characters of date, the zero, 4 letters, 2 high bytes and the newline make 18.
    const datefile odd(std::string("11E9-03-05\0junk\xff\x80\n", 18));
    const datefile gregorian("11E7-03-05\n");
    const datefile times("10:30\n10:30\n");
    const datefile symmetrythen("11E7-03-05\n10:30\n");
    // The line of a space and a tab counts as blank and gives 1 January, while "+3 dayz" has text
    // that names no date and ends the run before the last line.
    const datefile nodate("11E9-03-05\n \t\n+3 dayz\n11E9-03-06\n");
    // Output of the lines before a failure must still appear, with the message on standard error
    // and the status of the failing line. A date from -d serves as the starting point for the
    // lines and is not printed itself, so an empty file prints nothing. A directory gives status 6
    // like a missing file, but the message says that it can't be read, not that it can't be
    // opened.
    check({
        {"each line",
         {"-f", dates.path(), iso},
         "",
         "11E9-03-05 00:00:00\n11E9-03-05 10:30:00\n11E9-01-01 00:00:00\n",
         "",
         0},
        {"last line without newline",
         {"-f", unended.path(), iso},
         "",
         "11E9-03-05 00:00:00\n11E9-03-06 00:00:00\n",
         "",
         0},
        {"lines before a failure stay",
         {"-f", failing.path(), iso},
         "",
         "11E9-03-05 00:00:00\n",
         "calendo:  error:  11E9 is not a leap year\n",
         2},
        {"any bytes", {"-f", odd.path(), iso}, "", "11E9-03-05 00:00:00\n", "", 0},
        {"-d then -f",
         {"-d", march5, "-f", times.path(), iso},
         "",
         "11E7-03-05 10:30:00\n11E7-03-05 10:30:00\n",
         "",
         0},
        // After -d in mode 3 the mode is 1: the lines are Gregorian dates.
        {"mode 1 after -Y -d",
         {"-Y", "-d", "11E9-01-01", "-f", gregorian.path(), "%Y-%m-%d"},
         "",
         "11E7-03-01\n",
         "",
         0},
        {"read as Symmetry", {"-Y", "-f", gregorian.path(), "%Y-%m-%d"}, "", "11E7-03-05\n", "", 0},
        {"printed as Symmetry",
         {"-s", "-f", gregorian.path(), "%Y-%m-%d"},
         "",
         "11E7-03-01\n",
         "",
         0},
        // A line keeps the date the one before named, Gregorian 5 March
        // 2011 here, whatever calendar it was printed in.
        {"the date kept, not its Symmetry form",
         {"-s", "-f", symmetrythen.path(), "%Y-%m-%d %T"},
         "",
         "11E7-03-01 00:00:00\n11E7-03-01 10:30:00\n",
         "",
         0},
        // A blank line keeps its meaning; a line that names nothing ends the run.
        {"a line with no date",
         {"-f", nodate.path(), iso},
         "",
         "11E9-03-05 00:00:00\n11E9-01-01 00:00:00\n",
         "calendo:  error:  no date or time in \"+3 dayz\"\n",
         11},
        {"no file lines, no output", {"-f", "/dev/null", "-d", march5}, "", "", "", 0},
        {"directory", {"-f", "/", iso}, "", "", "calendo:  error:  can't read file /\n", 6},
    });
    // Under -u a line starts from the clock and not from the line before, so 10:30 prints with
    // 11E7-03-05 although the file began with a date in 11E9. In the default format 10:30 is 12:36
    // in decimal; 0.6 of an hour is 12441.6 units of 1/20736, cut to 12441, which is written 7249.
    checkatclock({
        {"-u refills every line",
         {"-u", "-f", dates.path(), iso},
         "",
         "11E9-03-05 00:00:00\n11E7-03-05 10:30:00\n11E7-01-01 00:00:00\n",
         "",
         0},
        {"in universal time",
         {"-u", "-f", times.path()},
         "",
         "Sat 05 Mar 11E7 10;7249 GMT\nSat 05 Mar 11E7 10;7249 GMT\n",
         "",
         0},
        {"in local time",
         {"-f", times.path()},
         "",
         "Sat 05 Mar 11E7 10;7249 UTC\nSat 05 Mar 11E7 10;7249 UTC\n",
         "",
         0},
    });
}

// Steps after a date, in both calendars, through -d and through the lines of
// a file, each line starting from the one before.
TEST(CalendoDriver, DateArithmetic) {
    // From 25 December 2026 the lines go to the 26th, to 2 January 2027, back to 2 December 2026
    // and to 2 December 2025. A step that began again from the first date instead of the line
    // before would show at the second step.
    const datefile steps("120X-10-21\n+1 day\n+1 week\n-1 month\n-1 year\n");
    // December has 30 days in this calendar, so a week after the 28th is Irvember 5. A month on
    // from there is 30 January, written 26, and a day back is the 25 of the last line.
    const datefile symmetrysteps("120X-10-24\n+1 week\n+1 month\n-1 day\n");
    // The last line ends in a carriage return with no newline, which has to be dropped as well.
    const datefile crlf("120X-10-21\r\n+1 day\r\n+1 day\r");
    const datefile crfail("120X-10-21\r\nnowhere\r\n");
    // A step by months or years that meets a shorter month stops at its last day: 31 January plus
    // a month is 28 February, and 29 February 2016 plus a year is 28 February 2017. Counts are
    // dozenal, so +10 weeks is 84 days. The date is checked before the step, so 30 February is
    // refused although a day is added, and the result is checked again, so a step past 168E fails
    // with status 10.
    check({
        {"a day", {"-d", "120X-10-21 +1 day", "%F"}, "", "120X-10-22\n", "", 0},
        {"a day back", {"-d", "120X-10-21 -1 day", "%F"}, "", "120X-10-20\n", "", 0},
        {"to the month's last day", {"-d", "120X-01-27 +1 month", "%F"}, "", "120X-02-24\n", "", 0},
        {"from 29 February", {"-d", "1200-02-25 +1 year", "%F"}, "", "1201-02-24\n", "", 0},
        {"into a new year", {"-d", "11E9-10-27 +1 day", "%F"}, "", "11EX-01-01\n", "", 0},
        {"out of a year", {"-d", "11E9-01-01 -1 day", "%F"}, "", "11E8-10-27\n", "", 0},
        {"dozenal weeks", {"-d", "11E9-01-01 +10 weeks", "%F"}, "", "11E9-03-22\n", "", 0},
        {"printed as Symmetry",
         {"-s", "-d", "120X-10-21 +1 week", "%F %b"},
         "",
         "120X-11-05 Irv\n",
         "",
         0},
        // Read in the Symmetry calendar, the steps are Symmetry days and months.
        {"a Symmetry day", {"-S", "-d", "11EE-10-26 +1 day", "%F"}, "", "11EE-10-24\n", "", 0},
        {"into Irvember",
         {"-Y", "-d", "11EE-10-26 +1 day", "%F %b"},
         "",
         "11EE-11-01 Irv\n",
         "",
         0},
        {"out of Irvember", {"-Y", "-d", "Irv 3, 11EE +1 month", "%F"}, "", "1200-01-26\n", "", 0},
        {"no real date",
         {"-d", "11E9-02-26 +1 day"},
         "",
         "",
         "calendo:  error:  February does not have 26 days\n",
         1},
        {"past the years",
         {"-d", "168E-10-27 +1 day"},
         "",
         "",
         "calendo:  error:  year is too large; only dates between 0E98 and 168E\ncan be "
         "calculated\n",
         10},
        {"lines",
         {"-f", steps.path(), "%F"},
         "",
         "120X-10-21\n120X-10-22\n120E-01-02\n120X-10-02\n1209-10-02\n",
         "",
         0},
        {"Symmetry lines",
         {"-Y", "-f", symmetrysteps.path(), "%F %b"},
         "",
         "120X-10-24 Dec\n120X-11-05 Irv\n120E-01-26 Jan\n120E-01-25 Jan\n",
         "",
         0},
        // A carriage return ends a line as its newline does.
        {"CR LF lines",
         {"-f", crlf.path(), "%F"},
         "",
         "120X-10-21\n120X-10-22\n120X-10-23\n",
         "",
         0},
        {"CR LF in a message",
         {"-f", crfail.path(), "%F"},
         "",
         "120X-10-21\n",
         "calendo:  error:  no date or time in \"nowhere\"\n",
         11},
        {"CR in -d is the text's own",
         {"-d", "nowhere\r"},
         "",
         "",
         "calendo:  error:  no date or time in \"nowhere\r\"\n",
         11},
    });
    // The clock: Saturday 5 March 2011, 14:30:25 UTC.
    const datefile clockwords("now\ntomorrow 10;6\n+1 week\n");
    // The day words keep the clock's time unless a time is given with them. In the file the week
    // is added to the line before, so 6 March becomes 13 March, written 11, and the time stays
    // 10:26, which is the 10;6 of that line with its half hour written as 26 dozenal minutes.
    checkatclock({
        {"now", {"-d", "now"}, "", "Sat 05 Mar 11E7 12;6100 UTC\n", "", 0},
        {"today", {"-d", "today", "%F %T"}, "", "11E7-03-05 12:26:21\n", "", 0},
        {"tomorrow", {"-d", "tomorrow", "%F %T"}, "", "11E7-03-06 12:26:21\n", "", 0},
        {"yesterday", {"-d", "yesterday", "%F"}, "", "11E7-03-04\n", "", 0},
        {"at a time", {"-d", "tomorrow 10:30", "%F %T"}, "", "11E7-03-06 10:30:00\n", "", 0},
        {"steps alone", {"-d", "+1 week", "%F %T"}, "", "11E7-03-10 12:26:21\n", "", 0},
        {"in UTC", {"-u", "-d", "tomorrow", "%F %Z"}, "", "11E7-03-06 GMT\n", "", 0},
        // Today in the Symmetry calendar is 1 March.
        {"tomorrow read as Symmetry",
         {"-S", "-d", "tomorrow", "%F %a"},
         "",
         "11E7-03-06 Sun\n",
         "",
         0},
        {"tomorrow both ways", {"-Y", "-d", "tomorrow", "%F %a"}, "", "11E7-03-02 Sun\n", "", 0},
        {"clock words in lines",
         {"-f", clockwords.path(), "%F %T"},
         "",
         "11E7-03-05 12:26:21\n11E7-03-06 10:26:00\n11E7-03-11 10:26:00\n",
         "",
         0},
    });
}

// A line's conversion into the output calendar stays with that line, and
// the clock read in the Symmetry calendar is today.
TEST(CalendoDriver, SymmetryModesKeepToTheDay) {
    // The second line has only a time and so depends on the date left by the first. If the date
    // were kept in its printed form, 25 December would already have become the 28th and would be
    // converted a second time, moving the day.
    const datefile timeafter("120X-10-21\n10;6\n");
    // The weekday is printed beside the date because it is the same in both calendars: it must
    // stay Friday while the day of the month reads 21 or 24 according to the output calendar. The
    // case with -d before -f checks that the date handed from the option to the lines is also the
    // unconverted one.
    check({
        {"printed as Symmetry",
         {"-s", "-f", timeafter.path(), "%A %F"},
         "",
         "Friday 120X-10-24\nFriday 120X-10-24\n",
         "",
         0},
        {"standard input",
         {"-s", "-f", "-", "%A %F %T"},
         "120X-10-21\n10;6\n",
         "Friday 120X-10-24 00:00:00\nFriday 120X-10-24 10:26:00\n",
         "",
         0},
        {"after -d",
         {"-s", "-d", "120X-10-21", "-f", "-", "%A %F"},
         "10;6\n",
         "Friday 120X-10-24\n",
         "",
         0},
        {"read as Symmetry",
         {"-S", "-f", "-", "%A %F"},
         "120X-10-24\n10;6\n",
         "Friday 120X-10-21\nFriday 120X-10-21\n",
         "",
         0},
        {"both ways",
         {"-Y", "-f", "-", "%A %F"},
         "120X-10-24\n10;6\n2 Irv\n",
         "Friday 120X-10-24\nFriday 120X-10-24\nTuesday 120X-11-02\n",
         "",
         0},
    });
    // Saturday 26 December 2026.
    checkatclock(
        {
            {"plain", {"%a %F"}, "", "Sat 120X-10-22\n", "", 0},
            {"printed as Symmetry", {"-s", "%a %F"}, "", "Sat 120X-10-25\n", "", 0},
            {"read as Symmetry", {"-S", "%a %F"}, "", "Sat 120X-10-22\n", "", 0},
            {"both ways", {"-Y", "%a %F"}, "", "Sat 120X-10-25\n", "", 0},
            {"a time alone",
             {"-S", "-d", "10;6", "%a %F %T"},
             "",
             "Sat 120X-10-22 10:26:00\n",
             "",
             0},
            // A blank line is 1 January of the Symmetry year: 29 December 2025.
            {"lines with no date",
             {"-S", "-f", "-", "%a %F %T"},
             "10;6\n\n",
             "Sat 120X-10-22 10:26:00\nMon 1209-10-25 00:00:00\n",
             "",
             0},
            {"lines both ways",
             {"-Y", "-f", "-", "%a %F"},
             "10;6\nnext Mon\n",
             "Sat 120X-10-25\nMon 120E-01-01\n",
             "",
             0},
        },
        "2026-12-26 12:00:00");
}

TEST(CalendoDriver, LongInput) {
    // A line of a megabyte, and a format of a hundred thousand conversions.
    const datefile longline(std::string(1 << 20, 'x') + "11E9-03-05 10:30\n");
    // The date stands after 1048576 other characters on the same line, so a reader that cut lines
    // at a fixed length would miss it.
    auto got = run(CALENDO_BIN, {"-f", longline.path(), "%Y-%m-%d %T"});
    EXPECT_EQ(got.out, "11E9-03-05 10:30:00\n");
    EXPECT_EQ(got.status, 0);
    std::string format, want;
    // One round adds five characters and two conversions to the format, which grows to 100000
    // characters; its output is the year 11E7 followed by the short form E7 and a space.
    for (int i = 0; i < 20000; ++i) format += "%Y@y ", want += "11E7E7 ";
    got = run(CALENDO_BIN, {"-d", march5, format});
    EXPECT_EQ(got.out, want + "\n");
    std::string lines, many;
    // With 50000 lines both the input and the output are far larger than a usual stream buffer, so
    // the comparison would show a line lost or doubled where one buffer gives way to the next.
    for (int i = 0; i < 50000; ++i) lines += "11E7-03-05 12:26:21\n", many += "11E7 12;6100\n";
    const datefile big(lines);
    got = run(CALENDO_BIN, {"-f", big.path(), "%Y @T"});
    EXPECT_EQ(got.out, many);
}

TEST(CalendoDriver, WriteFailure) {
    // The shell is needed for the redirection. Writes to /dev/full fail with the error for a full
    // device, and because output may be buffered the program has to notice a failure that comes as
    // late as its final flush.
    const auto got = run("/bin/sh", {"-c", std::string(CALENDO_BIN) + " -d 11E9 > /dev/full"});
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.err, "calendo:  error:  cannot write standard output: No space left on device\n");
}

// The zone of a date is looked up only for formats that may print it; those
// print it, also where an '@' conversion builds the '%' conversion.
TEST(CalendoZones, FormatsThatPrintTheZone) {
    // The format and the line it must print for one fixed summer date in Berlin, 4 July 2013 at
    // 10:30. The date and time are complete, so the clock has no part in the result and faketime
    // is not needed.
    struct row {
        const char *format;
        std::string out;
    };
    for (const row &r : std::vector<row>{
             {"%Z", "CEST"},
             {"%z", "+0200"},
             {"@@%Z", "@CEST"},
             {"@c", "Thu 04 Jul 11E9 0X;6000 CEST"},
             {"@%5tZ", std::string(5996, ' ') + "CEST"}, // "%6000Z"
             {"%F %T", "11E9-07-04 0X:26:00"},
             {"%s", "0323959860"},
         }) {
        // An '@' conversion can produce text that is then read as a '%' conversion: "@@%Z" leaves
        // a plain @ before the zone, and "%6000Z" pads the four letters of CEST with 5996 spaces.
        // Looking for %Z in the format as typed would miss the second. The zone affects %s too:
        // 10:30 CEST is 08:30 UTC, or 1372926600 seconds, written 0323959860.
        const auto got = cli::run(CALENDO_BIN, {"-d", "11E9-07-04 0X:26", r.format}, "",
                                  {{"TZ", "Europe/Berlin"}});
        EXPECT_EQ(got.out, r.out + "\n") << r.format;
        EXPECT_EQ(got.status, 0) << r.format;
    }
}

// A date read in local time is shown in the offset in force on that date,
// whatever the season of the clock.  Times in dozenal: 01:26 is 1:30.
TEST(CalendoZones, OffsetInForceOnTheDate) {
#ifndef FAKETIME_BIN
    GTEST_SKIP() << "faketime is not installed";
#endif
    // One moment in each half of the year. An offset taken from the clock instead of the date
    // would be right for one of them and wrong for the other.
    const std::string winter = "2011-01-15 12:00:00", summer = "2011-07-15 12:00:00";
    struct row {
        const char *label, *tz, *date, *out;
    };
    // These are strings, so the later r.tz == ny compares the text; two char pointers would be
    // compared by address.
    const std::string ny = "America/New_York", berlin = "Europe/Berlin";
    // The last column is the offset, the zone's name and the seconds since 1970 in dozenal, where
    // an hour is 2100. In New York the instants for 01:26 and 03:26 on the day of the spring
    // change differ by just 2100, since the hour between does not exist. In autumn 00:26 and 02:26
    // lie 6300 apart, which is three hours for two on the clock.
    const std::vector<row> rows = {
        {"July in New York", "America/New_York", "11E9-07-04 0X:26", "-0400 EDT 032396X260"},
        {"January in New York", "America/New_York", "11E9-01-04 0X:26", "-0500 EST 031X68X360"},
        {"before spring forward", "America/New_York", "11E9-03-0X 01:26", "-0500 EST 0320521660"},
        // A time that the change skips: daylight time, the instant of 1:30 EST.
        {"skipped", "America/New_York", "11E9-03-0X 02:26", "-0400 EDT 0320521660"},
        {"after spring forward", "America/New_York", "11E9-03-0X 03:26", "-0400 EDT 0320523760"},
        {"before fall back", "America/New_York", "11E9-0E-03 00:26", "-0400 EDT 0327395460"},
        {"after fall back", "America/New_York", "11E9-0E-03 02:26", "-0500 EST 032739E760"},
        {"July in Berlin", "Europe/Berlin", "11E9-07-04 0X:26", "+0200 CEST 0323959860"},
        {"January in Berlin", "Europe/Berlin", "11E9-01-04 0X:26", "+0100 CET 031X679960"},
        {"before Sommerzeit", "Europe/Berlin", "11E9-03-27 01:26", "+0100 CET 0321047060"},
        {"skipped in Berlin", "Europe/Berlin", "11E9-03-27 02:26", "+0200 CEST 0321047060"},
        {"after Sommerzeit", "Europe/Berlin", "11E9-03-27 03:26", "+0200 CEST 0321049160"},
        {"before Winterzeit", "Europe/Berlin", "11E9-0X-23 01:26", "+0200 CEST 0327134E60"},
        {"after Winterzeit", "Europe/Berlin", "11E9-0X-23 03:26", "+0100 CET 032713E260"},
    };
    for (const std::string &when : {winter, summer}) {
        // A run has one time zone, so the file collects the New York rows alone. As its lines
        // change between winter and summer, an offset carried over from the line before would give
        // a wrong result.
        std::string lines, want;
        for (const row &r : rows) {
            const auto got = atclockin(when, r.tz, {"-d", r.date, "%z %Z %s"});
            EXPECT_EQ(got.out, std::string(r.out) + "\n") << r.label << " at " << when;
            EXPECT_EQ(got.status, 0) << r.label << " " << got.err;
            // The same as lines of a file, after each other.
            if (r.tz == ny) lines += std::string(r.date) + "\n", want += std::string(r.out) + "\n";
        }
        const datefile file(lines);
        EXPECT_EQ(atclockin(when, ny, {"-f", file.path(), "%z %Z %s"}).out, want) << when;
    }
    // A repeated time is its first occurrence, in daylight time, whatever
    // the clock and whatever line came before.
    const datefile repeated("11E9-01-04 0X:26\n11E9-0E-03 01:26\n11E9-07-04 0X:26\n11E9-0E-03 "
                            "01:26\n11E9-0X-23 02:26\n11E9-01-04 0X:26\n11E9-0X-23 02:26\n");
    // In New York the repeated time comes once after a January line and once after a July line; in
    // Berlin both of its lines follow one in winter time. The results must agree in all these
    // places. A time that is repeated in one zone is an ordinary one in the other, so a single
    // file serves both.
    for (const std::string &when : {winter, summer}) {
        EXPECT_EQ(atclockin(when, ny, {"-d", "11E9-0E-03 01:26", "%z %Z %s"}).out,
                  "-0400 EDT 0327397560\n");
        EXPECT_EQ(atclockin(when, berlin, {"-d", "11E9-0X-23 02:26", "%z %Z %s"}).out,
                  "+0200 CEST 0327137060\n");
        EXPECT_EQ(atclockin(when, ny, {"-f", repeated.path(), "%z %Z"}).out,
                  "-0500 EST\n-0400 EDT\n-0400 EDT\n-0400 EDT\n-0400 EDT\n-0500 EST\n-0400 EDT\n");
        EXPECT_EQ(atclockin(when, berlin, {"-f", repeated.path(), "%z %Z"}).out,
                  "+0100 CET\n+0100 CET\n+0200 CEST\n+0100 CET\n+0200 CEST\n+0100 CET\n+0200 "
                  "CEST\n");
    }
    for (const std::string &when : {winter, summer}) {
        // What the clock's own offset should be. It is used by the cases without a date, while
        // those with a date expect the same result in both rounds.
        const char *season = when == winter ? "-0500 EST" : "-0400 EDT";
        for (const clicase &c : std::vector<clicase>{
                 // The Gregorian date decides, in every calendar mode.
                 {"printed as Symmetry",
                  {"-s", "-d", "11E9-07-04 0X:26", "%z %Z"},
                  "",
                  "-0400 EDT\n",
                  "",
                  0},
                 {"read as Symmetry",
                  {"-S", "-d", "11E9-07-04 0X:26", "%z %Z"},
                  "",
                  "-0400 EDT\n",
                  "",
                  0},
                 {"both ways", {"-Y", "-d", "11E9-01-04 0X:26", "%z %Z"}, "", "-0500 EST\n", "", 0},
                 // Universal time has no seasons.
                 {"universal", {"-u", "-d", "11E9-07-04 0X:26", "%z %Z"}, "", "+0000 GMT\n", "", 0},
                 // The when's own instant keeps the when's zone.
                 {"the when", {"%z %Z"}, "", std::string(season) + "\n", "", 0},
                 {"the when as Symmetry", {"-s", "%z %Z"}, "", std::string(season) + "\n", "", 0},
             }) {
            // These cases go through atclockin and not checkatclock, because they need the New
            // York zone, and UTC has no change of offset to get wrong.
            const auto got = atclockin(when, ny, c.args);
            EXPECT_EQ(got.out, c.out) << c.label << " at " << when;
            EXPECT_EQ(got.status, c.status) << c.label;
        }
    }
}

} // namespace
