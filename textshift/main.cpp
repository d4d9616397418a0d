#include "numerals/program.h"
#include "textshift/driver.h"

int main(int argc, char *argv[]) {
    numerals::writer out(1, "textshift");
    return numerals::runmain("textshift", out, [&] { return textshift::drive(argc, argv, out); });
}
