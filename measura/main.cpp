#include "measura/driver.h"
#include "numerals/program.h"
#include "numerals/stream.h"

#include <unistd.h>

int main(int argc, char *argv[]) {
    numerals::writer out(STDOUT_FILENO, measura::program);
    return numerals::runmain(measura::program, out,
                             [&] { return measura::driver(argc, argv, out, STDIN_FILENO); });
}
