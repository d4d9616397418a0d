#include "abacist/driver.h"
#include "numerals/program.h"

int main(int argc, char *argv[]) {
    numerals::writer out(1, abacist::program);
    return numerals::runmain(abacist::program, out, [&] { return abacist::run(argc, argv, out); });
}
