/*
 * Runs the measura program as a separate process and compares its standard output, standard error
 * and exit status with exact expected text. Plain cases are table rows handed to check(); tests
 * that need a loop, a shell redirection or a terminal call run() or open a cli::ptysession
 * themselves. Quantities and answers are dozenal: X is ten, E is eleven and ; is the fraction
 * point, so two gallons give 14 pints, which is sixteen. The message strings and the help page
 * below are shared between tests, so a change of wording in the program has to be matched there.
 */
#include "cli.h"

#include "measura/tgm.h"
#include "numerals/doz.h"
#include "numerals/program.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using cli::run;

// The text does not name the unit, so the same string serves for an unknown input unit, output
// unit, part of a compound or --list argument.
const std::string notfound = "measura:  couldn't find unit conversion factor for unit\n";
const std::string nounit =
    "measura:  no input unit specified;\nUsage:  measura -i input unit value\n";
// Complaints about numerals begin with doz: or dec: and not with measura:, although measura is the
// program that was run.
const std::string badprecision = "doz:  invalid precision quantity\n";

// Builds the refusal for two units of different kinds. The units must be passed as the user typed
// them, such as nmi/hr, and the kinds in the program's words; a dimension without a name of its
// own is spelled as a product, as in length*mass.
std::string mismatch(const std::string &from, const std::string &to, const std::string &fromkind,
                     const std::string &tokind) {
    return "measura:  error:  cannot convert " + from + " to " + to + ": they measure " + fromkind +
           " and " + tokind + "\n";
}

// A row holds a label, the arguments, the text for standard input, the expected standard output,
// the expected standard error and the exit status, in that order. Both outputs are given in full,
// so a case that expects silence says so with an empty string.
void check(const std::vector<cli::clicase> &cases) {
    cli::check(MEASURA_BIN, cases);
}

// Covers how a quantity and its unit are told apart. Without -i, one argument carries both and is
// split at _ or a blank; a letter can also end the number, so 1gali loses its g to the split and
// what remains is no unit. With -i nothing is split, and the _ in 1_gali is reported as a bad
// digit. Whatever follows the quantity is ignored, which is why a late -o still gives the answer
// in the TGM unit.
TEST(Measura, QuantityOnTheCommandLine) {
    // Two rows traced: 1a is twelve and ten, so 22 hours, and an hour is 10000 Tm, which makes
    // 1X0000. The quantity 100 is 144 metres, about 472.44 feet, printed as 334;535E because 3*144
    // + 3*12 + 4 is 472.
    check({
        {"gallon in pints", {"-i", "gali", "-o", "pti", "1"}, "", "8\n", "", 0},
        {"pound in ounces", {"-i", "lb", "-o", "oz", "1"}, "", "14\n", "", 0},
        {"unit split at _", {"-o", "pti", "1_gali"}, "", "8\n", "", 0},
        {"g is the separator", {"-o", "pti", "1gali"}, "", "", notfound, 1},
        {"1a is the number", {"1a_hr"}, "", "1X0000\n", "", 0},
        {"1acre leaves re", {"-o", "acre", "1acre"}, "", "", notfound, 1},
        {"no split with -i",
         {"-i", "gali", "-o", "pti", "1_gali"},
         "",
         "",
         "dec:  1_gali contains _, which is not a valid dozenal character\n",
         1},
        {"negative quantity", {"-i", "m", "-o", "ft", "-5"}, "", "-14;4X25\n", "", 0},
        {"one hour in Tm", {"-i", "hr", "1"}, "", "10000\n", "", 0},
        {"metre to second",
         {"-i", "m", "-o", "s", "1"},
         "",
         "",
         "measura:  error:  cannot convert m to s: they measure length and time\n",
         1},
        {"TGM unit when -o is late", {"-i", "gali", "1", "-o", "pti"}, "", "0;213X\n", "", 0},
        {"blank separator", {"1 m"}, "", "3;4701\n", "", 0},
        {"blank inside a unit",
         {"-o", "ft2", "-i", "m s", "1"},
         "",
         "",
         mismatch("m s", "ft2", "length*time", "area"),
         1},
        {"blank inside a unit, same kind", {"-o", "ft2", "-i", "m m", "1"}, "", "X;9200\n", "", 0},
        {"rest ignored", {"-i", "gali", "-o", "pti", "1", "junk", "-q"}, "", "8\n", "", 0},
        {"expanded units", {"-i", "kn", "-o", "nmi/hr", "1"}, "", "1\n", "", 0},
        {"zero", {"-i", "m", "-o", "ft", "0"}, "", "0\n", "", 0},
        {"dozenal quantity", {"-i", "m", "-o", "ft", "100"}, "", "334;535E\n", "", 0},
    });
}

