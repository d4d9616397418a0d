#ifndef TEXTSHIFT_EXACT_H
#define TEXTSHIFT_EXACT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textshift {

// Runs of up to this many digits convert exactly from their decimal text;
// a longer run is read to the nearest double, as strtod reads it.
inline constexpr std::size_t exactmost = 10000;

// The defining conversion of one run: digits, with points in it, the first
// character a digit.  The number is what strtod reads from the run (a second
// point ends it), taken exactly as written: its whole part's dozenal digits
// in full, then, when the fraction is not zero, ';' and the digits of the
// exact decimal fraction, cut, up to the plain form's 309 characters and at
// most `most` characters in all (the whole part always whole).  The run must
// have at most exactmost digits.  Works in limbs it keeps between calls, so a
// long run costs no allocation once one as long has been seen.
class exactconv {
  public:
    // Writes the plain form, or its first `most` characters, into out.
    void plain(std::string &out, std::string_view run, std::size_t most);

  private:
    void wholedigits(std::string &out, std::string_view digits);
    void fracdigits(std::string &out, std::string_view digits, std::size_t count);

    std::vector<std::uint32_t> limbs_;
    std::string backwards_;
};

// The count of digits in a run of digits and points.
std::size_t digitcount(std::string_view run);

} // namespace textshift

#endif
