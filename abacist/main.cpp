/*
 * Runs the calculator inside numerals::runmain, which hands it the writer for results.
 */
#include "abacist/driver.h"
#include "numerals/program.h"

int main(int argc, char *argv[]) {
    return numerals::runmain(abacist::program,
                             [&](numerals::writer &out) { return abacist::run(argc, argv, out); });
}