// An unknown letter is reported on standard error, one message for each letter, and the run goes
// on to status 0. A dash followed by a digit or a dot starts a quantity and not an option, and a
// lone dash is skipped. When an option is given twice the later value counts.
TEST(Measura, Options) {
    // Precision is itself dozenal: -k X asks for ten places, and 219 is 2*144 + 12 + 9 = 309, one
    // more than the maximum of 308. That row converts 0 so that the answer stays one digit long.
    // In -kqe 4 the letters after k are no number, so the next argument is the value and the
    // letters are dropped; in -k4e the whole of 4e is taken as the number, and it fails. With -e,
    // 8 gallons are 64 pints, dozenal 54, shown as 5;4e1.
    check({
        {"illegal letter goes on",
         {"-X", "-i", "m", "-o", "ft", "1"},
         "",
         "3;3453\n",
         "measura:  illegal option \"X\"\n",
         0},
        {"illegal letters in turn",
         {"-qz", "-i", "m", "-o", "ft", "1"},
         "",
         "3;3453\n",
         "measura:  illegal option \"q\"\nmeasura:  illegal option \"z\"\n",
         0},
        {"-ek3", {"-ek3", "-i", "m", "1"}, "", "3;470e0\n", "", 0},
        {"-e alone", {"-e", "-i", "m", "-o", "ft", "1"}, "", "3;3453e0\n", "", 0},
        {"-k separate", {"-k", "X", "-i", "m", "-o", "ft", "1"}, "", "3;34535E5244\n", "", 0},
        {"-k zero", {"-k0", "-i", "m", "-o", "ft", "1"}, "", "3;\n", "", 0},
        {"-k too high",
         {"-k219", "-i", "m", "-o", "ft", "0"},
         "",
         "0\n",
         "doz:  requested precision too high; truncating to maximum 308\n",
         0},
        {"-k rest of argument skipped",
         {"-kqe", "4", "-i", "m", "-o", "ft", "1"},
         "",
         "3;3453\n",
         "",
         0},
        {"letters after a value are its own",
         {"-k4e", "-i", "m", "1"},
         "",
         "",
         "dec:  exponential notation requires a zenimal point, ';', and at least one trailing "
         "digit\n",
         1},
        {"-ke",
         {"-ke", "-i", "m", "1"},
         "",
         "",
         "dec:  exponential notation requires a zenimal point, ';', and at least one trailing "
         "digit\n",
         1},
        {"attached units", {"-igali", "-opti", "1"}, "", "8\n", "", 0},
        {"several letters, unit last", {"-eigali", "-opti", "8"}, "", "5;4e1\n", "", 0},
        {"later options replace earlier",
         {"-i", "m", "-o", "ft", "-k2", "-igali", "-o", "pti", "-k", "4", "1"},
         "",
         "8\n",
         "",
         0},
        {"lone dash", {"-", "-i", "gali", "-o", "pti", "1"}, "", "8\n", "", 0},
        {"-i value may begin with _ or a digit", {"-i", "2^Gf", "1"}, "", "100\n", "", 0},
        {"dot makes a quantity",
         {"-i", "m", "-.5"},
         "",
         "",
         "dec:  -.5 contains ., which is not a valid dozenal character\n",
         1},
    });
}

// Each row must end with status 1 and print nothing on standard output. The options treat a
// leading dash differently: -o and -i refuse a following text that starts with one, while -k takes
// -1 as its value and then rejects it as a precision. A missing or empty value for -k gets the
// same message as a bad one.
TEST(Measura, FailureStatuses) {
    check({
        {"-k last", {"-i", "m", "-k"}, "", "", badprecision, 1},
        {"-k not a numeral", {"-k", "q", "-i", "m", "1"}, "", "", badprecision, 1},
        {"-k negative", {"-k", "-1", "-i", "m", "1"}, "", "", badprecision, 1},
        {"-k empty", {"-k", "", "1_m"}, "", "", badprecision, 1},
        {"-o last", {"-i", "m", "-o"}, "", "", "measura:  no output unit\n", 1},
        {"-o then option", {"-o", "-m", "1_m"}, "", "", "measura:  invalid output unit\n", 1},
        {"-i last", {"-o", "m", "-i"}, "", "", "measura:  no input unit\n", 1},
        {"-i then option", {"-i", "-m", "1"}, "", "", "measura:  invalid input unit\n", 1},
        {"-i then blank", {"-i", " m", "1"}, "", "", "measura:  invalid input unit\n", 1},
        {"no unit after the number", {"12"}, "", "", nounit, 1},
        {"separator last", {"12_"}, "", "", nounit, 1},
        {"empty quantity", {""}, "", "", nounit, 1},
        {"unit in no table", {"-i", "Flo", "1"}, "", "", notfound, 1},
        {"output unit read first", {"-o", "Flo", "-i", "xyz", "1"}, "", "", notfound, 1},
        {"part of a compound", {"-i", "m/xyz", "1"}, "", "", notfound, 1},
        {"empty token", {"-i", "m/", "1"}, "", "", notfound, 1},
        {"bad quantity",
         {"-i", "m", "12G"},
         "",
         "",
         "dec:  12G contains G, which is not a valid dozenal character\n",
         1},
        {"bad power text",
         {"-i", "e^Gf", "1"},
         "",
         "",
         "dec:  exponential notation requires a zenimal point, ';', and at least one trailing "
         "digit\n",
         1},
        {"long power prefix", {"-i", "100^Gf", "1"}, "", "", notfound, 1},
    });
}

