#include "numerals/conv.h"
#include "numerals/output.h"
#include "textshift/shift.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t maxconvstring = 999; // a -c text of 1000 characters or more is refused

void version() {
    std::puts("textshift v1.0");
    for (const char *line : numerals::notice) std::puts(line);
}

} // namespace

int main(int argc, char *argv[]) {
    numerals::bufferout();
    textshift::settings set;
    const char *convstring = nullptr;
    int opt;
    while ((opt = getopt(argc, argv, "c:vsnx:e:p:")) != -1) {
        switch (opt) {
        case 'c':
            if (std::strlen(optarg) > maxconvstring) {
                std::fputs("textshift:  error:  requested string to convert is too long\n", stderr);
                return 2;
            }
            convstring = optarg;
            break;
        case 'v': version(); return numerals::flushout("textshift") ? 0 : 1;
        case 's': set.starprint = true; break;
        case 'n': set.newline = true; break;
        case 'x': set.tenchar = optarg[0]; break;
        case 'e': set.elvchar = optarg[0]; break;
        case 'p': set.padchar = optarg[0]; break;
        default: return 1;
        }
    }

    textshift::shifter shift(set, stdout);
    if (convstring != nullptr) {
        shift.feed(convstring, std::strlen(convstring));
    } else {
        static char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) shift.feed(buf, n);
        if (std::ferror(stdin)) {
            shift.finish();
            numerals::flushout("textshift");
            std::perror("textshift:  error:  cannot read standard input");
            return 1;
        }
    }
    shift.finish();
    return numerals::flushout("textshift") ? 0 : 1;
}
