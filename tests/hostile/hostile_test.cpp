// Input that scripts produce by accident: bytes of every value, very long
// words and lines, huge counts.  Each ends in bounded time with the right
// output or the documented message and status.
#include "cli.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using cli::run;

std::string allbytes() {
    std::string s;
    for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
    return s;
}

using cli::tempfile;

TEST(Hostile, EveryByteValue) {
    // The calculator takes the odd bytes as one unknown word and goes on.
    const std::string odd = "\x80\xff\x01";
    auto calc = run(ABACIST_BIN, {}, odd + " 3 4 + =\n" + std::string("\0", 1) + " 5 =\n");
    EXPECT_EQ(calc.out, "7\n5\n");
    EXPECT_EQ(calc.err, "abacist:  unknown operator " + odd + "\nabacist:  unknown operator " +
                            std::string("\0", 1) + "\n");
    EXPECT_EQ(calc.status, 0);

    // In a quantity such a byte is no numeral character: the unit starts after it.
    auto conv = run(MEASURA_BIN, {"-o", "ft"}, "1\xffm\n");
    EXPECT_EQ(conv.out, "3;3453\n");
    conv = run(MEASURA_BIN, {"-i", "m", "-o", "ft"}, "1\x80\n");
    EXPECT_EQ(conv.err, "dec:  1\x80 contains \x80, which is not a valid dozenal character\n");
    EXPECT_EQ(conv.status, 1);
    conv = run(MEASURA_BIN, {"-i", "m\x80", "1"});
    EXPECT_EQ(conv.err, "measura:  couldn't find unit conversion factor for unit\n");
    EXPECT_EQ(conv.status, 1);

    // A date line of every byte but the newline holds "89:", an hour of 105.
    std::string line = allbytes();
    line.erase(line.find('\n'), 1);
    const tempfile lines(line + "\n");
    auto date = run(CALENDO_BIN, {"-f", lines.path(), "%Y-%m-%d"});
    EXPECT_EQ(date.out, "");
    EXPECT_EQ(date.err, "calendo:  error:  hour is too large\n");
    EXPECT_EQ(date.status, 7);
    line.erase(line.find(':'), 2); // and ';', the TGM time's mark
    const tempfile nocolon(line + " 11E9-03-05\n" + line + " 11E9-03-06\n");
    date = run(CALENDO_BIN, {"-f", nocolon.path(), "%Y-%m-%d"});
    EXPECT_EQ(date.status, 0) << date.err;
    EXPECT_EQ(std::count(date.out.begin(), date.out.end(), '\n'), 2);
    // Without the date it names a day after its '/', but no month: no date,
    // and the message shows the line up to its first byte, a NUL.
    const tempfile nodate(line + "\n");
    date = run(CALENDO_BIN, {"-f", nodate.path(), "%Y-%m-%d"});
    EXPECT_EQ(date.out, "");
    EXPECT_EQ(date.err, "calendo:  error:  no date or time in \"\"\n");
    EXPECT_EQ(date.status, 11);
    // A format of every byte holds "@A", no TGM conversion.
    date = run(CALENDO_BIN, {"-d", "11E9-03-05", allbytes().substr(1)});
    EXPECT_EQ(date.err, "calendo:  no valid TGM conversion unit found\n");
    EXPECT_EQ(date.status, 4);
    std::string plain = allbytes().substr(1);
    plain.erase(plain.find('@'), 1);
    date = run(CALENDO_BIN, {"-d", "11E9-03-05", plain});
    EXPECT_EQ(date.status, 0);
    EXPECT_EQ(date.out.substr(0, 32), plain.substr(0, 32));
}

