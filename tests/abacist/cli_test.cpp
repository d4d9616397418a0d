/*
 * Runs the built calculator as a separate process and compares its standard output, standard error
 * and exit status with exact expected text. Most tests fill a table whose rows give a name, the
 * arguments, the standard input and the three expected results. Word lists that must behave alike
 * in both modes go through bothmodes, which runs them as an argument and again as input. The last
 * tests drive the program on a pseudo-terminal, where keys are typed and the screen text is
 * awaited. Numerals in words and results are dozenal, so 10 is twelve, while counts in the C++
 * code are decimal.
 */
#include "cli.h"

#include "numerals/program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cli::clicase;
using cli::run;

// Expected once for each missing operand: "/ =" gives it twice, and "4 + =", where one operand is
// there, gives it once. The run goes on and its status stays 0.
const std::string empty = "abacist:  no values left on stack\n";
const std::string badprecision = "doz:  invalid precision quantity\n";
const std::string expnotation =
    "dec:  exponential notation requires a zenimal point, ';', and at least one trailing digit\n";
// One call makes the message for one option letter, so a word with several bad letters needs one
// call per letter, joined in the order they stand in the word.
std::string illegal(char c) {
    return std::string("doz:  illegal option \"") + c + "\"\n";
}
std::string unknown(const std::string &w) {
    return "abacist:  unknown operator " + w + "\n";
}

// The largest double as dozenal digits, and the messages of a clamped infinity (python3).
const std::string maxdigits =
    "4X617E880E332894440880484000484484008048080480848804848000808800004088448000840844088488088808"
    "808488888084040844804488840808088808080048884480848844048800444484408808408404044408484800844"
    "004084804804840808448448484008404880444880404480800400040484408084848004444088484408444008448"
    "840008";
// The message quotes the limit in decimal with six places, although the result on standard output
// is the dozenal maxdigits. A clamped case therefore needs both constants.
const std::string maxdecimal =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632"
    "766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090"
    "389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180"
    "919299881250404026184124858368.000000";
const std::string toohigh =
    "doz:  requested value too high; reducing to highest possible value, " + maxdecimal + "\n";
const std::string toolow =
    "doz:  requested value too low; increasing to lowest possible value, -" + maxdecimal + "\n";

// A value printed with all 308 places: its fraction digits, then zeros up to
// the 309 characters of the plain form.
std::string places308(const std::string &whole, const std::string &digits) {
    // With whole "0" and digits "6" this adds 308 - 1 - 1 = 306 zeros, and with the point the line
    // has 309 characters before its newline. The two parts together may have at most 308
    // characters, because the subtraction is unsigned and would wrap to a huge count.
    return whole + ";" + digits + std::string(308 - whole.size() - digits.size(), '0') + "\n";
}

void check(const std::vector<clicase> &cases) {
    cli::check(ABACIST_BIN, cases);
}

// Each case of words, once as an expression and once on standard input.
struct wordcase {
    // A borrowed pointer: a case built from a temporary string is good until the end of the full
    // expression that calls bothmodes, and must not be stored beyond it.
    const char *words;
    std::string out;
    std::string err;
};

// A case fits here when both modes print the same. An expression prints for "=" just when it is
// the last word, while on input each "=" prints, so a case with an earlier "=" belongs in check
// instead. Cases that should end with a status other than 0 do not fit either.
void bothmodes(const std::vector<wordcase> &cases, const std::vector<std::string> &options = {}) {
    for (const auto &c : cases) {
        // A leading blank keeps a first word "-7" from being read as options.
        auto args = options;
        args.push_back(std::string(" ") + c.words);
        auto got = run(ABACIST_BIN, args);
        EXPECT_EQ(got.out, c.out) << "expression: " << c.words;
        EXPECT_EQ(got.err, c.err) << "expression: " << c.words;
        EXPECT_EQ(got.status, 0) << "expression: " << c.words;
        got = run(ABACIST_BIN, options, std::string(c.words) + "\n");
        EXPECT_EQ(got.out, c.out) << "input: " << c.words;
        EXPECT_EQ(got.err, c.err) << "input: " << c.words;
        EXPECT_EQ(got.status, 0) << "input: " << c.words;
    }
}

