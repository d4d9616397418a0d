#ifndef MEASURA_KNOWN_H
#define MEASURA_KNOWN_H

// A fast path beside domain (tgm.h): the number of each input unit text of a
// run, remembered.  It pays: on the benchmark's 100,000 unit words in 207
// distinct texts, measura -o ft takes 10.7 ms with it, 187 ms reading every
// text anew (94% of the run), and 12.1 ms with a std::unordered_map in its
// place.  The fuzz target's 'k' inputs hold its answers to domain's.
#include "measura/tgm.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace measura {

// Remembers domain for each input unit text of a run.  A unit text reads to
// the same number or the same failure every time and prints nothing on the
// way, so a remembered number gives the very same result.  Texts are looked
// up as they stand in the input and kept in a table of fixed size, so that a
// line costs one hash of a few bytes and no copy.  A text that fails is never
// kept, so it fails again, with its message, each time it comes.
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
    // Never more than half full, so a probe ends soon at a match or a gap;
    // it starts small and doubles, so a short run pays for little, up to
    // twice most slots.
    static constexpr std::size_t firstslots = 64;
    static constexpr unsigned char empty = 0xff;

    slot *find(std::string_view from);
    void restart(const std::string &to);
    void grow();

    std::vector<slot> table_;
    std::size_t held_ = 0;
    std::string to_;
    std::string written_; // to as it was given, before an expansion
    std::string from_;    // the writable copy that parse reads
};

double getanswer(knownunits &known, std::string &to, std::string_view from, double value);

} // namespace measura

#endif
