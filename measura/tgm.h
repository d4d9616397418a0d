#ifndef MEASURA_TGM_H
#define MEASURA_TGM_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Remembers domain for each input unit text of a run.  A unit text reads to
// the same number or the same failure every time and prints nothing on the
// way, so a remembered number gives the very same result.  Texts are looked
// up as they stand in the input; only a text met for the first time is copied.
class knownunits {
  public:
    // Distinct texts beyond this many are worked out anew each time, so that
    // a stream of ever new texts keeps memory bounded.
    static constexpr std::size_t most = 4096;

    double domain(std::string &to, std::string_view from);
    // How many texts are remembered.
    std::size_t size() const noexcept { return known_.size(); }

  private:
    struct hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::string to_;
    std::string from_; // the writable copy that parse reads
    std::unordered_map<std::string, double, hash, std::equal_to<>> known_;
};

double getanswer(knownunits &known, std::string &to, std::string_view from, double value);

} // namespace measura

#endif
