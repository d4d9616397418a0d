/*
 * Runs the built program at TEXTSHIFT_BIN with arguments and standard input and checks what comes
 * back: output, error text and exit status. Cases sit in tables of input and expected result that
 * a loop or cli::check walks, so a new case is usually a new row. For huge or random numbers the
 * expected text comes from plainshift, called here directly, and the two must agree byte for byte.
 * Tests that need a redirection go through /bin/sh, and those about files make their own temporary
 * ones, so no test relies on what another left.
 */
#include "cli.h"

#include "numerals/doz.h"
#include "textshift/plain.h"

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cli::run;

// One text and its conversion with default settings. The same row serves for -c and for standard
// input, so out must hold for both.
struct row {
    std::string in;
    std::string out;
};

const std::vector<row> examples = {
    {"12 apples", "10 apples"},
    {"144", "100"},
    {"10", "0X"},
    {"1000", "06E4"},
    {"3.5", "3;6"},
    {"12.25", "10;30"},
    {"2.50", "2;60"},
    {"0.0", "000"},
    {".5", ".5"},
    {"-12", "-10"},
    {"12*", "12*"},
    {"I have 3.", "I have 3."},
    {"1.2.3", "1;249"},
    {"000", "000"},
    {"-3.5", "-3;6"},
    {"", ""},
    {"no numbers here.\n", "no numbers here.\n"},
    {"a*b", "a*b"},
    {"7.*", "7.*"},
    {"...12..", "...10.."},
    {"9007199254740991", "0702273685E77X27"},
    {"999999999999999 0999999999999999", "0941X684881E853 00941X684881E853"},
    // Past 2^53 the decimal text itself, exactly.
    {"12345678901234567890", "005693760686551E7816"},
};

TEST(Textshift, ExamplesFromTheCommandLine) {
    for (const auto &r : examples) {
        auto got = run(TEXTSHIFT_BIN, {"-c", r.in});
        EXPECT_EQ(got.out, r.out) << "\"" << r.in << "\"";
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(got.status, 0);
    }
}

TEST(Textshift, ExamplesFromStandardInput) {
    for (const auto &r : examples) {
        auto got = run(TEXTSHIFT_BIN, {}, r.in);
        EXPECT_EQ(got.out, r.out) << "\"" << r.in << "\"";
        EXPECT_EQ(got.status, 0);
    }
    // All rows once more as a single input: the newline ends each number, so nothing held back for
    // one row, such as a point or a possible star, may leak into the next.
    std::string all, want;
    for (const auto &r : examples) all += r.in + "\n", want += r.out + "\n";
    EXPECT_EQ(run(TEXTSHIFT_BIN, {}, all).out, want);
}

TEST(Textshift, Options) {
    // The letters are exchanged in the finished number, fill included, ten before eleven. With -x
    // E -e X, 10 goes from 0X to 0E and then back to 0X; with -p X -x T it goes from XX to TT. -s
    // drops only stars of the input: a star that comes from -p, -x or -e stays, as in *6E4.
    const std::vector<cli::clicase> cases = {
        {"star suppressed", {"-s", "-c", "12* and * 3*4"}, "", "12 and  34", "", 0},
        {"star fill kept", {"-s", "-p", "*", "-c", "1000 *7 *"}, "", "*6E4 7 ", "", 0},
        {"star digit kept", {"-s", "-x", "*", "-c", "10* 10 *"}, "", "10 0* ", "", 0},
        {"lone star kept", {"-c", "*"}, "", "*", "", 0},
        {"lone star gone", {"-s", "-c", "*"}, "", "", "", 0},
        {"blank fill", {"-p", " ", "-c", "10"}, "", " X", "", 0},
        {"ten and eleven", {"-x", "T", "-e", "L", "-c", "10 11"}, "", "0T 0L", "", 0},
        {"ten as E", {"-x", "E", "-c", "10 11"}, "", "0E 0E", "", 0},
        {"ten first", {"-x", "E", "-e", "X", "-c", "10 11"}, "", "0X 0X", "", 0},
        {"fill replaced too", {"-p", "X", "-x", "T", "-c", "10"}, "", "TT", "", 0},
        // Runs too long for the quick ways, ended by a byte and by the end.
        {"long fill replaced",
         {"-p", "X", "-x", "T", "-c", std::string(18, '0') + "10 "},
         "",
         std::string(20, 'T') + " ",
         "",
         0},
        {"long fill replaced at the end",
         {"-p", "E", "-e", "L", "-c", std::string(20, '0') + "11"},
         "",
         std::string(22, 'L'),
         "",
         0},
        {"long decimal letters",
         {"-x", "T", "-e", "L", "-c", "0000099999999999999999.5 "},
         "",
         "65T77L9L44056453;6000000 ",
         "",
         0},
        {"first character only", {"-xTen", "-c", "10"}, "", "0T", "", 0},
        {"final newline", {"-n", "-c", "12"}, "", "10\n", "", 0},
        {"final newline on input", {"-n"}, "5\n", "5\n\n", "", 0},
        {"last -c counts", {"-c", "1", "-c", "12"}, "", "10", "", 0},
        {"operands ignored", {"-c", "12", "extra", "args"}, "", "10", "", 0},
        {"permuted", {"extra", "-c", "144"}, "", "100", "", 0},
    };
    for (const auto &c : cases) {
        auto got = run(TEXTSHIFT_BIN, c.args, c.input);
        EXPECT_EQ(got.out, c.out) << c.label;
        EXPECT_EQ(got.err, c.err) << c.label;
        EXPECT_EQ(got.status, c.status) << c.label;
    }
}

