#include "numerals/dec.h"

#include "numerals/decparts.h"
#include "numerals/error.h"

#include <string>
#include <utility>

namespace numerals {

double doztodec(std::string_view s) {
    double quick;
    if (readplain(s, quick)) return quick;
    std::string fault = errorclear(s);
    if (!fault.empty()) throw fatal(std::move(fault), 1);

    const bool negative = !s.empty() && s[0] == '-';
    std::string_view text = negative ? s.substr(1) : s;

    std::string scratch;
    const std::size_t e = text.find('e');
    if (e != std::string_view::npos) {
        scratch.assign(text);
        expkill(scratch, e);
        text = scratch;
    }

    double fraction = 0;
    const std::size_t point = text.find(';');
    if (point != std::string_view::npos) {
        fraction = fracdec(text.substr(point + 1));
        text = text.substr(0, point);
    }
    const double value = wholedec(text) + fraction;
    return negative ? -value : value;
}

} // namespace numerals