TEST(AbacistCli, CommandLine) {
    std::string version = "abacist v3.1\n";
    for (const char *line : numerals::notice) version += std::string(line) + "\n";
    // The precision given to -k is read as dozenal, so "10" asks for twelve places: the 6 and
    // eleven zeros.
    const std::string twelve = "0;6" + std::string(11, '0') + "\n";
    // Precision limits are easiest to follow in decimal: 218 is 2*144 + 1*12 + 8 = 308, the
    // maximum, and 219 is one more. In "-k1X" the numeral is 1X, or 22 places, and the same
    // characters are then scanned as options, where the digit is skipped and X is illegal. In the
    // "-kd" case the sine of 0;6 is 1 in the default half turns; had the d selected degrees, a
    // small fraction would print.
    check({
        {"sum", {"3 4 + ="}, "", "7\n", "", 0},
        {"half", {"1 2 / ="}, "", "0;6000\n", "", 0},
        {"-k attached", {"-k2", "1 2 / ="}, "", "0;60\n", "", 0},
        {"-k apart", {"-k", "2", "1 2 / ="}, "", "0;60\n", "", 0},
        {"-k is dozenal", {"-k", "10", "1 2 / ="}, "", twelve, "", 0},
        {"-k with nothing", {"-k"}, "", "", badprecision, 1},
        {"-k with a word", {"-k", "y"}, "", "", badprecision, 1},
        {"-k with an empty word", {"-k", "", "1 ="}, "", "", badprecision, 1},
        {"-k negative", {"-k-1", "1 ="}, "", "", badprecision, 1},
        {"-k not a precision", {"-k", "3d", "1 ="}, "", "", badprecision, 1},
        {"-k bad numeral", {"-k", "1e2", "1 ="}, "", "", expnotation, 1},
        {"-k e is a numeral character", {"-ke", "1 ="}, "", "", expnotation, 1},
        {"-k too high",
         {"-k219", "1 2 / ="},
         "",
         places308("0", "6"),
         "doz:  requested precision too high; truncating to maximum 308\n",
         0},
        {"-k rest scanned as options",
         {"-k1X", "1 2 / ="},
         "",
         "0;6" + std::string(21, '0') + "\n",
         illegal('X'),
         0},
        {"-k rest with a point", {"-k", "2;6", "1 2 / ="}, "", "0;60\n", illegal(';'), 0},
        {"-k rest of the next argument only", {"-kd", "2", "0;6 sin ="}, "", "1\n", "", 0},
        {"-k then more options", {"-k2", "-e", "1 2 / ="}, "", "6;00e-1\n", "", 0},
        {"exponential", {"-e", "1 2 / ="}, "", "6;0000e-1\n", "", 0},
        {"letters together", {"-ed", "76 sin ="}, "", "1;e0\n", "", 0},
        {"degrees", {"-d", "76 sin ="}, "", "1\n", "", 0},
        {"radians", {"-r", "pi 2 / sin ="}, "", "1\n", "", 0},
        {"last angle option holds", {"-dz", "0;6 sin ="}, "", "1\n", "", 0},
        {"digits and points skipped", {"-5.3", "3 4 * ="}, "", "10\n", "", 0},
        {"last word not =", {"3 4 +"}, "", "0\n", "", 0},
        {"only the last word prints", {"3 = 4 ="}, "", "4\n", "", 0},
        {"further arguments ignored", {"3 4 + =", "5 ="}, "", "7\n", "", 0},
        {"a k sets the printed precision", {"6 k 1 2 / ="}, "", "0;600000\n", "", 0},
        {"k in an expression after -k", {"-k2", "3 k 1 2 / ="}, "", "0;600\n", "", 0},
        {"no words", {""}, "", "", "", 0},
        {"blanks only", {" \t "}, "", "", "", 0},
        {"ends with a number", {"3 4"}, "", "", "", 0},
        {"ends with an unknown word", {"3 4 + = foo"}, "", "", unknown("foo"), 0},
        {"a comment changes nothing", {"3 #c"}, "", "", "", 0},
        {"result before a comment", {"3 4 + = #sum"}, "", "7\n", "", 0},
        {"quit", {"3 = quit"}, "", "", "", 0},
        {"bad numeral",
         {"1 1;5e2e3 +"},
         "",
         "",
         "dec:  'e' cannot be used as a dozenal digit\n",
         1},
        {"carriage return separates", {"3 4 + =\r"}, "", "7\n", "", 0},
        {"version", {"-v", "-k"}, "", version, "", 0},
        {"version after options", {"-qdv", "3 ="}, "", version, illegal('q'), 0},
    });
}

