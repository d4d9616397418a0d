// One table of formats run through every path that prints them: the output
// chain as it runs for a format with '@' conversions, the format compiled
// once for a run, the '%' steps alone where no '@' and no month name is involved,
// and the program itself.
#include "calendo/datetool.h"
#include "calendo/process_date.h"
#include "calendo/tgm.h"
#include "cli.h"
#include "record.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;

// 14:30:25 on Saturday 5 March 2011, written in dozenal.
const std::string march5 = "11E7-03-05 12:26:21";

struct formatcase {
    std::string date; // read over 5 March 2011, 14:30:25
    std::string format;
    std::string out; // "<zone>" stands for the zone name of the path
};

const std::vector<formatcase> &formats() {
    const std::string nine = "11E7-03-05 09:05:00";
    const std::string ten = "11E7-03-05 0X:00:00";
    static const std::vector<formatcase> rows = {
        {march5, "%Y", "11E7"},
        {march5, "%d", "05"},
        {march5, "%m", "03"},
        {march5, "%H:%M:%S", "12:26:21"},
        {march5, "%j", "054"},
        {march5, "%y", "0E"},
        {march5, "%A", "Saturday"},
        {march5, "%p", "PM"},
        {"11E7-10-0X", "%D", "10/0X/0E"}, // each number in its own place
        {march5, "%w%d", "605"},          // after a shorter expansion
        {march5, "100%%d done", "100%d done"},
        {march5, "%% %Y", "% 11E7"},
        {march5, "", ""},
        {march5, "no conversions here", "no conversions here"},
        {march5, "%F", "11E7-03-05"},
        {march5, "%T%z", "12:26:21+0000"},
        {march5, "%z", "+0000"}, // the offset keeps its sign
        {march5, "%-d", "5"},
        {march5, "%e", " 5"},
        {march5, "%c", "Sat Mar  5 12:26:21 11E7"},
        {march5, "%a, %d %b %Y %T %z", "Sat, 05 Mar 11E7 12:26:21 +0000"},
        {march5, "%Y-%m-%d %T%z", "11E7-03-05 12:26:21+0000"},
        {march5, "50%", "50%"}, // a conversion that never ends
        {march5, "%", "%"},
        {march5, "%Y %-", "11E7 %-"},
        {march5, "%1 2 3", "%1 2 3"},
        {march5, "%Z", "<zone>"},
        {march5, "\x80\xff%Y\x80",
         "\x80\xff"
         "11E7\x80"},
        {"1270-01-01", "%s", "0965X98000"}, // seconds beyond 32 bits
        {"1201-01-01", "%s", "0354892000"},
        {"1181-07-18", "%s", "-04936000"}, // before 1970: the sign, then the digits
        {"1181-10-27 1E:4E:4E", "%s", "-1"},
        {"1181-07-18", "%s %z", "-04936000 +0000"},
        {"1181-07-18", "@@%s", "@-04936000"},
        {march5, "Irv", "Jan"}, // the names are rewritten as plain text
        {march5, "Irvember", "January"},
        {march5, "@c", "Sat 05 Mar 11E7 12;6100 <zone>"},
        {march5, "@T", "12;6100"},
        {march5, "@s", "12;61"},
        {march5, "@t", "6100"},
        {march5, "@m", "61"},
        {march5, "@H @k", "12 12"},
        {march5, "@Y @C @y", "11E7 11 E7"},
        {nine, "@H", "09"},
        {nine, "@k", "9"},
        {nine, "@t", "1000"},
        {nine, "@m", "10"},
        {nine, "@4k", "0009"},
        {nine, "@[4k", "   9"},
        {ten, "@H", "0X"},
        {ten, "@T", "0X;0000"},
        {"00:00:21", "@t", "0100"}, // 25 seconds
        {"00:00:05", "@t", "0024"},
        {march5, "@6t", "006100"},
        {march5, "@_6t", "__6100"},
        {march5, "@_t", "6100"},
        {march5, "@T@t", "12;61006100"}, // the expansion is walked into
        {march5, "@[[[[t", "6100"},
        {march5, "@T %Y", "12;6100 11E7"},
        {march5, "@%5t", "%6100"},  // a '%' pad is expanded afterwards
        {march5, "@%6t", "%%6100"}, // left as it stands: no letter ends the conversion
        {march5, "@_m", "61"},
        {march5, "@_3m", "_61"},
        {march5, "@@t", "@t"}, // "@@" is one '@', not walked again
        {march5, "@@", "@"},
        {march5, "@@@@", "@@"},
        {march5, "@@@t", "@6100"},
        {march5, "a@@b@Y", "a@b11E7"},
        {march5, "@@%Y @@", "@11E7 @"},
        {march5, "@T@@", "12;6100@"},
        {march5, "@[@t", "6100"}, // a later '@' is no pad character
        {march5, "@10t", "000000006100"},
        {march5, "@[6Y", "  11E7"},
        {march5, "@X_Y", "______11E7"},
        {march5, "@6_Y", "__11E7"},
        {march5, "@4H", "0012"},
        {march5, "@[4T", "  12;6100"},
        {march5, "@[[[12t", std::string(10, ' ') + "6100"}, // the width runs on past four modifiers
        {march5, "@6c", "Sat 05 Mar 11E7 000012;6100 <zone>"},
        {march5, "@[X0c", "Sat 05 Mar 11E7 " + std::string(118, ' ') + "12;6100 <zone>"},
        {march5, "x@Yy@Cz", "x11E7y11z"},
        {march5, "\x80@y\xff",
         "\x80"
         "E7\xff"},
        {ten, "@k", "X"},
        {"00:00:05", "@m", "00"},
        {"1E:4E:4E", "@t", "EEE6"},
    };
    return rows;
}

