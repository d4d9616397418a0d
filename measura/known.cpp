#include "measura/known.h"

#include "measura/chars.h"
#include "measura/tables.h"

#include <cstdint>
#include <cstring>

namespace measura {

// The slot that holds from, or the empty one where it would go.
knownunits::slot *knownunits::find(std::string_view from) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const char c : from) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h ^ (h >> 29));; ++i) {
        slot &s = table_[i & mask];
        if (s.len == empty) return &s;
        if (sametext(std::string_view(s.text, s.len), from)) return &s;
    }
}

void knownunits::restart(const std::string &to) {
    // An output unit that reading has expanded is still the one written.
    if (table_.empty() || expansionof(written_) != to) written_ = to;
    table_.assign(firstslots, slot{0, empty, {}});
    held_ = 0;
    to_ = to;
}

void knownunits::grow() {
    std::vector<slot> old(2 * table_.size(), slot{0, empty, {}});
    table_.swap(old);
    for (const slot &s : old)
        if (s.len != empty) *find(std::string_view(s.text, s.len)) = s;
}

double knownunits::domain(std::string &to, std::string_view from) {
    if (table_.empty() || !sametext(to, to_)) restart(to);
    if (from.size() <= unitlen) {
        const slot *s = find(from);
        if (s->len != empty) return s->factor;
    }
    from_.assign(from);
    const double f = measura::domain(to, from_, written_);
    // Reading to may have expanded it: the table belongs to the text it holds now.
    if (to != to_) restart(to);
    if (from.size() <= unitlen && held_ < most) {
        if (2 * (held_ + 1) > table_.size()) grow();
        slot *s = find(from);
        s->factor = f;
        s->len = static_cast<unsigned char>(from.size());
        std::memcpy(s->text, from.data(), from.size());
        ++held_;
    }
    return f;
}

double getanswer(knownunits &known, std::string &to, std::string_view from, double value) {
    const double f = 1 * known.domain(to, from);
    return value * f;
}

} // namespace measura