TEST(AbacistCli, OptionsBeforeStandardInput) {
    std::string dashes;
    // For the argument "-5 3 + =" the digits 5 and 3 are skipped and the other characters after
    // the dash are reported in turn: blank, blank, plus, blank, equals. The whole word is used up
    // as options, so the program goes on to read standard input and prints the 1 from there.
    for (char c : std::string(" ") + " +" + " =") dashes += illegal(c);
    check({
        {"illegal option", {"-q"}, "3 4 + =\n", "7\n", illegal('q'), 0},
        {"digit option", {"-5"}, "3 4 + =\n", "7\n", "", 0},
        {"negative number taken as options", {"-5 3 + ="}, "1 =\n", "1\n", dashes, 0},
        {"-k applies to the run", {"-k6"}, "1 2 / =\n", "0;600000\n", "", 0},
        {"-e applies to the run", {"-e"}, "100 =\n", "1;00e2\n", "", 0},
        {"-d applies to the run", {"-d"}, "1 asin =\n", "76\n", "", 0},
        {"-r applies to the run", {"-r"}, "1 atan 4 * =\n", "3;1848\n", "", 0},
    });
}

// On input "=" takes the value off the stack as it prints, which is why 1 = 2 3 = = gives 1, 3, 2.
// A carriage return is dropped when it stands directly before a newline or the end of the input,
// and one at most; anywhere else it stays in its word and makes that word unknown. The exponent
// 219 is first cut to 308, and twelve to that power still exceeds a double, so two messages come
// in that order.
TEST(AbacistCli, StandardInput) {
    check({
        {"one line", {}, "3 4 + =\n", "7\n", "", 0},
        {"two results", {}, "3 4 + = 5 6 * =\n", "7\n26\n", "", 0},
        {"no newline at the end", {}, "3 4 + =", "7\n", "", 0},
        {"empty line skipped", {}, "5\n\n=\n", "5\n", "", 0},
        {"blanks skipped", {}, "  3   4 \t+  = \n\n\n5 =\n", "7\n5\n", "", 0},
        {"result per =", {}, "1\n=\n2\n3\n=\n=\n", "1\n3\n2\n", "", 0},
        {"quit", {}, "2 quit 3 =\n", "", "", 0},
        {"quit keeps earlier results", {}, "3 = quit 4 =\n", "3\n", "", 0},
        {"= on an empty stack", {}, "=\n", "0\n", empty, 0},
        {"k for the rest of the run", {}, "6 k\n1 2 / =\n3 =\n", "0;600000\n3\n", "", 0},
        {"negative k", {}, "-1 k 7 2 / =\n", "3\n", "", 0},
        {"lone e", {}, "e\n", "", expnotation, 1},
        {"results before a bad numeral", {}, "3 =\n1e2\n4 =\n", "3\n", expnotation, 1},
        {"a character that is no numeral character", {}, "12G 1 =\n", "1\n", unknown("12G"), 0},
        {"exponent reduced",
         {},
         "1;0e219 =\n",
         maxdigits + "\n",
         "dec:  exponent too high, reducing to maximum 308\n" + toohigh,
         0},
        {"CR LF ends a line", {}, "3 4 + =\r\n", "7\n", "", 0},
        {"CR LF on every line", {}, "3\r\n4 +\r\n= 5 =\r\n", "7\n5\n", "", 0},
        {"a CR alone before the newline", {}, "3 4 + = \r\n", "7\n", "", 0},
        {"a CR that ends the input", {}, "3 4 + =\r", "7\n", "", 0},
        {"a CR inside a line is part of the word", {}, "3 4 +\r=\n", "", unknown("+\r="), 0},
        {"a CR before a blank is part of the word", {}, "3 4 + =\r \n", "", unknown("=\r"), 0},
        {"only the last of two CRs goes", {}, "3 4 + =\r\r\n", "", unknown("=\r"), 0},
        {"unknown words", {}, "# this is\n1 =\n", "1\n", unknown("this") + unknown("is"), 0},
        {"end of input", {}, "", "", "", 0},
    });
}

