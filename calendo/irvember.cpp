#include "calendo/irvember.h"

#include <string_view>

namespace calendo {

namespace {

// The first occurrence of the long name, else of the short one, which the
// long one begins with: neither can stand before the first short one.
void renamefirst(std::string &buffer, std::string_view shortname, std::string_view longname,
                 std::string_view newshort, std::string_view newlong) {
    const std::size_t first = buffer.find(shortname);
    if (first == std::string::npos) return;
    if (const std::size_t at = buffer.find(longname, first); at != std::string::npos)
        buffer.replace(at, longname.size(), newlong);
    else
        buffer.replace(first, shortname.size(), newshort);
}

} // namespace

int dectoirv(std::string &buffer, std::tm &thetime) {
    renamefirst(buffer, "Jan", "January", "Irv", "Irvember");
    thetime.tm_mon = 12;
    return 0;
}

int irvtojan(std::string &buffer) {
    renamefirst(buffer, "Irv", "Irvember", "Jan", "January");
    return 0;
}

} // namespace calendo