// Unit texts are cut without a message, so a longer text can be read as a different, valid unit.
// The rows take each way a unit can arrive: after -i, after -o, and split from the quantity.
TEST(Measura, UnitTextsAreCutTo19) {
    // Cut to 19, the exponent is eighteen zeros: m to the power 0.
    const std::string unit = "m" + std::string(18, '0') + "1";
    // The "19 kept" row is the counterpart: m, seventeen zeros and a 1 make exactly 19 characters,
    // so the final 1 survives, the exponent is 1 and the answer is one metre, 3;4701. The text of
    // 100001 characters must fail as an unknown unit like a short one.
    check({
        {"-i cut", {"-i", unit, "1"}, "", "1\n", "", 0},
        {"-o cut", {"-o", unit, "-i", "Tm0", "1"}, "", "1\n", "", 0},
        {"split unit cut", {"1_" + unit}, "", "1\n", "", 0},
        {"19 kept", {"-i", unit.substr(0, 18) + "1", "1"}, "", "3;4701\n", "", 0},
        {"huge unit", {"-i", "m" + std::string(100000, 'x'), "1"}, "", "", notfound, 1},
    });
}

// Without a quantity on the command line, words are read from standard input and answered one by
// one. The first bad word ends the run with status 1: answers already given stay, and later words
// are not converted.
TEST(Measura, StandardInput) {
    // The order of reading shows in the messages. Unknown units given with -i or -o are not
    // noticed until a word arrives, so a bare newline succeeds with -i Flo. At the first word the
    // quantity is read before the -i unit, so 1G with -i Flo complains about the G. A carriage
    // return is dropped just before a newline or at the end of the input; before a blank it
    // belongs to the word and is rejected as a digit.
    check({
        {"units in the words", {"-o", "pti"}, "1_gali 2_gali\n", "8\n14\n", "", 0},
        {"bare numbers with -i", {"-i", "gali", "-o", "pti"}, "1 2\n", "8\n14\n", "", 0},
        {"tabs and newlines", {"-i", "gali", "-o", "pti"}, "1\t2\n3\n", "8\n14\n20\n", "", 0},
        {"empty input", {"-o", "pti"}, "", "", "", 0},
        {"word without a unit", {"-o", "pti"}, "1_gali 2\n", "8\n", nounit, 1},
        {"bad unit stops the run", {"-o", "pti"}, "1_gali 2_xyz 3_gali\n", "8\n", notfound, 1},
        {"bad quantity stops the run",
         {"-i", "gali", "-o", "pti"},
         "1 2G 3\n",
         "8\n",
         "dec:  2G contains G, which is not a valid dozenal character\n",
         1},
        {"no -i and no unit", {}, "12\n", "", nounit, 1},
        {"-i unit unread without a word", {"-i", "Flo"}, "\n", "", "", 0},
        {"-i unit read at the first word", {"-i", "Flo"}, "1 2\n", "", notfound, 1},
        {"quantity read before the -i unit",
         {"-i", "Flo"},
         "1G\n",
         "",
         "dec:  1G contains G, which is not a valid dozenal character\n",
         1},
        {"-o unit read at the first word", {"-i", "m", "-o", "Flo"}, "1\n", "", notfound, 1},
        {"each word its own unit",
         {"-o", "ft"},
         "1_m 1_yd 1_in\n",
         "3;3453\n3;0000\n0;1000\n",
         "",
         0},
        {"CR LF ends a line", {"-i", "gali", "-o", "pti"}, "1\r\n2\r\n", "8\n14\n", "", 0},
        {"CR LF after a unit", {"-o", "pti"}, "1_gali\r\n", "8\n", "", 0},
        {"a CR that ends the input", {"-i", "gali", "-o", "pti"}, "1 2\r", "8\n14\n", "", 0},
        {"a CR alone before the newline", {"-i", "gali", "-o", "pti"}, "1 \r\n", "8\n", "", 0},
        {"a CR before a blank is part of the word",
         {"-i", "gali", "-o", "pti"},
         "1\r \n",
         "",
         "dec:  1\r contains \r, which is not a valid dozenal character\n",
         1},
    });
}

// Blanks, tabs and newlines in a row count as one separator and never produce an empty word, which
// would otherwise fail for want of a unit. The end of the input ends a word just as a newline
// does.
TEST(Measura, LastWordWithoutNewlineAndRunsOfSeparators) {
    check({
        {"last word converted", {"-i", "gali", "-o", "pti"}, "1 2", "8\n14\n", "", 0},
        {"last word with unit", {"-o", "pti"}, "1_gali", "8\n", "", 0},
        {"two blanks", {"-i", "gali", "-o", "pti"}, "1  2\n", "8\n14\n", "", 0},
        {"blank lines", {"-o", "pti"}, "\n1_gali\n\n\n2_gali\n", "8\n14\n", "", 0},
        {"blank before newline", {"-o", "pti"}, "1_gali \n", "8\n", "", 0},
        {"only separators", {"-o", "pti"}, " \t\n\n", "", "", 0},
    });
}

