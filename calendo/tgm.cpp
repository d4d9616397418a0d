#include "calendo/tgm.h"

#include "calendo/chars.h"
#include "calendo/quick.h"
#include "calendo/timetext.h"
#include "calendo/tokenize.h"
#include "numerals/dec.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <climits>
#include <cmath>

namespace calendo {

namespace {

constexpr std::size_t maxmodifiers = 4;
constexpr char blankpad = '[';

const char unknownconversion[] = "calendo:  no valid TGM conversion unit found\n";

bool ismodifier(char c) {
    return isdatedigit(c) || ispunctuation(c);
}

struct conversion {
    std::size_t length = 0; // '@' through the letter
    char letter = 0;
    int numpad = 0; // 0: no width given
    char charpad = '0';
};

// The text still to walk: what is left of the expansion being walked, then
// the rest of the format.  A conversion may begin in the one and end in the other.
class walk {
  public:
    walk(const std::string &work, const std::size_t &wp, std::string_view rest)
        : work_(work), wp_(wp), rest_(rest) {}
    bool has(std::size_t k) const { return k < (work_.size() - wp_) + rest_.size(); }
    char at(std::size_t k) const {
        const std::size_t inwork = work_.size() - wp_;
        return k < inwork ? work_[wp_ + k] : rest_[k - inwork];
    }

  private:
    const std::string &work_;
    const std::size_t &wp_;
    std::string_view rest_;
};

int widthof(std::string_view digits) {
    const double w = std::trunc(numerals::doztodec(digits));
    if (w > static_cast<double>(maxwidth)) throw numerals::fatal(widthtoolarge, 4);
    return static_cast<int>(w);
}

// Reads the modifiers and the letter of the conversion whose '@' is at(0).
conversion readconversion(const walk &w) {
    conversion c;
    if (w.has(1) && w.at(1) == '@') {
        // "@@" is a literal '@'.
        c.letter = '@';
        c.length = 2;
        return c;
    }
    std::size_t k = 1;
    std::string digits;
    while (k <= maxmodifiers && w.has(k) && ismodifier(w.at(k))) {
        const char m = w.at(k);
        if (isdatedigit(m)) {
            // A width is taken whole, even past the fourth modifier.
            digits.clear();
            while (w.has(k) && isdatedigit(w.at(k))) digits += w.at(k++);
            c.numpad = widthof(digits);
        } else {
            if (m != '@') c.charpad = m;
            ++k;
        }
    }
    if (!w.has(k)) throw numerals::fatal(unknownconversion, 4);
    c.letter = w.at(k);
    c.length = k + 1;
    return c;
}

// The tokenized strftime expansion of "%Y" or "%H".
std::string tokenized(char letter, const std::tm &thetime) {
    std::string t;
    if (!quickexpansion(letter, thetime, t)) {
        const char fmt[] = {'%', letter, '\0'};
        timetext(t, fmt, thetime);
        tokenize(t);
    }
    return t;
}

// "%a %d %b %Y " tokenized, written straight from the record when it can be.
bool quickdate(std::string &e, const std::tm &thetime) {
    e.clear();
    for (const char letter : {'a', 'd', 'b', 'Y'}) {
        if (!quickexpansion(letter, thetime, e)) return false;
        e += ' ';
    }
    return true;
}

std::string yeartext(const std::tm &thetime) {
    return tokenized('Y', thetime);
}

std::string hourtext(const std::tm &thetime, const conversion &c) {
    std::string h = tokenized('H', thetime);
    padding(h, c.numpad, c.charpad);
    return h;
}

// The expansion of one conversion; a zone name that ends it is counted in
// zone, since it is text to print and not to expand.
std::string expand(const conversion &c, std::tm &thetime, std::size_t &zone) {
    std::string e;
    switch (c.letter) {
    case '@':
        // Printed as it stands: the walk does not go into it.
        zone = 1;
        return "@";
    case 'Y': e = yeartext(thetime); break;
    case 'C': e = yeartext(thetime).substr(0, 2); break;
    case 'y': {
        const std::string y = yeartext(thetime);
        e = y.substr(y.size() >= 2 ? y.size() - 2 : 0);
        break;
    }
    case 'H': return hourtext(thetime, c);
    case 'k': numerals::dectodoz(e, thetime.tm_hour); break;
    case 't':
        sectotim(e, thetime);
        if (c.numpad == 0) {
            padding(e, 4, '0');
            return e;
        }
        break;
    case 'm':
        sectotim(e, thetime);
        padding(e, 4, '0');
        e.resize(2);
        if (c.numpad == 0) {
            padding(e, 2, '0');
            return e;
        }
        break;
    case 'T': return hourtext(thetime, c) + ";@t";
    case 's': return hourtext(thetime, c) + ";@m";
    case 'c': {
        if (thetime.tm_mon == 12) thetime.tm_mon = 0;
        if (!quickdate(e, thetime)) {
            timetext(e, "%a %d %b %Y ", thetime);
            tokenize(e);
        }
        e += hourtext(thetime, c);
        e += ";@t";
        std::string name;
        timetext(name, " %Z", thetime);
        e += name;
        zone = name.size();
        break;
    }
    default: throw numerals::fatal(unknownconversion, 4);
    }
    padding(e, c.numpad, c.charpad);
    return e;
}

} // namespace

int sectotim(std::string &s, const std::tm &thetime) {
    // The numbers that %M and %S print are the fields themselves.
    const long x = thetime.tm_min * 60L + thetime.tm_sec;
    // 5.76 Tims a second, exactly: 144 / 25, rounded down.
    const long tims = x * 144 / 25;
    numerals::dectodoz(s, static_cast<double>(tims));
    return 0;
}

int padding(std::string &s, int numpad, char charpad) {
    if (numpad <= 0) return 0;
    const auto width = static_cast<std::size_t>(numpad);
    if (s.size() < width) s.insert(0, width - s.size(), charpad == blankpad ? ' ' : charpad);
    return 0;
}

int tgminsert(std::string &full, std::string_view insert, std::size_t at, std::size_t inspoint) {
    full.replace(at, inspoint + 1, insert);
    return 0;
}

int tgmify(std::string &s, std::tm &thetime) {
    literals keep;
    return tgmify(s, thetime, keep);
}

int tgmify(std::string &s, std::tm &thetime, literals &keep) {
    keep.clear();
    std::size_t in = s.find('@');
    if (in == std::string::npos) return 0;
    std::string out(s, 0, in);
    std::string work; // an expansion still being walked
    std::size_t wp = 0;
    std::size_t tail = 0; // the last characters of work, which are output as they stand
    for (;;) {
        if (wp < work.size() - tail) {
            if (work[wp] != '@') {
                out += work[wp++];
                continue;
            }
        } else {
            if (tail > 0) {
                keep.emplace_back(out.size(), tail);
                out.append(work, wp);
                tail = 0;
            }
            work.clear();
            wp = 0;
            const std::size_t at = s.find('@', in);
            if (at == std::string::npos) {
                out.append(s, in);
                break;
            }
            out.append(s, in, at - in);
            in = at;
        }
        const walk w(work, wp, std::string_view(s).substr(in));
        const conversion c = readconversion(w);
        // The conversion's text moves into work, where its expansion replaces it.
        const std::size_t inwork = work.size() - wp;
        if (c.length > inwork) {
            work.append(s, in, c.length - inwork);
            in += c.length - inwork;
        }
        std::size_t zone = 0;
        tgminsert(work, expand(c, thetime, zone), wp, c.length - 1);
        tail += zone;
    }
    s.swap(out);
    return 0;
}

} // namespace calendo
