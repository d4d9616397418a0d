#ifndef MEASURA_TGM_H
#define MEASURA_TGM_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace measura {

// The number of a unit text is how many of that unit make one TGM unit of its
// quantity.  Unit texts are writable: parse may replace a name such as "kn"
// by its expansion, which reads to the same number.  A unit text that cannot
// be read throws numerals::fatal with its message and status 1.

// value in from converted to to; a to beginning with a blank means the TGM unit.
double getanswer(std::string &to, std::string &from, double value);

// The number of to (1 when to begins with a blank) divided by that of from.
double domain(std::string &to, std::string &from);

double parse(std::string &s);

// The factor of one token, in the numerator ('*') or the denominator ('/').
double dealunit(std::string &s, char funct);

// The system handlers of the prefix pass: each gives a prefix factor and may
// strip the prefix from the front of the token.
double dometric(std::string &s);
double dotgm(std::string &s);
double docust(std::string_view s);

// A unit text is cut to this many characters wherever one is taken in.
constexpr std::size_t unitlen = 19;

// Remembers domain for each input unit text of a run.  A unit text reads to
// the same number or the same failure every time and prints nothing on the
// way, so a remembered number gives the very same result.  Texts are looked
// up as they stand in the input and kept in a table of fixed size, so that a
// line costs one hash of a few bytes and no copy.
class knownunits {
  public:
    // Distinct texts beyond this many, and texts longer than unitlen, are
    // worked out anew each time: memory stays bounded on any stream.
    static constexpr std::size_t most = 4096;

    double domain(std::string &to, std::string_view from);
    // How many texts are remembered.
    std::size_t size() const noexcept { return held_; }

  private:
    struct slot {
        double factor;
        unsigned char len; // empty when above unitlen
        char text[unitlen];
    };
    // Never more than half full, so a probe ends soon at a match or a gap.
    static constexpr std::size_t slots = 2 * most;
    static constexpr unsigned char empty = 0xff;

    slot *find(std::string_view from);
    void restart(const std::string &to);

    std::vector<slot> table_;
    std::size_t held_ = 0;
    std::string to_;
    std::string from_; // the writable copy that parse reads
};

double getanswer(knownunits &known, std::string &to, std::string_view from, double value);

} // namespace measura

#endif