// The first use of a $ name takes the top value off the stack and stores it, and later uses push
// it back. So "$ 5 $ $ + =" stores 0 from the empty stack with one message, then adds 0 and 0
// above the untouched 5. A dash inside a numeral holds a place with the value 0, so 5-3 reads as
// 503. Names and operators keep upper and lower case apart, but the digits ten and eleven have
// several spellings.
TEST(AbacistCli, Words) {
    bothmodes({
        {"7 3 - =", "4\n", ""},
        {"5 -3 - =", "8\n", ""},
        {"5- =", "0\n", unknown("5-") + empty},
        {"X E x b T + + + + =", "44\n", ""},
        {"1X;6 =", "1X;6000\n", ""},
        {"5-3 =", "503\n", ""},
        {"1 exp eul - =", "0\n", ""},
        {"1 Sin PI =", "1\n", unknown("Sin") + unknown("PI")},
        {"3 # #note #1 =", "3\n", ""},
        {"$ 5 $ $ + =", "0\n", empty},
        {"5 $x1 $x1 $x1 + =", "X\n", ""},
        {"7 $a $a $a * =", "41\n", ""},
        {"1 $ab 2 $AB $ab $AB - =", "-1\n", ""},
        {"$a $a =", "0\n", empty},
    });
}

// Without an angle word the unit is the half turn: 0;6 is a quarter circle, and 1 sinh is the
// hyperbolic sine of pi, about 11.55, or E;6702. The factorial first rounds down, so 3;6 becomes 3
// and gives 6, and a negative operand comes back just rounded down, -2;6 as -3. Operands outside a
// function's range stay on the stack beside a message, and infinite results are clamped to the
// largest double with the matching sign.
TEST(AbacistCli, Operators) {
    bothmodes({
        {"7 3 - =", "4\n", ""},
        {"3 7 - =", "-4\n", ""},
        {"7 2 / =", "3;6000\n", ""},
        {"7 2 % =", "1\n", ""},
        {"-7 2 % =", "-1\n", ""},
        {"5 0 / =", "0\n", "abacist:  cannot divide by 0\n"},
        {"5 0 % + =", "5\n", "abacist:  cannot divide by 0\n"},
        {"-4 v =", "-4\n", "abacist:  cannot compute square root of negative number\n"},
        {"4 v =", "2\n", ""},
        {"0 v =", "0\n", ""},
        {"2 10 ^ =", "2454\n", ""},
        {"2 0;6 ^ =", "1;4E79\n", ""},
        {"1 ln =", "0\n", ""},
        {"1 logx =", "0\n", ""},
        {"1 log =", "0\n", ""},
        {"1 dlg =", "0\n", ""},
        {"100 log =", "2\n", ""},
        {"0 ln =", "-" + maxdigits + "\n", toolow},
        {"0;6 sin =", "1\n", ""},
        {"1 cos =", "-1\n", ""},
        {"1 asin =", "0;6000\n", ""},
        {"0 acos =", "0;6000\n", ""},
        {"0 cosh =", "1\n", ""},
        {"1 sinh =", "E;6702\n", ""},
        {"d 76 sin =", "1\n", ""},
        {"d 1 asin =", "76\n", ""},
        {"rad pi 2 / sin =", "1\n", ""},
        {"rad 1 atan 4 * =", "3;1848\n", ""},
        {"d rad z 0;6 sin =", "1\n", ""},
        {"2 asin =", "2\n", "abacist:  value outside proper arcsine range\n"},
        {"2 acos =", "2\n", "abacist:  value outside proper arccosine range\n"},
        {"-1 asin =", "-0;6000\n", ""},
        {"0 ! =", "1\n", ""},
        {"1 ! =", "1\n", ""},
        {"5 ! =", "X0\n", ""},
        {"3;6 ! =", "6\n", ""},
        {"-2;6 ! =", "-3\n", ""},
        {"1;0e20 ! =", maxdigits + "\n", toohigh},
        {"-1;0e20 ! =", "-1000000000000000000000000\n", ""},
        {"0 recip =", "0\n", "abacist:  cannot take the reciprocal of 0\n"},
        {"4 recip =", "0;3000\n", ""},
        {"3 4 ldexp =", "40\n", ""},
        {"3 -1 ldexp =", "1;6000\n", ""},
        {"1 1;0e20 ldexp =", maxdigits + "\n", toohigh},
        {"1 -1;0e20 ldexp =", "0\n", ""},
        {"8 2 logb =", "3\n", ""},
        {"pi =", "3;1848\n", ""},
        {"eul =", "2;8752\n", ""},
        {"phi =", "1;74EE\n", ""},
        {"-5;6 abs =", "5;6000\n", ""},
        {"4 + =", "0\n", empty},
        {"/ =", "0\n", empty + empty},
        {"=", "0\n", empty},
    });
    // Two "=" are needed to show both values, the divisor 0 first and the 5 below it. As an
    // expression the first "=" would print nothing, so these cases run on input alone.
    check({{"both values stay after a zero divisor",
            {},
            "5 0 / = =\n",
            "0\n5\n",
            "abacist:  cannot divide by 0\n",
            0},
           {"both values stay after a zero modulus",
            {},
            "5 0 % = =\n",
            "0\n5\n",
            "abacist:  cannot divide by 0\n",
            0}});
}

