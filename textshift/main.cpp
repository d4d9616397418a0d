#include "numerals/program.h"
#include "textshift/driver.h"

#include <cstdio>
#include <new>

int main(int argc, char *argv[]) {
    try {
        numerals::writer out(1, "textshift");
        return numerals::runmain("textshift", out,
                                 [&] { return textshift::drive(argc, argv, out); });
    } catch (const std::bad_alloc &) { // not even the output buffer could be had
        std::fputs("textshift:  error:  insufficient memory\n", stderr);
        return 1;
    }
}