// Units met again on standard input give what each gives on the command line.
TEST(Measura, RepeatedUnitsOnStandardInput) {
    // Each group holds units of one kind, so that all of them convert to the same output unit.
    // Repeats are kept apart by other units, such as m, km, m, so a factor carried over from the
    // wrong word would change an answer. Plain, prefixed and compound spellings are mixed.
    struct {
        const char *out;
        std::vector<const char *> units;
    } groups[] = {
        {"ft", {"m", "km", "m", "nmi", "2^Gf", "m", "m2/m", "mi", "km"}},
        {"kn", {"m/s", "kn", "nmi/hr", "m/s", "Vl", "kn", "2^Gf/Tm", "nmi/hr"}},
        {"slug", {"kg", "slug", "lbf*s2/ft", "kg", "Mz", "slug", "2^Mz"}},
    };
    // The expected text is collected from one run per word, then a single run gets all the words
    // at once. The test therefore compares the two ways of input with each other and holds no
    // figures of its own.
    for (const auto &g : groups) {
        std::string input, want;
        // Every word gets its own quantity, so that answers for a repeated unit differ and a
        // swapped or repeated answer is noticed. The count is written in decimal, but both runs
        // read the same word, so the base makes no difference to the comparison.
        int n = 1;
        for (const char *unit : g.units) {
            const std::string word = std::to_string(n++) + "_" + unit;
            input += word + "\n";
            want += run(MEASURA_BIN, {"-o", g.out, word}).out;
        }
        const auto got = run(MEASURA_BIN, {"-o", g.out}, input);
        EXPECT_EQ(got.out, want) << g.out;
        EXPECT_EQ(got.err, "") << g.out;
        EXPECT_EQ(got.status, 0) << g.out;
    }
    // The same comparison with the unit fixed by -i and only the quantities changing. 1 and 2 come
    // back after 3 and 4, and must give their first answers again.
    std::string input = "1 2 3 4 1 2\n";
    const auto got = run(MEASURA_BIN, {"-i", "kg", "-o", "slug"}, input);
    std::string want;
    for (const char *q : {"1", "2", "3", "4", "1", "2"})
        want += run(MEASURA_BIN, {"-i", "kg", "-o", "slug", q}).out;
    EXPECT_EQ(got.out, want);
}

// Values beyond the range of a double are reduced to DBL_MAX with a warning, and the run still
// succeeds with status 0. Input and output unit are the same in these runs, so the answer must be
// exactly the dozenal text of DBL_MAX.
TEST(Measura, LongWordsAndValues) {
    std::string largest;
    numerals::dectodoz(largest, DBL_MAX);
    // The message needs 386 bytes: 68 for the words, 316 for DBL_MAX printed with %f (309 digits,
    // a point and six zeros), one newline and the closing null. A longer wording could exceed the
    // 400 bytes, and snprintf would then cut the expected text.
    char high[400];
    std::snprintf(high, sizeof high,
                  "doz:  requested value too high; reducing to highest possible value, %f\n",
                  DBL_MAX);

    // A word is read whole, whatever its length: a million digits, then its unit.
    const auto longword = run(MEASURA_BIN, {"-o", "m"}, std::string(1000000, '1') + "_m\n");
    EXPECT_EQ(longword.out, largest + "\n");
    EXPECT_EQ(longword.err, high);
    EXPECT_EQ(longword.status, 0);
    const auto huge = run(MEASURA_BIN, {"-i", "Tm", std::string(1000, '1')});
    EXPECT_EQ(huge.out, largest + "\n");
    EXPECT_EQ(huge.err, high);
    EXPECT_EQ(huge.status, 0);

    // The exponent 219 is dozenal for 309, so it is first lowered to 308. Twelve to the power 308
    // is still far above DBL_MAX, about 1.8 times ten to the power 308, so the second warning must
    // follow the first.
    const auto clamped = run(MEASURA_BIN, {"-i", "Tm", "1;0e219"});
    EXPECT_EQ(clamped.out, largest + "\n");
    EXPECT_EQ(clamped.err,
              std::string("dec:  exponent too high, reducing to maximum 308\n") + high);
    EXPECT_EQ(clamped.status, 0);
}

