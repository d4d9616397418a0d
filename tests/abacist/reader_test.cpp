/*
 * Checks how text becomes words and how words become operator codes. There are two ways in:
 * numerals::reader takes bytes from a callback in whatever pieces it delivers, and commandops
 * walks through one expression with a cursor; both give words that are classed as number or other.
 * The helpers readall and splitall collect these words so that whole inputs can be compared at
 * once. getop then turns a word into a code, and for a $ word it also changes the stack and the
 * variables. The last test runs complete input through runcalc and compares what is printed.
 */
#include "abacist/getop.h"

#include "abacist/stack.h"
#include "numerals/stream.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace abacist;

using words = std::vector<std::pair<int, std::string>>;

// Every word the interactive run reads from text, with its class.  The text
// arrives a few bytes at a time, so words span the reader's blocks.
words readall(const std::string &text, std::size_t piece = 3) {
    std::size_t at = 0;
    numerals::reader in([&](char *p, std::size_t n) {
        // The smallest of three bounds: the room the reader offers, the piece size and what is
        // left of the text. At the end of the text this is 0, which the reader takes as the end of
        // input.
        const std::size_t k = std::min({n, piece, text.size() - at});
        std::memcpy(p, text.data() + at, k);
        at += k;
        return static_cast<long>(k);
    });
    // A string_view does not own its characters, so got stores a std::string made from it before
    // the next word is read.
    words got;
    std::string_view w;
    while (in.word(w)) got.emplace_back(classify(w), std::string(w));
    return got;
}

words splitall(const std::string &expr) {
    words got;
    std::string word;
    // The cursor carries the position from one call to the next, so it must be made once, outside
    // the loop. The nomore result is tested before the word is stored, so the end adds no entry.
    cursor e{expr};
    int type;
    while ((type = commandops(e, word)) != nomore) got.emplace_back(type, word);
    return got;
}

TEST(Reader, ClassifiesNumberWords) {
    // The class tells which characters a word has and not whether the number is well formed:
    // "5-3", "--5" and the empty word are numbers. A minus in the last place makes the word other,
    // so "-" can be an operator, while "-5" is a number. The fraction mark is ";", and "1.5" is
    // therefore other.
    const struct {
        const char *word;
        int type;
    } rows[] = {
        {"-", other},    {"-5", number}, {"5-", other},      {"X", number},    {"E", number},
        {"x", number},   {"b", number},  {"T", number},      {"1X;6", number}, {"5-3", number},
        {"--5", number}, {"e", number},  {"1;5e-1", number}, {"", number},     {"exp", other},
        {"eul", other},  {"tan", other}, {"Sin", other},     {"12G", other},   {"#1", other},
        {"$x1", other},  {"=", other},   {"1.5", other},     {"-;", number},   {"3-", other},
    };
    for (const auto &r : rows) EXPECT_EQ(classify(r.word), r.type) << '"' << r.word << '"';
}

TEST(Reader, EveryOperatorNameIsOtherAndHasItsCode) {
    // The order is the order of the codes: the position of a name in this array must be what getop
    // returns, so a new operator needs its name here at the same index as in ops.
    const char *names[] = {
        "+",   "-",   "*",   "/",    "%",    "v",     "^",     "sin",  "cos",  "tan",  "=",
        "k",   "pi",  "d",   "rad",  "ln",   "logx",  "asin",  "acos", "atan", "log",  "!",
        "eul", "phi", "exp", "abs",  "quit", "recip", "logb",  "sinh", "cosh", "tanh", "ldexp",
        "z",   "dlg", "dup", "swap", "drop", "clear", "depth", "stack"};
    calculator c;
    // Comparing the counts makes an operator added to ops without a name here fail. The count is
    // asserted, so the loop does not run on lists of different length.
    ASSERT_EQ(std::size(names), ops.size());
    for (int k = 0; k < static_cast<int>(std::size(names)); ++k) {
        EXPECT_EQ(getop(c, names[k]), k) << names[k];
        EXPECT_EQ(classify(names[k]), other) << names[k];
    }
}

TEST(Reader, CommentsVariablesAndUnknownWords) {
    calculator c;
    push(c, 4);
    // A leading # decides before anything else in the word, so "#$x" is a comment and defines no
    // variable; the later check that varindex is still 0 confirms it.
    for (const char *w : {"#", "#note", "#1", "#$x"}) EXPECT_EQ(getop(c, w), comment) << w;
    // The empty word is a number to classify but notop to getop, and "=\r" is not the operator
    // "=", so whoever reads lines must take the carriage return off first.
    for (const char *w : {"Sin", "PI", "5-", "this", "", "x#", "=\r"})
        EXPECT_EQ(getop(c, w), notop) << w;
    EXPECT_EQ(c.sp, 1u);
    EXPECT_EQ(c.varindex, 0);
    // A lone $ is a full variable name. Its first use takes the 4 off the stack and its second use
    // pushes it back, both inside getop and before operate is called.
    EXPECT_EQ(getop(c, "$"), variable);
    EXPECT_EQ(c.varindex, 1);
    EXPECT_EQ(c.sp, 0u) << "$ was defined from the 4";
    EXPECT_EQ(getop(c, "$"), variable);
    EXPECT_EQ(c.sp, 1u);
    EXPECT_EQ(c.stack[0], 4);
}

