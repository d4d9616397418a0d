#include "textshift/shift.h"

#include "textshift/scan.h"

#include "numerals/chars.h"
#include "numerals/digits.h"
#include "numerals/doz.h"
#include "numerals/error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace textshift {

namespace {

// More whole digits than this (from the first that is not zero) make a value
// beyond the largest double.
constexpr std::size_t wholemost = 309;
// Every tie between two doubles is a multiple of 2^-1075, so of 10^-1075: with
// this many fraction digits kept, the dropped ones only say "a little more".
constexpr std::size_t fracmost = 1100;
// A waiting number is kept as it stands up to this length, in case a '*'
// after it asks for it unconverted; the rest goes to a temporary file.
constexpr std::size_t heldmost = std::size_t{1} << 20;

using numerals::isdecimal;

[[noreturn]] void cannotkeep(int err) {
    throw numerals::fatal(
        errorline(std::string("cannot keep a long number: ") + std::strerror(err)), 1);
}

} // namespace

void leadtext::clear() {
    text_.clear();
    wholedigits_ = fracdigits_ = 0;
    phase_ = 0;
    infinite_ = sticky_ = false;
}

void leadtext::add(std::string_view run) {
    for (const char c : run) {
        if (infinite_ || phase_ == 2) return;
        if (c == '.') {
            if (phase_ == 0) text_ += '.';
            ++phase_;
        } else if (phase_ == 0) {
            if (wholedigits_ == 0 && c == '0') continue;
            if (wholedigits_ == wholemost) {
                infinite_ = true;
            } else {
                text_ += c;
                ++wholedigits_;
            }
        } else if (fracdigits_ < fracmost) {
            text_ += c;
            ++fracdigits_;
        } else if (c != '0') {
            sticky_ = true;
        }
    }
}

double leadtext::value() {
    if (infinite_) return HUGE_VAL;
    if (sticky_) text_ += '1';
    const double v = std::strtod(text_.c_str(), nullptr);
    if (sticky_) text_.pop_back();
    return v;
}

namespace {

// Each character of a result as it is written: X and E as the ten and eleven
// symbols, every other as itself.
std::array<char, 256> showntable(const settings &set) {
    std::array<char, 256> t{};
    for (std::size_t c = 0; c < t.size(); ++c) {
        char shown = static_cast<char>(c);
        if (shown == 'X') shown = set.tenchar;
        if (shown == 'E') shown = set.elvchar;
        t[c] = shown;
    }
    return t;
}

} // namespace

shifter::shifter(const settings &set, numerals::writer &out)
    : set_(set), out_(out), shown_(showntable(set)), quick_(shown_, set.padchar) {}

shifter::~shifter() {
    if (spill_ != nullptr) std::fclose(spill_);
}

// Width matching: the result is filled on the left with the fill character,
// or cut, to exactly the width of the run; then the ten and eleven symbols
// replace X and E, in the fill as well.
std::size_t shifter::shown(char *to, std::string_view digits, std::size_t width) const {
    const std::size_t fill = digits.size() < width ? width - digits.size() : 0;
    const char pad = shown_[static_cast<unsigned char>(set_.padchar)];
    for (std::size_t k = 0; k < fill; ++k) to[k] = pad;
    for (std::size_t k = fill; k < width; ++k)
        to[k] = shown_[static_cast<unsigned char>(digits[k - fill])];
    return width;
}

void shifter::rewrite(char *run, std::size_t width) {
    const std::string_view text(run, width);
    if (digitcount(text) <= exactmost) {
        exact_.plain(doznum_, text, width);
    } else {
        lead_.clear();
        lead_.add(text);
        numerals::dectodoz(doznum_, lead_.value(), width);
    }
    shown(run, doznum_, width);
}

void shifter::putrepeated(char c, std::uint64_t n) {
    while (n > 0) {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, 1 << 16));
        std::memset(out_.room(k), c, k);
        out_.commit(k);
        n -= k;
    }
}

// The waiting number converted: exactly when it is short enough to have been
// kept whole, else as the double nearest it.
void shifter::putrun() {
    const auto most = static_cast<std::size_t>(std::min<std::uint64_t>(width_, numerals::plainlen));
    if (head_.size() == width_ && digitcount(head_) <= exactmost)
        exact_.plain(doznum_, head_, most);
    else
        numerals::dectodoz(doznum_, waitlead_.value(), most);
    const std::size_t len =
        static_cast<std::size_t>(std::min<std::uint64_t>(width_, doznum_.size()));
    putrepeated(shown_[static_cast<unsigned char>(set_.padchar)], width_ - len);
    shown(out_.room(len), doznum_, len);
    out_.commit(len);
}

