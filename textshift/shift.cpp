#include "textshift/shift.h"

#include "numerals/doz.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace textshift {

namespace {

constexpr std::size_t outchunk = 1 << 16;

enum kind : unsigned char { plain, digit, point, star };

constexpr std::array<kind, 256> kinds = [] {
    std::array<kind, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = digit;
    t['.'] = point;
    t['*'] = star;
    return t;
}();

kind kindof(char c) { return kinds[static_cast<unsigned char>(c)]; }

// Integers below 2^53 are written digit for digit exactly as dectodoz writes
// them, so the common case needs no floating point at all.
bool smallint(const std::string &run, std::string &doznum) {
    if (run.size() > 15) return false;
    std::uint64_t value = 0;
    for (char c : run) {
        if (c == '.') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    char digits[16];
    std::size_t n = 0;
    do {
        digits[n++] = "0123456789XE"[value % 12];
        value /= 12;
    } while (value != 0);
    doznum.assign(digits, n);
    for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) std::swap(doznum[i], doznum[j]);
    return true;
}

} // namespace

shifter::shifter(const settings &set, std::FILE *out) : set_(set), stream_(out) {
    out_.reserve(outchunk + 1024);
}

void shifter::flush() {
    if (!out_.empty()) std::fwrite(out_.data(), 1, out_.size(), stream_);
    out_.clear();
}

void shifter::convert() {
    if (!smallint(decnum_, doznum_)) {
        // strtod reads the longest leading number: "1.2.3" is 1.2, "3." is 3.
        // A value beyond the doubles comes back infinite and is written as the
        // largest double.
        numerals::dectodoz(doznum_, std::strtod(decnum_.c_str(), nullptr));
    }
    const std::size_t width = decnum_.size();
    if (doznum_.size() < width)
        doznum_.insert(0, width - doznum_.size(), set_.padchar);
    else
        doznum_.resize(width);
    for (char &c : doznum_) {
        if (c == 'X') c = set_.tenchar;
        if (c == 'E') c = set_.elvchar;
    }
    out_ += doznum_;
    decnum_.clear();
}

void shifter::feed(const char *text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        if (decnum_.empty()) {
            // Copy the stretch up to the next digit or star in one piece.
            std::size_t j = i;
            while (j < n && (kindof(text[j]) == plain || kindof(text[j]) == point)) ++j;
            out_.append(text + i, j - i);
            i = j;
            if (out_.size() >= outchunk) flush();
            if (i == n) break;
        }
        const char c = text[i++];
        switch (kindof(c)) {
        case digit:
        case point: decnum_ += c; break;
        case star:
            out_ += decnum_;
            decnum_.clear();
            if (!set_.starprint) out_ += '*';
            break;
        case plain:
            convert();
            out_ += c;
            break;
        }
    }
    if (out_.size() >= outchunk) flush();
}

void shifter::finish() {
    if (!decnum_.empty()) convert();
    if (set_.newline) out_ += '\n';
    flush();
}

} // namespace textshift