TEST(Hostile, LongWordsAndLines) {
    const std::string megabyte(4 << 20, 'q');
    auto calc = run(ABACIST_BIN, {}, megabyte + "\n2 =\n");
    EXPECT_EQ(calc.out, "2\n");
    EXPECT_EQ(calc.err, "abacist:  unknown operator " + megabyte + "\n");
    // One argument holds at most 128 KiB.
    const std::string longarg(100000, 'q');
    calc = run(ABACIST_BIN, {longarg + " 3 ="});
    EXPECT_EQ(calc.out, "3\n");
    EXPECT_EQ(calc.err, "abacist:  unknown operator " + longarg + "\n");

    auto conv = run(MEASURA_BIN, {"-o", "ft"}, "1_" + megabyte + "\n");
    EXPECT_EQ(conv.err, "measura:  couldn't find unit conversion factor for unit\n");
    EXPECT_EQ(conv.status, 1);

    const tempfile line(megabyte + " 11E9-03-05 10:30\n");
    auto date = run(CALENDO_BIN, {"-f", line.path(), "%F %T"});
    EXPECT_EQ(date.out, "11E9-03-05 10:30:00\n");
    date = run(CALENDO_BIN, {"-d", longarg + "11E9", "%F"});
    EXPECT_EQ(date.out, "11E9-01-01\n");

    auto shift = run(TEXTSHIFT_BIN, {}, megabyte + " 144 " + megabyte);
    EXPECT_EQ(shift.out, megabyte + " 100 " + megabyte);
}

TEST(Hostile, PowerPrefixesOfAnyLength) {
    for (const char *unit : {"123^Gf", "1234567^Gf", "EEEEEEEEEEEEEEEEEE_Gf", "X^Gf^Gf"}) {
        auto got = run(MEASURA_BIN, {"-i", unit, "1"});
        EXPECT_EQ(got.err, "measura:  couldn't find unit conversion factor for unit\n") << unit;
        EXPECT_EQ(got.status, 1) << unit;
    }
    auto got = run(MEASURA_BIN, {"-i", "EE^Gf", "1"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out.substr(0, 14), std::string(14, 'E')); // just below twelve to the 143rd
    EXPECT_EQ(got.out.size(), 143u + 1);
    got = run(MEASURA_BIN, {}, "1_^Gf\n"); // an empty power is twelve to the zero
    EXPECT_EQ(got.out, "1\n");
}

TEST(Hostile, HugeCounts) {
    // As many conversions as one argument can hold (128 KiB).
    std::string format, want;
    for (int i = 0; i < 30000; ++i) format += "%d@y", want += "05E7";
    auto date = run(CALENDO_BIN, {"-d", "11E7-03-05", format});
    EXPECT_EQ(date.out, want + "\n");
    EXPECT_EQ(date.status, 0);

    std::string lines;
    for (int i = 0; i < 1000000; ++i) lines += "11E9-03-05\n";
    const tempfile million(lines);
    date = run(CALENDO_BIN, {"-f", million.path(), "%j"});
    EXPECT_EQ(date.status, 0);
    EXPECT_EQ(date.out.size(), 4u * 1000000);
    EXPECT_EQ(date.out.substr(0, 8), "054\n054\n");

    std::string quantities;
    for (int i = 0; i < 1000000; ++i) quantities += "1\n";
    auto conv = run(MEASURA_BIN, {"-i", "gali", "-o", "pti"}, quantities);
    EXPECT_EQ(conv.out.size(), 2u * 1000000);
    EXPECT_EQ(conv.out.substr(0, 4), "8\n8\n");
}

TEST(Hostile, WriteErrorsAreFailures) {
    for (const std::string &cmd :
         {std::string(ABACIST_BIN) + " '3 4 + ='", std::string(MEASURA_BIN) + " -i gali -o pti 1",
          std::string(MEASURA_BIN) + " -h", std::string(ABACIST_BIN) + " -v",
          std::string(CALENDO_BIN) + " -d 11E9 %F", std::string(TEXTSHIFT_BIN) + " -c 12"}) {
        auto got = run("/bin/sh", {"-c", cmd + " > /dev/full"});
        EXPECT_NE(got.status, 0) << cmd;
        EXPECT_NE(got.err.find("cannot write standard output"), std::string::npos)
            << cmd << ": " << got.err;
    }
}

} // namespace
