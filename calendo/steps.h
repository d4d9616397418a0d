#ifndef CALENDO_STEPS_H
#define CALENDO_STEPS_H

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calendo {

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
    // The literal text before a conversion (often none, or a character or
    // two) and the conversion, or the literal text at the end.
    struct step {
        std::size_t at;         // where the literal text starts in text_
        std::size_t size;       // its length
        std::size_t conversion; // where the conversion's text starts in text_:
                                // after a mark, ended by a NUL
        char letter;            // the conversion's letter; 0 for the literal text at the end
        bool plain;             // no flags or width between '%' and the letter
    };
    std::string text_; // every step's text, and room to read past the last
    std::vector<step> list_;
    std::size_t room_ = 0; // what the literal text and the quick conversions can take
    std::string expansion_;
};

} // namespace calendo

#endif
