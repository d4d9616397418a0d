/*
 * Passes the command line and the current time to calendo::run, inside numerals::runmain.
 */
#include "calendo/datetool.h"
#include "numerals/program.h"

#include <ctime>

int main(int argc, char *argv[]) {
    return numerals::runmain(
        calendo::program,
        [&](numerals::writer &out) { return calendo::run(argc, argv, out, std::time(nullptr)); },
        5);
}