// The words on the stack itself yield no value: an expression ending in one
// prints only what "stack" lists, and never a 0 of its own.
TEST(AbacistCli, StackOperations) {
    // After a message an operator leaves what was there: "7 swap" with a single value keeps the 7,
    // and dup, drop or swap on an empty stack leave depth 0. Storing in a variable also removes
    // the value, so "3 $x depth" gives 0. In "2 k 1 3 / 5 stack" the list runs from the bottom up
    // and follows the precision in force.
    bothmodes({
        {"1 2 swap - =", "1\n", ""},
        {"3 dup * =", "9\n", ""},
        {"1 2 3 depth =", "3\n", ""},
        {"1 2 drop =", "1\n", ""},
        {"1 2 clear depth =", "0\n", ""},
        {"1 2 3 stack", "1\n2\n3\n", ""},
        {"1 2 / 10 stack drop =", "0;6000\n10\n0;6000\n", ""},
        {"3 dup", "", ""},
        {"3 4 swap", "", ""},
        {"3 drop", "", ""},
        {"3 clear", "", ""},
        {"3 depth", "", ""},
        {"3 $x depth =", "0\n", ""},
        {"5 drop 1 2 stack", "1\n2\n", ""},
        {"stack", "", ""},
        {"dup depth =", "0\n", empty},
        {"drop depth =", "0\n", empty},
        {"swap depth =", "0\n", empty},
        {"7 swap depth drop =", "7\n", empty},
        {"clear depth =", "0\n", ""},
        {"4 dup dup * * =", "54\n", ""},
        {"1 2 3 drop drop drop drop depth =", "0\n", empty},
        {"2 k 1 3 / 5 stack", "0;40\n5\n", ""},
        {"dup swap drop clear depth stack", "0\n", empty + empty + empty},
        {"3 depth #comment", "", ""},
        {"3 drop stack #c", "", ""},
    });
    // The listing uses the same number format as "=", so the notation and precision options must
    // reach it too.
    bothmodes({{"1 2 / 100 stack", "6;0000e-1\n1;00e2\n", ""}}, {"-e"});
    bothmodes({{"1 2 / 100 stack", "0;60\n100\n", ""}}, {"-k2"});
    // Listing leaves the stack as it was, so the "=" on the next line still finds the 2 on top.
    check({{"stack lists at once, = later", {}, "1 2 stack\n=\n", "1\n2\n2\n", "", 0}});
}

