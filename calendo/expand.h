#ifndef CALENDO_EXPAND_H
#define CALENDO_EXPAND_H

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calendo {

// What separates the numbers that tokenize rewrites.  '-' and '+' are no
// separators: a sign stays with its number.
// No one pads a field to a million characters: a wider width, in a "%" or
// an "@" conversion, is a mistake that would build a line of gigabytes.
inline constexpr std::size_t maxwidth = 1000000;
inline constexpr char widthtoolarge[] = "calendo:  error:  conversion width is too large\n";

inline constexpr std::string_view tokchars = " ,.:;\t\n'\"/!#$%^&*()%";

// Stretches of a text (where, how long) that are output already and no
// format: the zone name that "@c" puts in, say.
using literals = std::vector<std::pair<std::size_t, std::size_t>>;

// A format's literal text and '%' conversions, found once and expanded for
// any number of dates.
class steps {
  public:
    steps() = default;
    explicit steps(std::string_view format, const literals &keep = {});
    // Finds the steps of another format, in the room of the last one.
    void compile(std::string_view format, const literals &keep = {});
    // Appends the expansion for thetime to out: every '%' conversion ('%',
    // its non-letters and a letter) by strftime, with the numbers rewritten
    // in dozenal.  A %b or %B of an Irvember date printed in the Symmetry
    // calendar (usesymm 1 or 3) names January, which dectoirv then turns
    // into Irvember.
    void expand(std::string &out, std::tm &thetime, int usesymm);

  private:
    struct step {
        std::size_t at;   // where its text starts in text_: the literal text, or
                          // the conversion after a mark, ended by a NUL
        std::size_t size; // the text's length
        char letter;      // the conversion's letter; 0 for literal text
        bool plain;       // no flags or width between '%' and the letter
    };
    std::string text_; // every step's text, and room to read past the last
    std::vector<step> list_;
    std::size_t room_ = 0; // what the literal text and the quick conversions can take
    std::string expansion_;
};

// Rewrites every decimal number in s as a dozenal numeral of the same width.
int tokenize(std::string &s);

// The same for the count of seconds since 1970 that %s prints: before 1970
// its sign is kept in front of its rewritten digits.
void tokenizecount(std::string &s);

// Writes number over the token s[tokpos, tokpos + toklen), filled on the left
// with '0' to the token's length.
int convert(std::string_view number, std::string &theans, std::size_t tokpos, std::size_t toklen);

// "January" (else "Jan") becomes "Irvember" ("Irv"); tm_mon becomes 12.
int dectoirv(std::string &buffer, std::tm &thetime);

// "Irvember" (else "Irv") becomes "January" ("Jan").
int irvtojan(std::string &buffer);

// The expansion of the strftime format fmt for thetime, however long.
void timetext(std::string &out, const char *fmt, const std::tm &thetime);

// Appends to out the tokenized strftime expansion of the conversion '%'
// letter, written straight from the record; false, with out unchanged, for
// the letters and values it leaves to strftime.
bool quickexpansion(char letter, const std::tm &thetime, std::string &out);

// The dozenal numeral of a whole number.
void dozint(std::string &out, unsigned long long n);

} // namespace calendo

#endif