TEST(Reader, StandardInputWords) {
    EXPECT_EQ(readall("3 4\t+\n=\n"),
              (words{{number, "3"}, {number, "4"}, {other, "+"}, {other, "="}}));
    EXPECT_EQ(readall("5\n\n=\n"), (words{{number, "5"}, {other, "="}}))
        << "an empty line is no word";
    EXPECT_EQ(readall("  3  4 \t + =  \n\n"),
              (words{{number, "3"}, {number, "4"}, {other, "+"}, {other, "="}}));
    EXPECT_EQ(readall("3 4 + ="), (words{{number, "3"}, {number, "4"}, {other, "+"}, {other, "="}}))
        << "the last word needs no separator";
    // The bytes come three at a time, so the carriage return ends the first piece and the newline
    // opens the second. The reader has to wait for the next piece before it can tell that the
    // carriage return is no word.
    EXPECT_EQ(readall("= \r\n"), (words{{other, "="}}));
    EXPECT_EQ(readall("3 =\r\n"), (words{{number, "3"}, {other, "="}}))
        << "a carriage return before the newline belongs to the line end";
    EXPECT_EQ(readall("3 =\r"), (words{{number, "3"}, {other, "="}}))
        << "so does one at the end of the input";
    EXPECT_EQ(readall("3\r= \r4\n"), (words{{other, "3\r="}, {other, "\r4"}}))
        << "a carriage return elsewhere belongs to the word";
    EXPECT_EQ(readall(""), words{});
    EXPECT_EQ(readall("\n \t\n"), words{});
}

TEST(Reader, LongWordsAreWhole) {
    // The words are far longer than the 7-byte pieces of the first round; in the second the
    // callback gives as much as the reader has room for. Both must return the same three words.
    const std::string text = std::string(1000, '1') + " " + std::string(300000, 'q') + "\n=\n";
    for (std::size_t piece : {std::size_t{7}, std::size_t{1} << 20}) {
        const words got = readall(text, piece);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0], (std::pair<int, std::string>{number, std::string(1000, '1')}));
        EXPECT_EQ(got[1], (std::pair<int, std::string>{other, std::string(300000, 'q')}));
        EXPECT_EQ(got[2].second, "=");
    }
}

TEST(Reader, ExpressionWords) {
    EXPECT_EQ(splitall(" \t3  4\t+ = \t"),
              (words{{number, "3"}, {number, "4"}, {other, "+"}, {other, "="}}));
    EXPECT_EQ(splitall("3\r4\v5\f+\n="),
              (words{{number, "3"}, {number, "4"}, {number, "5"}, {other, "+"}, {other, "="}}))
        << "every white-space character separates words here";
    // The literal is split after the hexadecimal escapes because such an escape takes in as many
    // hexadecimal digits as follow: "\x0e4" would be one escape and not the byte 0e followed by a
    // 4.
    EXPECT_EQ(splitall("3\x0e"
                       "4\x1f"
                       "5\x85"
                       "+\xa0"
                       "="),
              (words{{other, "3\x0e"
                             "4\x1f"
                             "5\x85"
                             "+\xa0"
                             "="}}))
        << "no other control character, and no byte above 127, separates";
    EXPECT_EQ(splitall(""), words{});
    EXPECT_EQ(splitall("   "), words{});

    // Trailing white space must not produce an empty word, and asking again after nomore must give
    // nomore again.
    cursor e{" \t3 \t"};
    std::string word;
    EXPECT_EQ(commandops(e, word), number);
    EXPECT_EQ(word, "3");
    EXPECT_EQ(commandops(e, word), nomore);
    EXPECT_EQ(commandops(e, word), nomore) << "the end stays the end";
    cursor again{" \t3 \t"};
    EXPECT_EQ(commandops(again, word), number) << "each expression has its own cursor";
}

TEST(Reader, ExpressionWordsHaveNoLengthLimit) {
    const std::string big(5000, '7');
    EXPECT_EQ(splitall(big + " ="), (words{{number, big}, {other, "="}}));
}

} // namespace

#include "abacist/driver.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The interactive run over text that arrives piece bytes at a time: what it prints.
std::string interactive(const std::string &text, std::size_t piece) {
    // An anonymous file in memory takes the output, so the writer works on a real descriptor as it
    // would for standard output.
    const int fd = ::memfd_create("out", 0);
    EXPECT_GE(fd, 0);
    std::string got;
    {
        // The writer is declared before the calculator and the reader, which both hold its
        // address, so it is destroyed after them.
        numerals::writer out(fd, "abacist");
        calculator c;
        c.out = &out;
        std::size_t at = 0;
        numerals::reader in(
            [&](char *p, std::size_t n) {
                const std::size_t k = std::min({n, piece, text.size() - at});
                std::memcpy(p, text.data() + at, k);
                at += k;
                return static_cast<long>(k);
            },
            &out);
        int places = 4;
        runcalc(c, places, in);
        // The text is read back through the descriptor, so it has to leave the writer's buffer
        // first. Writing has moved the file offset to the end, hence the seek to the start before
        // the read loop.
        out.flush();
    }
    ::lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return got;
}

// Words cut by the end of whatever the input delivers at once are still whole.
TEST(Reader, InteractiveRunTheSameInAnyPieces) {
    const std::string digits(5000, '1');
    // Digits are dozenal: 12345 × 678 is 24677 × 956 = 23591212, written 7X983X4; 1;6 / 2 is 0.75,
    // printed with four places as 0;9000; and 7 + 7 is 14, written 12. The last "=" has no newline
    // after it and must still be carried out.
    const std::string text =
        "3 4 + =\n\n  12345\t678 * = 1;6 2 / =\n" + digits + " 0 * =\n7 dup + =";
    const std::string want = "7\n7X983X4\n0;9000\n0\n12\n";
    // A piece of 1 cuts between any two bytes, and 4999 is one less than the long number, so that
    // number cannot arrive whole.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                              std::size_t{4999}, std::size_t{1} << 20})
        EXPECT_EQ(interactive(text, piece), want) << piece;
}

} // namespace