TEST(AbacistCli, HelpAndTheEndOfOptions) {
    // The text is taken from the program once, checked in outline below, and then serves as the
    // expected output of the later help cases. A reworded help text thus passes as long as the
    // listed pieces remain.
    const auto help = run(ABACIST_BIN, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests for a prefix.
    EXPECT_EQ(help.out.rfind("usage: abacist ", 0), 0u) << help.out;
    for (const char *item :
         {"-d", "-r", "-z", "-e", "-k precision", "-v, --version", "--help", "--  ",
          "standard input", "dup swap", "drop clear depth stack", "see man abacist\n"})
        EXPECT_NE(help.out.find(item), std::string::npos) << item;
    std::string version = "abacist v3.1\n";
    for (const char *line : numerals::notice) version += std::string(line) + "\n";
    // A word that is exactly "--" ends the options, and what follows is the expression even if it
    // starts with a dash. Inside an option word such as "-d--" the dashes are plain illegal
    // letters, one message each, while the d still takes effect: 76 is 90 degrees and its sine is
    // 1.
    check({
        {"help before anything", {"--help", "3 4 + ="}, "", help.out, "", 0},
        {"help after options", {"-e", "--help"}, "", help.out, "", 0},
        {"version", {"--version"}, "", version, "", 0},
        {"version after options", {"-d", "--version", "3 ="}, "", version, "", 0},
        {"negative first number", {"--", "-3 4 + ="}, "", "1\n", "", 0},
        {"options before the end", {"-k2", "--", "-1 2 / ="}, "", "-0;60\n", "", 0},
        {"an expression --", {"--", "--"}, "", "", unknown("--"), 0},
        {"end of options then input", {"-e", "--"}, "100 =\n", "1;00e2\n", "", 0},
        {"options after the end are the expression",
         {"--", "-q ="},
         "",
         "0\n",
         unknown("-q") + empty,
         0},
        {"-- inside an option word",
         {"-d--", "76 sin ="},
         "",
         "1\n",
         illegal('-') + illegal('-'),
         0},
    });
}

// The last bits of the angle conversions show with all 308 places (python3).
TEST(AbacistCli, OrderOfOperationsShowsInTheDigits) {
    // The four default places would hide a change in the order of multiplying and dividing, which
    // can move the last bit of a double. Here 11 is 13 degrees, with a sine near 0.225, and log is
    // to base twelve, so 3 log is near 0.442.
    bothmodes({{"11 sin =", places308("0", "2848702EX446EE22401E341EXX6"), ""},
               {"3 log =", places308("0", "537E817X349828296E52X314X6"), ""}},
              {"-k218", "-d"});
}

// Zero places keep the point, as in "3;", and a negative precision drops it. At 218, or 308
// places, the line is held to 309 characters, so after "0;" there is room for 307 digits. The 300
// in the next case is 432 in decimal, hence the message, and its digits match those of 218.
TEST(AbacistCli, Precision) {
    bothmodes({
        {"6 k 1 2 / =", "0;600000\n", ""},
        {"10 k 1 3 / =", "0;400000000000\n", ""},
        {"200 k 1 2 / =", "0;6" + std::string(287, '0') + "\n", ""},
        {"218 k 1 2 / =", places308("0", "6"), ""},
        {"300 k 1 2 / =", places308("0", "6"),
         "doz:  requested precision too high; truncating to maximum 308\n"},
        {"-1 k 7 2 / =", "3\n", ""},
        {"0 k 7 2 / =", "3;\n", ""},
        {"-1 k 1;0e3 =", "1000\n", ""},
    });
    // With a negative precision the exponential form also loses its point and fraction, leaving
    // one digit and the exponent.
    bothmodes({{"-1 k 12345 =", "1e4\n", ""}}, {"-e"});
}

TEST(AbacistCli, Variables) {
    std::string fifty, recall;
    // Builds fifty stores into v0 to v49 and the matching recalls. The values are k % 10, single
    // digits that read the same in decimal and dozenal, so std::to_string can write both the input
    // and the expected output.
    for (int k = 0; k < 50; ++k) {
        fifty += std::to_string(k % 10) + " $v" + std::to_string(k) + " ";
        recall += "$v" + std::to_string(k) + " = ";
    }
    std::string values;
    for (int k = 0; k < 50; ++k) values += std::to_string(k % 10) + "\n";
    const std::string longname = "$" + std::string(40, 'n');
    // The bare "$" is a variable like the others, and a name of forty letters is told apart in
    // full. The string behind the c_str() pointer lives until this call returns.
    bothmodes({
        {"5 $x $x $x + =", "X\n", ""},
        {"3 $ $ $ * =", "9\n", ""},
        {("7 " + longname + " " + longname + " " + longname + " * =").c_str(), "41\n", ""},
    });
    // The fifty names fill the table, so $new is refused with a message and its 8 stays on the
    // stack, where the next "=" prints it. The recalls after it check that the refusal disturbed
    // none of the stored values.
    check({
        {"fifty and one",
         {},
         fifty + "8 $new = " + recall + "\n",
         "8\n" + values,
         "abacist:  too many variables; cannot save variable $new\n",
         0},
    });
}

TEST(AbacistCli, BadAndHugeInput) {
    // Five hundred additions of 1 give 500, which is 3*144 + 5*12 + 8, or 358. The assertion below
    // keeps the expression longer than 999 characters should the count be changed.
    std::string sum = "0";
    for (int k = 0; k < 500; ++k) sum += " 1 +";
    sum += " =";
    ASSERT_GT(sum.size(), 999u);
    const std::string q(1000000, 'q');
    const std::string digits(1000000, '1');
    // The million-character word goes through standard input because Linux limits a single
    // argument to 128 KiB; the argument case stays under that with 100,000. The million digits
    // carry no exponent, so just the clamping message is expected.
    check({
        {"long expression", {sum}, "", "358\n", "", 0},
        {"long expression on input", {}, sum + "\n", "358\n", "", 0},
        {"million-character word", {}, q + " 1 =\n", "1\n", unknown(q), 0},
        {"million-digit number", {}, digits + " =\n", maxdigits + "\n", toohigh, 0},
        {"huge expression word",
         {std::string(100000, 'q') + " 1 ="},
         "",
         "1\n",
         unknown(std::string(100000, 'q')),
         0},
    });
}

// Puts ten million values on the stack before the first "=", so the stack has to grow to that
// depth and still give back its top three. The time is recorded in the test report and not
// compared with a limit, so a slow machine does not fail the test.
TEST(AbacistCli, TenMillionValues) {
    std::string input;
    input.reserve(20000000);
    for (int k = 0; k < 10000000; ++k) input += "1\n";
    input += "= = =\n";
    const auto start = std::chrono::steady_clock::now();
    const auto got = run(ABACIST_BIN, {}, input);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(got.out, "1\n1\n1\n");
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.status, 0);
    RecordProperty("seconds", std::to_string(took.count()));
}

