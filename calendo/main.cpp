#include "calendo/datetool.h"
#include "numerals/program.h"

#include <ctime>

int main(int argc, char *argv[]) {
    numerals::writer out(1, "calendo");
    return numerals::runmain(
        "calendo", out, [&] { return calendo::run(argc, argv, out, std::time(nullptr)); }, 5);
}