TEST(Textshift, VersionAndFailures) {
    auto v = run(TEXTSHIFT_BIN, {"-v", "-c", "12"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.substr(0, 15), "textshift v1.0\n");
    // Only the first line and the number of newlines are fixed, so the wording of the other lines
    // may change without touching this test.
    EXPECT_EQ(std::count(v.out.begin(), v.out.end(), '\n'), 4);

    // The two sides of the limit in scan, which refuses a -c text of more than 999 characters.
    const std::string toolong(1000, '1');
    const std::string longest(999, '1');
    auto tl = run(TEXTSHIFT_BIN, {"-c", toolong});
    EXPECT_EQ(tl.status, 2);
    EXPECT_EQ(tl.out, "");
    EXPECT_EQ(tl.err, "textshift:  error:  requested string to convert is too long\n");
    EXPECT_EQ(run(TEXTSHIFT_BIN, {"-c", longest}).status, 0);
    // Options act in their order: -v returns from scan before the long text is looked at, while in
    // the next line the long text throws first, with status 2.
    EXPECT_EQ(run(TEXTSHIFT_BIN, {"-v", "-c", toolong}).status, 0);
    EXPECT_EQ(run(TEXTSHIFT_BIN, {"-c", toolong, "-v"}).status, 2);

    // An unknown option, then two options without their argument. The first element spells out its
    // type because the loop can't deduce one from bare braces. The message is getopt's own, so it
    // is only required to be there.
    for (std::vector<std::string> args : {std::vector<std::string>{"-q"}, {"-c"}, {"-x"}}) {
        auto bad = run(TEXTSHIFT_BIN, args, "12\n");
        EXPECT_EQ(bad.status, 1) << args[0];
        EXPECT_EQ(bad.out, "") << args[0];
        EXPECT_NE(bad.err, "") << args[0];
    }
}

TEST(Textshift, EveryByteIsCopied) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        if ((c < '0' || c > '9') && c != '.' && c != '*') all += static_cast<char>(c);
    // Puts the number between byte 255 and byte 0, the ends of the range, where a signed char or a
    // text that stops at a zero byte would show. Digits, points and stars are left out above since
    // they have a meaning to the converter.
    EXPECT_EQ(run(TEXTSHIFT_BIN, {}, all + "12" + all).out, all + "10" + all);
    // The length is given because a string built from the literal alone would end at the first
    // zero byte. The literal is split because \0 followed by 12 would be read as the single octal
    // escape \012.
    const std::string nul("a\0"
                          "12\0b",
                          6);
    EXPECT_EQ(run(TEXTSHIFT_BIN, {}, nul).out, std::string("a\0"
                                                           "10\0b",
                                                           6));
}

