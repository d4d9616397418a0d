#include "numerals/program.h"
#include "textshift/driver.h"

int main(int argc, char *argv[]) {
    return numerals::runmain(
        "textshift", [&](numerals::writer &out) { return textshift::drive(argc, argv, out); });
}
