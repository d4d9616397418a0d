/*
 * Hands the command line and runmain's writer to textshift::run.
 */
#include "numerals/program.h"
#include "textshift/driver.h"

int main(int argc, char *argv[]) {
    return numerals::runmain(
        textshift::program, [&](numerals::writer &out) { return textshift::run(argc, argv, out); });
}
