/*
 * Pins down getword, which takes one word per call from a stdio stream, and the character and text
 * comparisons the programs share. words() makes a fixed number of calls on a string and records
 * each result, and expect_words() compares them with a table. A result is the word's full length,
 * 0 for an empty word between separators, or -1 at the end of the input.
 */
#include "numerals/word.h"

#include "numerals/chars.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using numerals::getword;
using numerals::isdozdig;

struct wordcall {
    int result;
    std::string word;
};

// The number of calls is fixed by the caller instead of stopping at -1, so a test can also ask
// again after the end.
std::vector<wordcall> words(const std::string &input, int lim, int calls) {
    // Mode "r" only reads the buffer, so casting away const does no harm, and the explicit size
    // lets NUL bytes through.
    std::FILE *f = fmemopen(const_cast<char *>(input.data()), input.size(), "r");
    // fmemopen may refuse a buffer of size zero, so an empty temporary file stands for empty
    // input.
    if (input.empty()) f = std::tmpfile();
    std::vector<wordcall> got;
    std::string s;
    for (int i = 0; i < calls; ++i) {
        int r = getword(s, lim, f);
        // At the end the word is recorded as empty, so no test depends on what getword leaves in
        // s.
        got.push_back({r, r < 0 ? "" : s});
    }
    std::fclose(f);
    return got;
}

void expect_words(const std::string &input, int lim, const std::vector<wordcall> &want) {
    // One call is made per expected entry, which keeps the indexes below in range for both
    // vectors.
    auto got = words(input, lim, static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].result, want[i].result) << "call " << i << " on \"" << input << "\"";
        EXPECT_EQ(got[i].word, want[i].word) << "call " << i << " on \"" << input << "\"";
    }
}

// Each separator ends one word, so two in a row give a 0 between them. The final newline ends its
// word without starting an empty one.
TEST(Getword, SeparatorsAndEmptyWords) {
    expect_words("12 3e\n", 1000, {{2, "12"}, {2, "3e"}, {-1, ""}});
    expect_words("a\tb\nc d\n", 1000, {{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}, {-1, ""}});
    expect_words("a  b\n", 1000, {{1, "a"}, {0, ""}, {1, "b"}, {-1, ""}});
    expect_words("\n\n", 1000, {{0, ""}, {0, ""}, {-1, ""}});
    expect_words("", 1000, {{-1, ""}, {-1, ""}});
}

// Only space, tab and newline separate here. The byte 0xff must not be mistaken for EOF, and the
// NUL counts towards the length of 6.
TEST(Getword, OtherBytesBelongToTheWord) {
    expect_words("=\r\n", 1000, {{2, "=\r"}, {-1, ""}});
    expect_words(std::string("a\0b\xff\v\f c", 8), 1000,
                 {{6, std::string("a\0b\xff\v\f", 6)}, {1, "c"}, {-1, ""}});
}

TEST(Getword, LastWordWithoutSeparatorIsKept) {
    // Dropping it would lose the user's last word at the end of a file.
    expect_words("a  b", 1000, {{1, "a"}, {0, ""}, {1, "b"}, {-1, ""}, {-1, ""}});
    expect_words("3 4 + =", 999, {{1, "3"}, {1, "4"}, {1, "+"}, {1, "="}, {-1, ""}});
}

// The result counts all 5000 characters while the word keeps lim - 2, here 998. The excess is
// consumed, so the next call finds "1". With a limit of 999, a word of 997 just fits.
TEST(Getword, LongWordIsCutButCounted) {
    const std::string big(5000, '7');
    auto got = words(big + " 1\n", 1000, 3);
    EXPECT_EQ(got[0].result, 5000);
    EXPECT_EQ(got[0].word, std::string(998, '7'));
    EXPECT_EQ(got[1].result, 1);
    EXPECT_EQ(got[1].word, "1");
    EXPECT_EQ(got[2].result, -1);
    auto exact = words(std::string(997, 'a') + "\n", 999, 1);
    EXPECT_EQ(exact[0].word, std::string(997, 'a'));
}

TEST(Isdozdig, TheTwentyTwoCharacters) {
    const std::string yes = "0123456789ABETXabetx-;";
    int count = 0;
    for (int c = -128; c < 128; ++c) {
        const bool expected = c > 0 && yes.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(isdozdig(static_cast<char>(c)), expected ? 1 : 0) << c;
        // Adding the results relies on isdozdig returning exactly 1 or 0: ten digits, five letters
        // in two cases, '-' and ';' make 22.
        count += isdozdig(static_cast<char>(c));
    }
    EXPECT_EQ(count, 22);
    for (char c : {'C', 'F', 'y', '.', ',', ' ', '\0'}) EXPECT_EQ(isdozdig(c), 0) << c;
}

// The suite's character classes are those of the C locale, which every
// program keeps, for every byte; none depends on the locale at run time.
TEST(Chars, ClassesOfTheCLocale) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // The standard functions take b, not c, because a negative char is outside their domain;
        // they return any nonzero value for true, hence the comparison with 0.
        EXPECT_EQ(numerals::isblankish(c), std::isspace(b) != 0) << b;
        EXPECT_EQ(numerals::isdecimal(c), std::isdigit(b) != 0) << b;
        EXPECT_EQ(numerals::isletter(c), std::isalpha(b) != 0) << b;
    }
}

// Length and every byte count, including NUL and what follows it, so those views are built with
// explicit lengths.
TEST(Chars, SameText) {
    const struct {
        std::string_view a, b;
        bool same;
    } cases[] = {
        {"", "", true},
        {"sin", "sin", true},
        {"sin", "sinh", false},
        {"sinh", "sin", false},
        {"Sin", "sin", false},
        {"ab", "ba", false},
        {"a", "", false},
        {std::string_view("m\0", 2), "m", false},
        {std::string_view("m\0x", 3), std::string_view("m\0y", 3), false},
        {"nmi/hr", "nmi/hr", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numerals::sametext(c.a, c.b), c.same) << c.a << " " << c.b;
}

} // namespace
