#ifndef TEXTSHIFT_SHIFT_H
#define TEXTSHIFT_SHIFT_H

#include "numerals/stream.h"
#include "textshift/exact.h"
#include "textshift/quick.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace textshift {

// The program's name, as its messages begin with it.
inline constexpr std::string_view program = "textshift";

// An error message of the program: its name, "error", the text and a newline.
inline std::string errorline(std::string_view text) {
    return std::string(program) + ":  error:  " + std::string(text) + "\n";
}

struct settings {
    char tenchar = 'X';
    char elvchar = 'E';
    char padchar = '0';
    bool newline = false;   // print a newline after all the text
    bool starprint = false; // true: a '*' is not copied
};

// The part of a run of digits and points that its value depends on, kept in
// bounded memory however long the run: the whole digits from the first that
// is not zero (more than a double can hold make it infinite), the point, and
// enough fraction digits that the ones dropped can only break a tie, which a
// last 1 stands for.  Fed in pieces, it reads the run as strtod reads it: a
// second point and what follows are ignored.
class leadtext {
  public:
    void clear();
    void add(std::string_view run);
    double value();

  private:
    std::string text_;
    std::size_t wholedigits_ = 0, fracdigits_ = 0;
    int phase_ = 0; // 0 whole digits, 1 fraction, 2 past a second point
    bool infinite_ = false;
    bool sticky_ = false; // a digit other than 0 was dropped from the fraction
};

// Copies text to a writer with every number rewritten as a dozenal number of
// the same width.  A number is a run of decimal digits, with the points in it
// that a digit follows; a '*' after it (and after any points that end it)
// keeps it in decimal.  Text arrives in pieces that are rewritten where they
// stand and written out from there; a number that the end of a piece may cut
// waits, in bounded memory, for the next piece or the end.
class shifter {
  public:
    shifter(const settings &set, numerals::writer &out);
    ~shifter();
    shifter(const shifter &) = delete;
    shifter &operator=(const shifter &) = delete;

    void feed(std::span<char> text);
    // The end of one input: a waiting number is converted and written.
    void finish();

  private:
    std::size_t resume(const char *text, std::size_t n);
    void hold(const char *run, std::size_t n);
    void pending(bool verbatim);
    void putrun();
    void putrepeated(char c, std::uint64_t n);
    void rewrite(char *run, std::size_t width);
    std::size_t shown(char *to, std::string_view digits, std::size_t width) const;

    settings set_;
    numerals::writer &out_;
    std::array<char, 256> shown_; // each character of a result as it is written
    quickconv quick_;
    leadtext lead_;
    exactconv exact_;
    std::string doznum_;

    // A number that waits: its width, its first characters as they stand
    // (the rest in a temporary file), and the points after it that no digit
    // has followed yet.
    bool waiting_ = false;
    std::uint64_t width_ = 0;
    std::uint64_t points_ = 0;
    std::string head_;
    std::FILE *spill_ = nullptr;
    int spillerror_ = 0; // the errno of a failure to keep the rest
    leadtext waitlead_;
};

} // namespace textshift

#endif
