#ifndef CALENDO_IRVEMBER_H
#define CALENDO_IRVEMBER_H

#include <ctime>
#include <string>

namespace calendo {

// "January" (else "Jan") becomes "Irvember" ("Irv"); tm_mon becomes 12.
int dectoirv(std::string &buffer, std::tm &thetime);

// "Irvember" (else "Irv") becomes "January" ("Jan").
int irvtojan(std::string &buffer);

} // namespace calendo

#endif
