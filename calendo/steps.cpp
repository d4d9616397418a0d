#include "calendo/steps.h"

#include "calendo/chars.h"
#include "calendo/quick.h"
#include "calendo/shortcopy.h"
#include "calendo/timetext.h"
#include "calendo/tokenize.h"

#include <algorithm>

namespace calendo {

steps::steps(std::string_view format, const literals &keep) {
    compile(format, keep);
}

void steps::compile(std::string_view format, const literals &keep) {
    text_.clear();
    list_.clear();
    room_ = 0;
    std::size_t start = 0; // of the literal text being gathered in text_
    const std::size_t n = format.size();
    std::size_t i = 0, next = 0;
    while (i < n) {
        const std::size_t stop = next < keep.size() ? keep[next].first : n;
        if (i == stop) {
            text_.append(format.substr(i, keep[next].second));
            i += keep[next++].second;
            continue;
        }
        const std::size_t pc = std::min(format.find('%', i), stop);
        text_.append(format.substr(i, pc - i));
        i = pc;
        if (i == stop) continue;
        std::size_t letter = pc + 1;
        while (letter < stop && !isletter(format[letter])) ++letter;
        if (letter == stop) {
            // A conversion that never ends is printed as it stands.
            text_.append(format.substr(pc, stop - pc));
            i = stop;
            continue;
        }
        const std::size_t size = text_.size() - start;
        const std::size_t at = text_.size();
        text_ += mark;
        text_.append(format.substr(pc, letter + 1 - pc));
        list_.push_back({start, size, at, format[letter], letter == pc + 1});
        text_ += '\0';
        room_ += size + quickroom;
        start = text_.size();
        i = letter + 1;
    }
    const std::size_t size = text_.size() - start;
    room_ += size;
    if (size > 0) list_.push_back({start, size, 0, 0, false});
    // A short literal text is moved slack bytes at once.
    text_.append(slack, '\0');
}

void steps::expand(std::string &out, std::tm &thetime, int usesymm) {
    // Written in place, in room made once for the literal text and the
    // quick conversions; only strftime's expansions need more.
    std::size_t n = out.size();
    if (out.size() < n + room_ + slack) out.resize(n + room_ + slack);
    std::size_t left = room_;
    const bool irvember = thetime.tm_yday > 363 && (usesymm == 1 || usesymm == 3);
    for (const step &p : list_) {
        // The literal text, even of none: a short copy writes within the room.
        shortcopy(out.data() + n, text_.data() + p.at, p.size);
        n += p.size;
        left -= p.size;
        if (p.letter == 0) continue;
        if (irvember && (p.letter == 'b' || p.letter == 'B')) thetime.tm_mon = 0;
        left -= quickroom;
        if (p.plain) {
            const std::size_t k = quick(p.letter, thetime, out.data() + n);
            n += k;
            if (k > 0) continue;
        }
        markedtext(expansion_, text_.data() + p.conversion, thetime);
        if (p.letter == 's')
            tokenizecount(expansion_);
        else
            tokenize(expansion_);
        if (out.size() < n + expansion_.size() + left + slack)
            out.resize(n + expansion_.size() + left + slack);
        expansion_.copy(out.data() + n, expansion_.size());
        n += expansion_.size();
    }
    out.resize(n);
}

} // namespace calendo
