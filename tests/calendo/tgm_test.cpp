#include "calendo/tgm.h"
#include "record.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using calendotest::expectfatal;
using calendotest::utc;

std::tm march5at(int h, int m, int s) {
    return utc(sys_days{year{2011} / March / 5} + hours{h} + minutes{m} + seconds{s});
}

std::string tgm(std::string format, std::tm t) {
    calendo::tgmify(format, t);
    return format;
}

struct row {
    std::string in;
    std::string out;
};

// The formats that print are in the table that every path runs; here what
// the '@' pass alone leaves for the '%' pass, and texts of any length.
TEST(Tgmify, AtHalfPastTwo) {
    // 14:30:25 is 10512 Tims past the hour, 6100 in dozenal.
    const std::tm t = march5at(14, 30, 25);
    // A '%' pad is the '%' pass's to read: "%%" there is one percent sign.
    EXPECT_EQ(tgm("@%6t", t), "%%6100");
    EXPECT_EQ(tgm("@%5t", t), "%6100");
    // Widths have no limit: 1234 is 2056 in dozenal.
    EXPECT_EQ(tgm("@1234t", t), std::string(2052, '0') + "6100");
    std::string many, want;
    for (int i = 0; i < 5000; ++i) many += "@T ", want += "12;6100 ";
    EXPECT_EQ(tgm(many, t), want);
}

TEST(Tgmify, IrvemberNamedJanuary) {
    std::tm t = march5at(14, 30, 25);
    t.tm_mon = 12;
    std::string s = "@c";
    calendo::tgmify(s, t);
    EXPECT_EQ(s, "Sat 05 Jan 11E7 12;6100 GMT");
    EXPECT_EQ(t.tm_mon, 0);
}

TEST(Tgmify, UnknownConversions) {
    const std::tm t = march5at(14, 30, 25);
    for (const char *bad : {"@q", "@e", "@", "ab@", "@[[[[[t", "@5", "@[[[[", "@12345[t", "@T@",
                            "@ t", "@[_", "@@@", "@@@@@", "@[@", "@[@@"}) {
        SCOPED_TRACE(bad);
        std::tm r = t;
        std::string s = bad;
        expectfatal([&] { calendo::tgmify(s, r); },
                    "calendo:  no valid TGM conversion unit found\n", 4);
    }
}

TEST(Tgmify, Helpers) {
    std::string s = "ab";
    calendo::padding(s, 4, '[');
    EXPECT_EQ(s, "  ab");
    calendo::padding(s, 2, '_');
    EXPECT_EQ(s, "  ab");
    s = "a";
    calendo::padding(s, 0, '_');
    EXPECT_EQ(s, "a");
    calendo::padding(s, 3, '_');
    EXPECT_EQ(s, "__a");

    s = "x@4ty";
    calendo::tgminsert(s, "0000", 1, 2);
    EXPECT_EQ(s, "x0000y");

    calendo::sectotim(s, march5at(14, 30, 25));
    EXPECT_EQ(s, "6100");
    calendo::sectotim(s, march5at(14, 0, 0));
    EXPECT_EQ(s, "0");
    // A leap second gives the hour's full count.
    std::tm leap = march5at(23, 59, 59);
    leap.tm_sec = 60;
    calendo::sectotim(s, leap);
    EXPECT_EQ(s, "10000");
    EXPECT_EQ(tgm("@m", leap), "10");
}

} // namespace