TEST(Textshift, LongAndHugeRuns) {
    // Beyond the doubles a run is still its exact value, filled to the width.
    const std::string huge = "1" + std::string(2000, '0');
    auto got = run(TEXTSHIFT_BIN, {"-p", "_"}, "<" + huge + ">");
    textshift::settings fill;
    fill.padchar = '_';
    // 10^2000 has 2001 decimal digits but 1854 dozenal ones, which leaves 147 places of fill. The
    // next check looks for the fill itself, without relying on plainshift.
    EXPECT_TRUE(got.out == "<" + textshift::plainshift(fill, huge) + ">");
    EXPECT_EQ(got.out.substr(0, 2), "<_");
    EXPECT_EQ(got.status, 0);
    // A long run of small value keeps its width.
    const std::string zeros = std::string(5000, '0') + "12";
    EXPECT_EQ(run(TEXTSHIFT_BIN, {}, zeros).out, std::string(5000, '0') + "10");
    // A fraction's 309 characters are filled on the left to a wider run: 5/9
    // is 0;68 in dozenal, and a little less is 0;67EEE...
    const std::string frac = "0." + std::string(3000, '5');
    got = run(TEXTSHIFT_BIN, {}, frac);
    // Must stop the test on failure: with a shorter output the substr calls below could throw.
    ASSERT_EQ(got.out.size(), frac.size());
    // 3002 characters less 309 gives 2693 of fill. The 309 are the four of 0;67 and 305 times E;
    // the run falls short of 5/9 by so little that the difference lies far beyond those places.
    const std::size_t fill0 = frac.size() - 309;
    EXPECT_EQ(got.out.substr(0, fill0), std::string(fill0, '0'));
    EXPECT_EQ(got.out.substr(fill0), "0;67" + std::string(305, 'E'));
    // and cut to a narrower one.
    EXPECT_EQ(run(TEXTSHIFT_BIN, {}, "0.55555555").out, "0;67EEEEE9");
    // The double nearest a third would print 0;4000...; the text itself is
    // a little less than a third.
    EXPECT_EQ(run(TEXTSHIFT_BIN, {"-c", "0.333333333333333333333333333333"}).out,
              "0;3EEEEEEEEEEEEEEEEEEEEEEEEEEE54");
}

TEST(Textshift, WriteErrorIsAFailure) {
    // On Linux each write to /dev/full fails for lack of space. The shell is there to make the
    // redirection.
    auto got = run("/bin/sh", {"-c", std::string(TEXTSHIFT_BIN) + " -c 12 > /dev/full"});
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.err.find("textshift:  error:  cannot write standard output"), std::string::npos)
        << got.err;
}

} // namespace

namespace {

// The program end to end writes what the defining filter writes.
TEST(Textshift, QuickPathsAgreeWithTheDefiningFilter) {
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::uint64_t state = 42;
    auto next = [&state](unsigned n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the upper bits, since the low bits of such a generator repeat after short periods;
        // the 31 that remain fit an unsigned.
        return static_cast<unsigned>((state >> 33) % n);
    };
    std::string input;
    for (int k = 0; k < 3000; ++k) {
        // A point goes before digit number point, but not before the first. The values 0, digits
        // and digits + 1 therefore give a whole number, and a run of one digit never has a point.
        // Twenty digits can go past what fits in 64 bits.
        const unsigned digits = 1 + next(20), point = next(digits + 2);
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point && d != 0) input += '.';
            input += static_cast<char>('0' + next(10));
        }
        // A point at the end is a full stop, not part of the number.
        input += next(7) == 0 ? ". " : " ";
    }
    // EXPECT_TRUE on a comparison, so that a failure doesn't print both long texts.
    EXPECT_TRUE(run(TEXTSHIFT_BIN, {}, input).out == textshift::plainshift({}, input));
}

} // namespace