// The -h page line by line, compared exactly, blanks at the line ends included. Rows that start
// with a tab are also taken apart by EveryListedUnitIsRead, so a unit added here changes the count
// there. The README line is a placeholder: HelpText checks an installed path in its place.
const std::vector<std::string> helplines = {
    "measura, v3.0.",
    "Usage:  measura -i input unit -o output unit quantity",
    "Acceptable units:",
    "TGM:",
    "\tTm\tGf\tMz\tVl\tG",
    "\tSf\tVm\tDz\tVv\tMv",
    "\tMg\tTz\tPm\tWg\tPv",
    "\tVsd\tVsn\tFq\trGf\trVl",
    "\trG\tRMv\tRMg\tQMz\tKr",
    "\tPl\tOg\tGo\tQl\tKp",
    "\tMt\tFm\tFz\tGn\tLk",
    "\tMb\tPz\tQPz\tLp\tLd",
    "\tSz\tQLd\tCg\tCk\tCsp",
    "\tCdu\tTgr\tWsp\tFl\tVsp",
    "\tAg\tRQl\tRy\tEdu\tIm",
    "\tQz\tDp\tEgr\tRFm\tMgr",
    "\tLq\tKn\tPGf\tLf\tOsp",
    "\tMlz\tSlz\tVlz\tMlv\tMlm",
    "\tWlz\tEul\tClz\tOlz",
    "Metric:",
    "\ts\tm\tang\tfm\tha",
    "\tg\tu\tDa\tL\tN",
    "\tdyn\tkgf\tPa\tbar\tJ",
    "\terg\teV\tW\tWh\tHz",
    "\trad\tA\tV\tohm\tmho",
    "\tS\tC\tF\tWb\tT",
    "\tH\tlm\tcd\tK\tAt",
    "\tmol",
    "Customary/Imperial:",
    "\tft\tyd\tin\tau\tly",
    "\tpc\trod\tmil\tfath\tfurl",
    "\tmi\tnmi\tkn\tacre\tlb",
    "\tst\toz\ttoni\ttonc\tcw",
    "\tst\tozt\tlbt\tgali\tgalc",
    "\tqti\tqtc\tpti\tptc\tcpi",
    "\tcpc\ttbsi\ttbsc\ttspi\ttspc",
    "\tflozi\tflozc\tlbf\tslug\tinHg",
    "\tbtu\thp\tRPM\tdeg\tmin",
    "\thr\tday\twk\tyr\tyrlp",
    "For more information, please see the man page, ",
    "or go to README and see ",
    "the documentation.",
};

// Splits text at newlines and leaves the newlines out. Empty lines are kept, and empty text gives
// an empty vector.
std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    // A last line without its newline is marked, so that it cannot equal an expected line and a
    // missing final newline makes an exact comparison fail.
    if (start < text.size()) out.push_back(text.substr(start) + "<no newline>");
    return out;
}

// Conversion needs both units to have the same dimension, however they are spelled: kn converts to
// m/s. Without -o there is nothing to disagree with, so even m*kg converts. A unit that cannot be
// read is reported as unknown before any kinds are compared.
TEST(Measura, UnitsOfDifferentKindsAreRefused) {
    check({
        {"length to mass",
         {"-i", "m", "-o", "kg", "1"},
         "",
         "",
         mismatch("m", "kg", "length", "mass"),
         1},
        {"compound",
         {"-i", "nmi/hr", "-o", "kg", "1"},
         "",
         "",
         mismatch("nmi/hr", "kg", "velocity", "mass"),
         1},
        {"names as written",
         {"-o", "kn", "1_slug"},
         "",
         "",
         mismatch("slug", "kn", "mass", "velocity"),
         1},
        {"a dimension with no name",
         {"-i", "m*kg", "-o", "J", "1"},
         "",
         "",
         mismatch("m*kg", "J", "length*mass", "energy"),
         1},
        {"slug is a mass", {"-i", "slug", "-o", "kg", "1"}, "", "12;7163\n", "", 0},
        {"kn is a velocity", {"-i", "kn", "-o", "m/s", "1"}, "", "0;620E\n", "", 0},
        {"no output unit converts anything", {"-i", "m*kg", "1"}, "", "0;16X0\n", "", 0},
        {"unknown unit first", {"-i", "Flo", "-o", "kg", "1"}, "", "", notfound, 1},
    });
}

// The kinds are compared for each word as it comes, so the answer for 1_m stands before 1_kg is
// refused. Without a word even a mismatched -i and -o pass unnoticed. Without -o each word goes to
// the TGM unit of its own kind, so one input may mix length, mass and time.
TEST(Measura, KindsOnStandardInput) {
    check({
        {"a word of another kind stops the run",
         {"-o", "ft"},
         "1_m 1_kg 2_m\n",
         "3;3453\n",
         mismatch("kg", "ft", "mass", "length"),
         1},
        {"with -i at the first word",
         {"-i", "m", "-o", "kg"},
         "1 2\n",
         "",
         mismatch("m", "kg", "length", "mass"),
         1},
        {"unread without a word", {"-i", "m", "-o", "kg"}, "\n", "", "", 0},
        {"output unit as written after its expansion",
         {"-o", "kn"},
         "1_m/s 1_kg\n",
         "1;E3XE\n",
         mismatch("kg", "kn", "mass", "velocity"),
         1},
        {"every kind to its TGM unit", {}, "1_m 1_kg 1_hr\n", "3;4701\n0;056X\n10000\n", "", 0},
    });
}