std::string withzone(std::string s, const std::string &zone) {
    const std::string mark = "<zone>";
    if (const std::size_t at = s.find(mark); at != std::string::npos)
        s.replace(at, mark.size(), zone);
    return s;
}

// What the output chain writes for the row, in UTC.
std::string chain(const formatcase &c, bool compiled) {
    calendo::datetool d(1299335425);
    calendo::refill(d, true);
    d.uflag = true;
    calendo::readdate(d, c.date);
    d.output.setformat(c.format, compiled);
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    {
        numerals::writer out(fds[1], "calendo");
        calendo::outputchain(d, out);
        out.flush();
    }
    ::close(fds[1]);
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    return got;
}

TEST(Formats, EveryPathPrintsTheSame) {
    for (const formatcase &c : formats()) {
        const bool tgm = c.format.find('@') != std::string::npos;
        const std::string label = "\"" + c.format + "\" at " + c.date;
        // The record in UTC is named GMT, the program's local zone UTC.
        EXPECT_EQ(chain(c, false), withzone(c.out, "GMT") + "\n") << label;
        if (!tgm) {
            EXPECT_EQ(chain(c, true), withzone(c.out, "GMT") + "\n") << label;
        }
        if (!tgm && c.format.find("Irv") == std::string::npos) {
            std::tm t = calendotest::utc(sys_seconds{seconds{1299335425}});
            calendo::process_date(c.date, t, 0);
            std::string s = c.format;
            calendotest::expandformat(s, t, 0);
            EXPECT_EQ(s, withzone(c.out, "GMT")) << label;
        }
        // The '@' conversions alone, where nothing is left for the rest of the chain.
        if (tgm && c.format.find('%') == std::string::npos) {
            std::tm t = calendotest::utc(sys_seconds{seconds{1299335425}});
            calendo::process_date(c.date, t, 0);
            std::string s = c.format;
            calendo::tgmify(s, t);
            EXPECT_EQ(s, withzone(c.out, "GMT")) << label;
        }
        const auto got = cli::run(CALENDO_BIN, {"-d", c.date, c.format});
        EXPECT_EQ(got.out, withzone(c.out, "UTC") + "\n") << label;
        EXPECT_EQ(got.err, "") << label;
        EXPECT_EQ(got.status, 0) << label;
    }
}

} // namespace