void shifter::hold(const char *run, std::size_t n) {
    waitlead_.add(std::string_view(run, n));
    width_ += n;
    if (head_.size() < heldmost) {
        const std::size_t take = std::min(n, heldmost - head_.size());
        head_.append(run, take);
        run += take;
        n -= take;
    }
    // Only a '*' after the run needs these bytes again: a failure to keep
    // them counts when one comes.
    if (n == 0 || spillerror_ != 0) return;
    if (spill_ == nullptr && (spill_ = std::tmpfile()) == nullptr)
        spillerror_ = errno;
    else if (std::fwrite(run, 1, n, spill_) != n)
        spillerror_ = errno;
}

// The waiting number is decided: written unconverted (a '*' follows) or
// converted, then the points that ended it.
void shifter::pending(bool verbatim) {
    if (verbatim) {
        if (spillerror_ != 0) cannotkeep(spillerror_);
        out_.put(head_);
        if (spill_ != nullptr) {
            if (std::fflush(spill_) != 0) cannotkeep(errno);
            std::rewind(spill_);
            for (;;) {
                const std::size_t k = std::fread(out_.room(1 << 16), 1, 1 << 16, spill_);
                out_.commit(k);
                if (k < (1 << 16)) break;
            }
            if (std::ferror(spill_)) cannotkeep(errno);
        }
    } else {
        putrun();
    }
    putrepeated('.', points_);
    waiting_ = false;
    width_ = points_ = 0;
    spillerror_ = 0;
    head_.clear();
    waitlead_.clear();
    if (spill_ != nullptr) {
        std::fclose(spill_);
        spill_ = nullptr;
    }
}

// Goes on with a waiting number at the start of text: the count of bytes it
// took, all of them while it still waits.
std::size_t shifter::resume(const char *text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (points_ == 0) {
            if (isdecimal(c)) {
                std::size_t j = i;
                while (j < n && isdecimal(text[j])) ++j;
                hold(text + i, j - i);
                i = j;
                continue;
            }
            if (c == '.') {
                points_ = 1;
                ++i;
                continue;
            }
        } else if (c == '.') {
            ++points_;
            ++i;
            continue;
        } else if (points_ == 1 && isdecimal(c)) {
            points_ = 0;
            hold(".", 1);
            continue;
        }
        pending(c == '*');
        return i;
    }
    return n;
}

void shifter::feed(std::span<char> text) {
    char *const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (waiting_) {
        i = resume(p, n);
        if (waiting_) return;
    }
    const std::size_t start = i;
    std::size_t end = n;
    std::size_t done = start, w = start; // with -s: the text taken, and the output's end
    runscan scan(p, start, n);
    std::size_t j;
    while (scan.next(i, j)) {
        std::size_t point = 0, second = 0;
        const bool haspoint = scan.points(i, j, point, second);
        std::size_t k = j;
        while (k < n && p[k] == '.') ++k;
        if (k == n) { // what follows decides: the next piece, or the end
            end = i;
            waiting_ = true;
            hold(p + i, j - i);
            points_ = k - j;
            break;
        }
        if (set_.starprint) { // the text before the run loses its stars, the run none
            w = static_cast<std::size_t>(std::remove_copy(p + done, p + i, p + w, '*') - p);
            done = i;
        }
        if (p[k] != '*') {
            const std::size_t width = j - i;
            const std::size_t placesend =
                second == 0 ? j : second; // strtod stops at a second point
            if (!haspoint && width <= 8)
                quick_.integer(p + i, width, i + 8 <= n);
            else if (!haspoint && width <= 16)
                quick_.longinteger(p + i, width);
            else if (haspoint && point - i <= 8 && placesend - point <= 9 && width <= 16 &&
                     point + 9 <= n)
                quick_.decimal(p + i, width, point - i, placesend - point - 1);
            else
                rewrite(p + i, width);
        }
        if (set_.starprint) {
            std::memmove(p + w, p + i, k - i);
            w += k - i;
            done = k;
        }
    }
    std::size_t len = end - start;
    if (set_.starprint)
        len = static_cast<std::size_t>(std::remove_copy(p + done, p + end, p + w, '*') - p) - start;
    if (len != 0) out_.putdirect(std::string_view(p + start, len));
}

void shifter::finish() {
    if (waiting_) pending(false);
}

} // namespace textshift