// The names of the units --list prints, in order, from its name column.
std::vector<std::string> listednames(const std::string &out) {
    std::vector<std::string> names;
    for (const auto &line : lines(out)) {
        // The name column starts at position 8 and is 10 wide. A line shorter than 8 characters
        // makes substr throw, so this is for --list output only.
        std::string name = line.substr(8, 10);
        // Drops the padding, so "mol" remains of "mol" and seven blanks. For a column of blanks
        // only, the search gives npos, and npos + 1 wraps to 0, which erases the whole name.
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// Checks the list in three ways: its length, a sample of whole lines, and the layout of every
// line. The samples match exactly, so a unit without a description, such as Avz, must end right
// after its prefix column, with no trailing blanks.
TEST(Measura, ListEveryUnit) {
    const auto got = run(MEASURA_BIN, {"--list"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    const auto printed = lines(got.out);
    // The total is 186 lines. A unit added to or taken from the program's tables changes it, and
    // ASSERT stops the test before the later checks report the same difference again.
    ASSERT_EQ(printed.size(), 146u + 37 + 3);
    // The system, the name, the kind and the prefixes in columns of 8, 10, 24
    // and 8 characters, then the description.
    const std::vector<std::string> some = {
        "tgm     Tm        time                    both    TGM time unit; hr, day, wk, yr, yrlp "
        "are "
        "defined in it",
        "tgm     Gf        length                  twelve  TGM unit",
        "tgm     Avz       molar volume            both",
        "metric  L         volume                  metric  litre (volume)",
        "metric  m         length                  metric  metre (length)",
        "metric  Bq        activity                metric  becquerel (activity)",
        "metric  mol       amount of substance     metric  mole (amount of substance)",
        "metric  dyn       force                   none    dyne (force)",
        "metric  diopt     reciprocal length       none    dioptre: reciprocal metre",
        "cust    ft        length                  metric  foot (length)",
        "cust    yd        length                  none    yard (length)",
        "cust    toni      force                   none    long ton, as a force",
        "cust    slug      mass                    none    slug: pound-force second squared per "
        "foot",
    };
    for (const auto &line : some)
        EXPECT_EQ(std::count(printed.begin(), printed.end(), line), 1) << line;
    // Grouped by system, TGM first; each field where the layout puts it.
    const std::vector<std::string> systems = {"tgm", "metric", "cust"};
    // The group index only moves forward. A tgm line after the first metric one finds no match in
    // the rest, the index runs to 3 and the assertion below fails; that is how the order of the
    // systems is enforced.
    std::size_t group = 0;
    std::set<std::string> names;
    for (const auto &line : printed) {
        // 43 characters reach the first letter of the prefix column at index 42, so the column
        // reads below stay inside the line.
        ASSERT_GE(line.size(), 43u) << line;
        std::string sys = line.substr(0, 8);
        sys.erase(sys.find_last_not_of(' ') + 1);
        while (group < systems.size() && systems[group] != sys) ++group;
        ASSERT_LT(group, systems.size()) << "out of its group: " << line;
        // These are the ends of the system, name and kind columns. The last character of each, at
        // index 7, 17 and 41, must be blank, or an overlong entry would run into the next column.
        for (const std::size_t end : {8u, 18u, 42u})
            EXPECT_EQ(line[end - 1], ' ') << "no blank before column " << end + 1 << ": " << line;
        EXPECT_NE(line[8], ' ') << line;
        EXPECT_NE(line[18], ' ') << line;
        const std::string prefixes = line.substr(42, 8);
        EXPECT_TRUE(prefixes.rfind("metric", 0) == 0 || prefixes.rfind("twelve", 0) == 0 ||
                    prefixes.rfind("both", 0) == 0 || prefixes.rfind("none", 0) == 0)
            << line;
        // The insertion fails for a name that is already in the set, so a unit listed twice is
        // caught even when the two lines belong to different systems.
        EXPECT_TRUE(names.insert(listednames(line + "\n")[0]).second) << line;
    }
}

// --list with an argument prints the units of one kind. The argument may be a unit, a kind's name
// or a compound, and the names are compared in the order in which they are printed.
TEST(Measura, ListOneKind) {
    const std::vector<std::string> lengths = {"Gf", "m",    "ang",  "au",  "Au", "pc", "ft",
                                              "yd", "fath", "mi",   "nmi", "in", "pt", "pica",
                                              "bp", "rod",  "furl", "ly",  "mil"};
    // All six spellings mean a length, so all must print the same list: ft2/yd is an area divided
    // by a length, and km and 2^Gf are units with a prefix.
    for (const char *name : {"m", "length", "km", "2^Gf", "ft2/yd", "mil"}) {
        const auto got = run(MEASURA_BIN, {"--list", name});
        EXPECT_EQ(listednames(got.out), lengths) << name;
        EXPECT_EQ(got.status, 0) << name;
    }
    // A valid dimension that no listed unit has, such as m*kg, gives an empty list and status 0.
    // That differs from an unknown name, which fails with status 1 in the rows further down.
    struct {
        const char *name;
        std::vector<std::string> units;
    } kinds[] = {
        {"Hz", {"Fq", "Bq", "Ci", "Hz", "RPM"}},
        {"activity", {"Fq", "Bq", "Ci", "Hz", "RPM"}},
        {"amount of substance", {"Mlz", "mol"}},
        {"m/s", {"Vl", "c", "kn"}},
        {"mass",
         {"Mz", "mMz", "g", "u", "Da", "t", "lb", "lbs", "oz", "ozt", "lbt", "cw", "st", "slug"}},
        {"diopt", {"diopt"}},
        {"m*kg", {}},
    };
    for (const auto &k : kinds) {
        const auto got = run(MEASURA_BIN, {"--list", k.name});
        EXPECT_EQ(listednames(got.out), k.units) << k.name;
        EXPECT_EQ(got.status, 0) << k.name;
    }
    // The rows with later and earlier arguments take their expected text from a plain --list run,
    // so they test only that the extra arguments change nothing. A -k without a value would
    // normally fail, which shows that it is not read here.
    check({
        {"unknown name", {"--list", "xyz"}, "", "", notfound, 1},
        {"unknown kind", {"--list", "lengths"}, "", "", notfound, 1},
        {"later arguments unread",
         {"--list", "m", "-k"},
         "",
         run(MEASURA_BIN, {"--list", "m"}).out,
         "",
         0},
        {"after other options",
         {"-e", "-i", "m", "--list"},
         "",
         run(MEASURA_BIN, {"--list"}).out,
         "",
         0},
    });
}

TEST(Measura, HelpText) {
    const auto got = run(MEASURA_BIN, {"-h"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    const auto printed = lines(got.out);
    // An assertion and not an expectation, because the loop below indexes both vectors with the
    // same i.
    ASSERT_EQ(printed.size(), helplines.size());
    // The page for more is the README where the suite installs it, an
    // absolute path: the tree has no web page of its own to name.
    const std::string go = "or go to ", see = " and see ";
    for (std::size_t i = 0; i < helplines.size(); ++i) {
        if (helplines[i] == "or go to README and see ") {
            const std::string &line = printed[i];
            // The length test keeps the two frames from sharing a blank. "or go to and see " has
            // 17 characters and passes both the start and the end test, but the frames need 9
            // each; without the test the subtraction below would wrap around to a huge length.
            const bool framed =
                line.starts_with(go) && line.ends_with(see) && line.size() > go.size() + see.size();
            const std::string path =
                framed ? line.substr(go.size(), line.size() - go.size() - see.size()) : "";
            EXPECT_TRUE(path.starts_with("/") && path.ends_with("/doc/dozenal/README.md") &&
                        path.find(' ') == std::string::npos)
                << line;
        } else
            EXPECT_EQ(printed[i], helplines[i]) << "line " << i + 1;
    }
}

// A published list of units must name only units that are read.
TEST(Measura, EveryListedUnitIsRead) {
    int names = 0;
    for (const auto &line : helplines) {
        if (line.empty() || line[0] != '\t') continue;
        std::size_t start = 1;
        while (start <= line.size()) {
            // The last name in a row has no tab after it, so the end of the line closes it. The
            // next start then lies one past the end, which ends the loop.
            std::size_t tab = line.find('\t', start);
            if (tab == std::string::npos) tab = line.size();
            std::string unit = line.substr(start, tab - start);
            EXPECT_NO_THROW(measura::parse(unit)) << unit;
            ++names;
            start = tab + 1;
        }
    }
    // Guards against rows being skipped: 15 TGM rows of five with one name short, seven metric
    // rows of five and a single mol, and ten customary rows of five, 160 in all. Names are counted
    // as printed, so st, which appears in two rows, counts twice.
    EXPECT_EQ(names, 15 * 5 - 1 + 7 * 5 + 1 + 10 * 5);
}

// -v and -h end the run as soon as they are met: in -hv the help wins, and the -k and -o after
// them never complain of missing values. Letters before them still take effect, so -qv reports the
// q first.
TEST(Measura, VersionText) {
    std::string want = "measura v3.0\n";
    for (const char *line : numerals::notice) want += std::string(line) + "\n";
    check({
        {"version", {"-v"}, "", want, "", 0},
        {"later arguments unread", {"-v", "-k", "-o"}, "", want, "", 0},
        {"earlier letters count", {"-qv"}, "", want, "measura:  illegal option \"q\"\n", 0},
        {"help ends the run", {"-h", "-o"}, "", run(MEASURA_BIN, {"-h"}).out, "", 0},
        {"first of -v and -h", {"-hv"}, "", run(MEASURA_BIN, {"-h"}).out, "", 0},
    });
    // One line for the version and three from numerals::notice. This fixes the size of the notice,
    // which the rows above cannot do because they build their expected text from it.
    EXPECT_EQ(lines(want).size(), 4u);
}

// --help is a short usage text: a synopsis, a line for each option, where the
// quantities come from, and the page to read for the rest.
TEST(Measura, UsageText) {
    const auto got = run(MEASURA_BIN, {"--help"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    const auto printed = lines(got.out);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0].rfind("Usage:  measura ", 0), 0u) << printed[0];
    // Each option must open exactly one line, after two blanks. The blank required after it keeps
    // a longer option with the same beginning from being counted.
    for (const char *option : {"-e", "-h", "-i unit", "-k precision", "-o unit", "-v", "--help",
                               "--list [kind]", "--version"}) {
        int found = 0;
        for (const auto &line : printed)
            if (line.rfind(std::string("  ") + option + " ", 0) == 0) ++found;
        EXPECT_EQ(found, 1) << option;
    }
    EXPECT_NE(got.out.find("standard input"), std::string::npos);
    EXPECT_NE(got.out.find("see man measura"), std::string::npos);
    for (const auto &line : printed) EXPECT_LE(line.size(), 80u) << line;

    const std::string version = run(MEASURA_BIN, {"-v"}).out;
    // The first of these options to be met decides what is printed, and nothing after it is read.
    // A quantity ends the options too, so a --help behind it is ignored and the conversion is
    // done.
    check({
        {"--version is -v", {"--version"}, "", version, "", 0},
        {"after other options", {"-e", "-i", "m", "--help"}, "", got.out, "", 0},
        {"later arguments unread", {"--help", "-k"}, "", got.out, "", 0},
        {"first text wins", {"--version", "--help"}, "", version, "", 0},
        {"after the quantity it is ignored",
         {"-i", "m", "-o", "ft", "1", "--help"},
         "",
         "3;3453\n",
         "",
         0},
    });
}

// /dev/full is a Linux device that refuses every write for lack of space. Only standard output is
// redirected there, so the message can still be read from standard error.
TEST(Measura, WriteErrorIsAFailure) {
    for (const std::string args : {"-i m 1", "-v", "-h"}) {
        const auto got =
            run("/bin/sh", {"-c", std::string(MEASURA_BIN) + " " + args + " > /dev/full"});
        EXPECT_EQ(got.status, 1) << args;
        EXPECT_NE(got.err.find("measura:  error:  cannot write standard output"), std::string::npos)
            << got.err;
    }
    // The shell returns the status of the last command in a pipeline, which is measura and not
    // echo. This takes the same failure through the standard input path.
    const auto piped =
        run("/bin/sh", {"-c", "echo 1 | " + std::string(MEASURA_BIN) + " -i m > /dev/full"});
    EXPECT_EQ(piped.status, 1);
}

// At a terminal each answer shows before the next quantity is typed.
TEST(Measura, TerminalSeesEachAnswerAtOnce) {
    cli::ptysession term(MEASURA_BIN, {"-o", "ft"});
    ASSERT_TRUE(term.ready()) << term.seen();
    struct {
        std::string typed, answer;
    } exchange[] = {
        {"1_m\n", "3;3453\r\n"},
        {"1_yd 1_in\n", "3;0000\r\n0;1000\r\n"},
    };
    // The next line is typed only after the answer to the last one has been awaited, so a program
    // that held its answers back until the end of the input would fail here. One line with two
    // quantities must give two answers. The terminal shows a newline as \r\n.
    for (const auto &e : exchange) {
        term.type(e.typed);
        EXPECT_TRUE(term.await(e.answer)) << e.typed << term.seen();
    }
    EXPECT_EQ(term.end(), 0);
}

// A line is edited with the arrow keys and comes back from the history, also
// in a later run; the history lives under the state folder.
TEST(Measura, LineEditingAndHistoryAtATerminal) {
    // The folder stands in for both the state folder and the home folder, so the test neither
    // reads nor changes the user's own history. It is declared outside the two blocks because the
    // second session must find what the first one left.
    const cli::tempdir folder;
    const cli::environment env = {{"XDG_STATE_HOME", folder.path()}, {"HOME", folder.path()}};
    {
        cli::ptysession term(MEASURA_BIN, {"-o", "ft"}, env);
        ASSERT_TRUE(term.ready()) << term.seen();
        term.type("1_m\n");
        EXPECT_TRUE(term.await("3;3453\r\n")) << term.seen();
        term.type("\x1b[A\n"); // up: the line again
        EXPECT_TRUE(term.await("3;3453\r\n")) << term.seen();
        // left twice, then a 2 before "_m"; Ctrl-A, a 1 at the start
        term.type("1_m\x1b[D\x1b[D2\x01"
                  "1\n");
        // The keys turn 1_m into 12_m and then into 112_m. That is 144 + 12 + 2 = 158 metres,
        // about 518.37 feet, or 372;4580. The typed text is written as two literals because a 1
        // directly after \x01 would be read as part of the hex escape.
        EXPECT_TRUE(term.await("372;4580\r\n")) << term.seen();
        EXPECT_EQ(term.end(), 0);
    }
    {
        cli::ptysession term(MEASURA_BIN, {"-o", "ft"}, env);
        ASSERT_TRUE(term.ready()) << term.seen();
        // The newest line of the first run is 112_m, so the second key press reaches 1_m, whether
        // the line repeated there was stored once or twice.
        term.type("\x1b[A\x1b[A\n"); // two lines back: the first one of the last run
        EXPECT_TRUE(term.await("3;3453\r\n")) << term.seen();
        EXPECT_EQ(term.end(), 0);
    }
    const std::string history = folder.path() + "/dozenal/measura_history";
    EXPECT_EQ(access(history.c_str(), R_OK), 0) << history;
}

// A read that fails must not pass for the end of the input, which would give status 0 with no
// output. Opening / for reading works, but reading from a directory fails, so the error comes from
// the first read and not from the shell.
TEST(Measura, ReadErrorIsAFailure) {
    const auto got = run("/bin/sh", {"-c", std::string(MEASURA_BIN) + " -i m < /"});
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "measura:  error:  cannot read standard input: Is a directory\n");
    EXPECT_EQ(got.status, 1);

    // A closed standard input is a read error, not an empty input.
    const auto closed = run("/bin/sh", {"-c", std::string(MEASURA_BIN) + " -o ft <&-"});
    EXPECT_EQ(closed.out, "");
    EXPECT_EQ(closed.err, "measura:  error:  cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 1);
}

} // namespace