TEST(AbacistCli, WriteFailure) {
    // Writes to /dev/full fail with "no space left", and a shell is needed to redirect the output
    // there. The single quotes keep a program path with blanks in one piece. The calculation
    // itself succeeds, so the message and status 1 come from the failed write alone.
    const auto got =
        run("/bin/sh", {"-c", std::string("'") + ABACIST_BIN + "' '3 4 + =' >/dev/full"});
    EXPECT_EQ(got.err, "abacist:  error:  cannot write standard output: No space left on device\n");
    EXPECT_EQ(got.status, 1);
}

// At a terminal each result shows as soon as its "=" is read, before the input ends.
TEST(AbacistCli, TerminalSeesEachResultAtOnce) {
    cli::ptysession term(ABACIST_BIN, {});
    ASSERT_TRUE(term.ready()) << term.seen();
    term.type("3 4 + =\n");
    // The terminal turns the program's newline into a carriage return and newline, hence "\r\n".
    // The wait comes before end, so output held back until the input closes would not pass.
    EXPECT_TRUE(term.await("\n7\r\n")) << term.seen();
    EXPECT_EQ(term.end(), 0);
}

} // namespace

namespace {

// abacist on a pseudo-terminal, with its own environment, once its line
// editor has the terminal: keys sent before would go through the plain line
// discipline first.
struct terminal : cli::ptysession {
    explicit terminal(const cli::environment &env) : cli::ptysession(ABACIST_BIN, {}, env) {
        // An ASSERT macro returns from its function and cannot be used in a constructor, so a
        // session that is not ready is recorded as a failure and the test runs on.
        EXPECT_TRUE(ready()) << seen();
    }
};

using cli::slurp;

// A line typed, then the up arrow and Enter: the line comes back from the
// history and its result shows twice.  The history is kept for the next run.
TEST(AbacistTerminal, LineEditingAndHistory) {
    // Declared outside both blocks so that the folder outlasts the two sessions; the second one
    // must find the history the first one left.
    const cli::tempdir state;
    {
        terminal t({{"XDG_STATE_HOME", state.path()}, {"HOME", "/nonexistent"}});
        // Enter arrives as a carriage return once the line editor has the terminal, unlike the
        // "\n" typed in the plain session test.
        t.type("3 4 + =\r");
        EXPECT_TRUE(t.await("7\r\n")) << "the first result: " << t.seen();
        t.type("\x1b[A");
        EXPECT_TRUE(t.await("3 4 + =")) << "the line recalled: " << t.seen();
        t.type("\r");
        EXPECT_TRUE(t.await("7\r\n")) << "the second result: " << t.seen();
        // "1 2 ++", backspace, two left, "0", two right, Ctrl-A "3 ", Ctrl-E " * =".
        t.type("1 2 ++\x7f\x1b[D\x1b[D0\x1b[C\x1b[C\x01"
               "3 \x05 * =\r");
        // Backspace leaves "1 2 +", the 0 goes in after the 2, and the two ends are added last.
        // The result is (1 + 24) * 3 = 75, or 63. The typed string is split after \x01 because a
        // hex escape would take the following 3 as one more of its digits.
        EXPECT_TRUE(t.await("\n63\r\n")) << "3 1 20 + * = as edited: " << t.seen();
        EXPECT_EQ(t.end(), 0);
    }
    const std::string file = state.path() + "/dozenal/abacist_history";
    const std::string kept = slurp(file);
    EXPECT_EQ(kept, "3 4 + =\n3 1 20 + * =\n") << "one line each, the repeat kept once";
    {
        terminal t({{"XDG_STATE_HOME", state.path()}});
        // Two steps up pass the newest line, "3 1 20 + * =", and reach "3 4 + =", so a 7 shows
        // that both the content and the order came back from the file.
        t.type("\x1b[A\x1b[A\r");
        EXPECT_TRUE(t.await("7\r\n")) << "recalled from the file: " << t.seen();
        EXPECT_EQ(t.end(), 0);
    }
}

TEST(AbacistTerminal, NoHistoryWhereTheFolderCannotBeMade) {
    const cli::tempdir state;
    const cli::tempfile blocker("not a folder");
    // The state path runs through a regular file, so no folder can be made there. HOME points to a
    // real, empty folder, so that a history written there instead would be found below.
    terminal t({{"XDG_STATE_HOME", blocker.path() + "/state"}, {"HOME", state.path()}});
    t.type("5 dup * =\r");
    // Calculation must go on without a history: 5 * 5 is 25, or 21.
    EXPECT_TRUE(t.await("21\r\n")) << t.seen();
    EXPECT_EQ(t.end(), 0);
    EXPECT_EQ(slurp(blocker.path()), "not a folder");
    EXPECT_EQ(cli::run("/usr/bin/find", {state.path(), "-type", "f"}).out, "")
        << "no history under HOME either";
}

} // namespace
