/*
 * Hands the arguments and the standard input descriptor to run, called through runmain.
 */
#include "measura/driver.h"
#include "numerals/program.h"

#include <unistd.h>

int main(int argc, char *argv[]) {
    return numerals::runmain(measura::program, [&](numerals::writer &out) {
        return measura::run(argc, argv, out, STDIN_FILENO);
    });
}
