#ifndef TEXTSHIFT_SHIFT_H
#define TEXTSHIFT_SHIFT_H

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace textshift {

struct settings {
    char tenchar = 'X';
    char elvchar = 'E';
    char padchar = '0';
    bool newline = false;   // print a newline after all the text
    bool starprint = false; // true: a '*' is not copied
};

// Copies text to out with every run of decimal digits (and the points inside
// or after it) rewritten as a dozenal number of the same width.  Text may
// arrive in pieces of any size; a run may span pieces.
class shifter {
  public:
    shifter(const settings &set, std::FILE *out);
    void feed(const char *text, std::size_t n);
    // Converts a pending run, adds the final newline if asked, and hands
    // everything to the stream.
    void finish();

  private:
    void convert(std::string_view run);
    char *room(std::size_t n); // space for n more bytes of output
    void put(const char *text, std::size_t n);
    void flush();

    settings set_;
    std::FILE *stream_;
    std::array<char, 256> shown_{}; // each character of a result as it is written
    std::string decnum_;            // a run that goes on in the next piece
    std::string doznum_;
    std::string scratch_;
    std::vector<char> out_;
    std::size_t used_ = 0;
};

} // namespace textshift

#endif
