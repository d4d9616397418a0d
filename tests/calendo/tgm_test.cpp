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

TEST(Tgmify, AtHalfPastTwo) {
    // 14:30:25 is 10512 Tims past the hour, 6100 in dozenal.
    const std::tm t = march5at(14, 30, 25);
    const std::vector<row> cases = {
        {"@c", "Sat 05 Mar 11E7 12;6100 GMT"},
        {"@T", "12;6100"},
        {"@s", "12;61"},
        {"@t", "6100"},
        {"@m", "61"},
        {"@H", "12"},
        {"@k", "12"},
        {"@Y", "11E7"},
        {"@C", "11"},
        {"@y", "E7"},
        {"@6t", "006100"},
        {"@_6t", "__6100"},
        {"@_t", "6100"},
        {"@_m", "61"},
        {"@_3m", "_61"},
        {"@T@t", "12;61006100"},
        {"@[[[[t", "6100"},
        {"@@t", "6100"},
        {"@10t", "000000006100"},
        {"@[6Y", "  11E7"},
        {"@X_Y", "______11E7"},
        {"@6_Y", "__11E7"},
        {"@4H", "0012"},
        {"@[4T", "  12;6100"},
        {"@[[[12t", std::string(10, ' ') + "6100"}, // the width runs on past four modifiers
        {"@6c", "Sat 05 Mar 11E7 000012;6100 GMT"},
        {"@[X0c", "Sat 05 Mar 11E7 " + std::string(118, ' ') + "12;6100 GMT"},
        {"x@Yy@Cz", "x11E7y11z"},
        {"@%6t", "%%6100"},
        {"no conversions", "no conversions"},
        {"", ""},
        {"\x80@y\xff", "\x80"
                       "E7\xff"},
    };
    for (const auto &c : cases) EXPECT_EQ(tgm(c.in, t), c.out) << "\"" << c.in << "\"";
    // Widths have no limit: 1234 is 2056 in dozenal.
    EXPECT_EQ(tgm("@1234t", t), std::string(2052, '0') + "6100");
    std::string many, want;
    for (int i = 0; i < 5000; ++i) many += "@T ", want += "12;6100 ";
    EXPECT_EQ(tgm(many, t), want);
}

TEST(Tgmify, OtherTimes) {
    const std::tm five = march5at(9, 5, 0);
    EXPECT_EQ(tgm("@H", five), "09");
    EXPECT_EQ(tgm("@k", five), "9");
    EXPECT_EQ(tgm("@t", five), "1000");
    EXPECT_EQ(tgm("@m", five), "10");
    EXPECT_EQ(tgm("@4k", five), "0009");
    EXPECT_EQ(tgm("@[4k", five), "   9");
    const std::tm ten = march5at(10, 0, 0);
    EXPECT_EQ(tgm("@H", ten), "0X");
    EXPECT_EQ(tgm("@T", ten), "0X;0000");
    EXPECT_EQ(tgm("@k", ten), "X");
    EXPECT_EQ(tgm("@t", march5at(0, 0, 25)), "0100");
    EXPECT_EQ(tgm("@t", march5at(0, 0, 5)), "0024");
    EXPECT_EQ(tgm("@m", march5at(0, 0, 5)), "00");
    EXPECT_EQ(tgm("@t", march5at(23, 59, 59)), "EEE6");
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
    for (const char *bad :
         {"@q", "@e", "@", "ab@", "@[[[[[t", "@5", "@[[[[", "@12345[t", "@T@", "@ t", "@[_"}) {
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
