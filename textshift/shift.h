#ifndef TEXTSHIFT_SHIFT_H
#define TEXTSHIFT_SHIFT_H

#include <cstddef>
#include <cstdio>
#include <string>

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
    void convert();
    void flush();

    settings set_;
    std::FILE *stream_;
    std::string decnum_; // the pending run
    std::string doznum_;
    std::string out_;
};

} // namespace textshift

#endif
