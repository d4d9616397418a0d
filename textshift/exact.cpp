#include "textshift/exact.h"

#include "numerals/digits.h"
#include "numerals/doz.h"

#include <algorithm>
#include <cstring>

namespace textshift {

namespace {

constexpr std::uint64_t billion = 1000000000; // one limb holds nine decimal digits
constexpr std::uint64_t eightplaces = numerals::twelvepowers[8]; // eight dozenal digits at a time

// The value of up to nineteen decimal digits.
std::uint64_t decimalvalue(std::string_view digits) {
    std::uint64_t v = 0;
    for (const char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
    return v;
}

// The eight dozenal places of v < 12^8, leading zeros included, at to: two
// at a time from the shared table of pairs.
void eightdigits(char *to, std::uint64_t v) {
    for (int k = 6; k >= 0; k -= 2) {
        std::memcpy(to + k, &numerals::digitpairs[2 * (v % 144)], 2);
        v /= 144;
    }
}

} // namespace

std::size_t digitcount(std::string_view run) {
    return run.size() - static_cast<std::size_t>(std::count(run.begin(), run.end(), '.'));
}

// The whole part: up to nineteen digits in one integer, more in limbs of
// nine decimal digits, divided by 12^8 again and again, each remainder the
// next eight dozenal digits from the last.
void exactconv::wholedigits(std::string &out, std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        out += '0';
        return;
    }
    digits.remove_prefix(first);
    if (digits.size() <= 19) {
        char text[24];
        char *const end = text + sizeof text;
        out.append(numerals::dozdigits(end, decimalvalue(digits)), end);
        return;
    }
    limbs_.clear(); // most significant first
    const std::size_t head = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    limbs_.push_back(static_cast<std::uint32_t>(decimalvalue(digits.substr(0, head))));
    for (std::size_t k = head; k < digits.size(); k += 9)
        limbs_.push_back(static_cast<std::uint32_t>(decimalvalue(digits.substr(k, 9))));
    backwards_.clear();
    std::size_t top = 0; // limbs before top are zero
    while (top < limbs_.size()) {
        std::uint64_t rem = 0;
        for (std::size_t k = top; k < limbs_.size(); ++k) {
            const std::uint64_t cur = rem * billion + limbs_[k];
            limbs_[k] = static_cast<std::uint32_t>(cur / eightplaces);
            rem = cur % eightplaces;
        }
        while (top < limbs_.size() && limbs_[top] == 0) ++top;
        char group[8];
        eightdigits(group, rem);
        backwards_.append(std::rbegin(group), std::rend(group));
    }
    while (backwards_.size() > 1 && backwards_.back() == '0') backwards_.pop_back();
    out.append(backwards_.rbegin(), backwards_.rend());
}

// The fraction 0.digits (not zero, no trailing zeros): up to eighteen digits
// in one integer, times twelve for each digit; more in limbs of nine decimal
// digits, times 12^8 for every eight, what carries out of the top limb the
// next eight digits.
void exactconv::fracdigits(std::string &out, std::string_view digits, std::size_t count) {
    if (digits.size() <= 18) {
        std::uint64_t scale = 1;
        for (std::size_t k = 0; k < digits.size(); ++k) scale *= 10;
        std::uint64_t f = decimalvalue(digits);
        for (std::size_t k = 0; k < count; ++k) {
            f *= 12; // below 12 * 10^18 < 2^64
            out += numerals::alphabet[f / scale];
            f %= scale;
        }
        return;
    }
    limbs_.clear(); // most significant first, the last filled with zeros
    for (std::size_t k = 0; k < digits.size(); k += 9) {
        std::string_view part = digits.substr(k, 9);
        std::uint64_t v = decimalvalue(part);
        for (std::size_t z = part.size(); z < 9; ++z) v *= 10;
        limbs_.push_back(static_cast<std::uint32_t>(v));
    }
    while (count > 0) {
        std::uint64_t carry = 0;
        for (std::size_t k = limbs_.size(); k-- > 0;) {
            const std::uint64_t cur = limbs_[k] * eightplaces + carry;
            limbs_[k] = static_cast<std::uint32_t>(cur % billion);
            carry = cur / billion;
        }
        char group[8];
        eightdigits(group, carry);
        const std::size_t take = std::min<std::size_t>(count, 8);
        out.append(group, take);
        count -= take;
    }
}

void exactconv::plain(std::string &out, std::string_view run, std::size_t most) {
    out.clear();
    const std::size_t point = run.find('.');
    wholedigits(out, run.substr(0, point));
    if (point == std::string_view::npos) return;
    std::string_view fraction = run.substr(point + 1);
    fraction = fraction.substr(0, fraction.find('.')); // strtod stops at a second point
    const std::size_t last = fraction.find_last_not_of('0');
    if (last == std::string_view::npos) return; // no fraction, or all zeros
    const std::size_t len = std::min(most, numerals::plainlen);
    if (out.size() >= len) return;
    out += ';';
    fracdigits(out, fraction.substr(0, last + 1), len - out.size());
}

} // namespace textshift