namespace {

// An input that is the output file, where reading it would meet what is
// written, is refused before a byte of it is read (it would grow without
// end); the other inputs are converted, and the status is 1.  Rewriting a
// file in place, or an empty one, is no such case.
TEST(Textshift, InputFileIsOutputFile) {
    // The marks @T, @F and @G in command and err stand for paths known only once the files of the
    // case exist.
    struct selfcase {
        const char *label;
        std::string command; // run in the shell, @F the file, @G another one
        std::string file;    // F afterwards
        std::string err;
        int status;
    };
    const std::string refused = "textshift:  error:  input file is output file: ";
    // 1<> opens the file for writing without emptying it, at position 0, level with the reading,
    // so 12 can become 10 in place. After G the output stands at 6 while F would be read from 0,
    // so F is refused, its five bytes already overwritten by the six of G. With > the shell
    // empties F before the program starts, so nothing is left to read.
    const std::vector<selfcase> cases = {
        {"named, appended", "@T @F >> @F", "a 12\n", refused + "@F\n", 1},
        {"standard input, appended", "@T < @F >> @F", "a 12\n", refused + "-\n", 1},
        {"dash, appended", "@T - < @F >> @F", "a 12\n", refused + "-\n", 1},
        {"others still converted", "@T @G @F @G >> @F", "a 12\nb 100\nb 100\n", refused + "@F\n",
         1},
        {"in place", "@T @F 1<>@F", "a 10\n", "", 0},
        {"in place, standard input", "@T 1<>@F <@F", "a 10\n", "", 0},
        {"in place after another input", "@T @G @F 1<>@F", "b 100\n", refused + "@F\n", 1},
        {"truncated first", "@T @F > @F", "", "", 0},
    };
    for (const selfcase &c : cases) {
        // New files for each case, since the commands write to them.
        const cli::tempfile f("a 12\n"), g("b 144\n");
        auto fill = [&](std::string text) {
            const std::vector<std::pair<std::string, std::string>> names = {
                {"@T", TEXTSHIFT_BIN}, {"@F", f.path()}, {"@G", g.path()}};
            // Replaces until the mark is gone, so a path must not contain its own mark or the loop
            // would not end. The paths also go into the shell command unquoted and must hold no
            // spaces or special characters.
            for (const auto &[mark, name] : names)
                for (std::size_t k; (k = text.find(mark)) != std::string::npos;)
                    text.replace(k, 2, name);
            return text;
        };
        const std::string command = fill(c.command), err = fill(c.err);
        // The limit on file size ends a run that feeds on its own output, so a failing test can't
        // fill the disk.
        const auto got = run("/bin/sh", {"-c", "ulimit -f 1000; " + command});
        EXPECT_EQ(cli::slurp(f.path()), c.file) << c.label;
        EXPECT_EQ(got.err, err) << c.label;
        EXPECT_EQ(got.status, c.status) << c.label;
    }
}

// Operands are files read in order, as cat reads them; "-" is standard input.
TEST(Textshift, FileOperands) {
    // The first file ends in a digit and cut ends in a point, so numbers running on into the next
    // file would show: 1447.5 instead of 144 and 7.5, or 3.7 read as one number.
    const cli::tempfile first("a 12\nb 144"), second("7.5 end.\n"), cut("3.");
    const std::string missing = "/nonexistent/file";
    // The two unreadable names fail at different steps: the missing file at open, the directory /
    // only when it is read. Both are reported, the file between them is still converted, and the
    // status is 1.
    const std::vector<cli::clicase> cases = {
        {"one file", {first.path()}, "", "a 10\nb 100", "", 0},
        {"in order", {first.path(), second.path()}, "", "a 10\nb 1007;6 end.\n", "", 0},
        {"no number across files", {cut.path(), second.path()}, "", "3.7;6 end.\n", "", 0},
        {"dash is standard input",
         {first.path(), "-", second.path()},
         "99",
         "a 10\nb 10083"
         "7;6 end.\n",
         "",
         0},
        {"no operand", {}, "12", "10", "", 0},
        {"unreadable goes on",
         {missing, second.path(), "/"},
         "",
         "7;6 end.\n",
         "textshift:  error:  can't read file " + missing +
             ": No such file or directory\ntextshift:  error:  can't read file /: Is a directory\n",
         1},
        {"options with files", {"-n", "-x", "T", second.path()}, "", "7;6 end.\n\n", "", 0},
        {"-c wins over files", {"-c", "10", first.path()}, "", "0X", "", 0},
    };
    cli::check(TEXTSHIFT_BIN, cases);
}

TEST(Textshift, HelpAndVersion) {
    auto help = run(TEXTSHIFT_BIN, {"--help"}, "12\n");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(help.out.rfind("usage: textshift ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("see man textshift"), std::string::npos);
    // The newline and two spaces tie each option to the start of its own help line, so a mention
    // elsewhere in the text doesn't count.
    for (const char *opt : {"-c text", "-e eleven", "-n ", "-p fill", "-s ", "-v ", "-x ten"})
        EXPECT_NE(help.out.find(std::string("\n  ") + opt), std::string::npos) << opt;
    EXPECT_NE(help.out.find("standard input"), std::string::npos);

    auto version = run(TEXTSHIFT_BIN, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, run(TEXTSHIFT_BIN, {"-v"}).out);
    // Taken in turn like any option: an earlier too-long -c text ends the run first.
    auto late = run(TEXTSHIFT_BIN, {"-c", std::string(1000, '1'), "--help"});
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.out, "");
    auto bad = run(TEXTSHIFT_BIN, {"--frobnicate"}, "12\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err, "");
}

// The full stop after a number, on every path the text can take.
TEST(Textshift, FullStopAfterANumber) {
    // A point after a number can't be judged until the next byte or the end of the input. With -n
    // the held point must come out before the added newline, so 144. gives 100. and then the
    // newline.
    const std::vector<cli::clicase> cases = {
        {"sentence",
         {"-c", "The total is 12. Retry 3 of 5."},
         "",
         "The total is 10. Retry 3 of 5.",
         "",
         0},
        {"last byte of input", {}, "I have 3.", "I have 3.", "", 0},
        {"two points", {}, "12..", "10..", "", 0},
        {"after a fraction", {"-c", "1.2."}, "", "1;2.", "", 0},
        {"starred", {"-c", "12.*"}, "", "12.*", "", 0},
        {"starred, star left out", {"-s", "-c", "12.*"}, "", "12.", "", 0},
        {"with -n", {"-n"}, "144.", "100.\n", "", 0},
    };
    cli::check(TEXTSHIFT_BIN, cases);
}

} // namespace
