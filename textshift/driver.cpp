#include "textshift/driver.h"

#include "numerals/error.h"
#include "numerals/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace textshift {

namespace {

constexpr std::size_t maxconvstring = 999; // a -c text of 1000 characters or more is refused

// The help text; every line that names the program takes its name.
std::string usage() {
    const std::string name(program);
    return "usage: " + name +
           " [-nsv] [-x ten] [-e eleven] [-p fill] [-c text] [file ...]\n"
           "Rewrites every decimal number in a text as a dozenal number of the same width.\n"
           "  -c text    convert text instead of the files\n"
           "  -e eleven  write the digit eleven as this character (default E)\n"
           "  -n         print a newline after all the text\n"
           "  -p fill    fill short results with this character (default 0)\n"
           "  -s         leave out every '*' (a '*' right after a number keeps it in decimal)\n"
           "  -v         print the version and exit (also --version)\n"
           "  -x ten     write the digit ten as this character (default X)\n"
           "  --help     print this text and exit\n"
           "The text comes from the files named, in order, or from standard input when\n"
           "there are none or for '-'.  For the whole story, see man " +
           name + ".\n";
}

// A message on standard error, after the output made so far: the program's
// name, "error", and the text.
void complain(numerals::writer &out, const std::string &message) {
    out.flush();
    const std::string line = errorline(message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Whether reading fd from where it stands would meet what is written to
// standard output: the same regular file, something left to read, and the
// writing ahead of the reading: at the end of the file for an output opened
// to append, else at the output's own position.  Rewriting a file in place
// (output and input at the same position) writes only what has been read.
bool feedsonitself(numerals::writer &out, int fd) {
    struct stat in, outstat;
    if (::fstat(fd, &in) != 0 || ::fstat(1, &outstat) != 0) return false;
    if (!S_ISREG(in.st_mode) || !S_ISREG(outstat.st_mode) || in.st_dev != outstat.st_dev ||
        in.st_ino != outstat.st_ino)
        return false;
    const off_t reading = ::lseek(fd, 0, SEEK_CUR);
    if (reading < 0 || reading >= in.st_size) return false; // nothing left to read
    const int flags = ::fcntl(1, F_GETFL);
    if (flags >= 0 && (flags & O_APPEND) != 0) return true;
    out.flush(); // the position of what is written so far
    const off_t writing = ::lseek(1, 0, SEEK_CUR);
    return writing > reading;
}

// Converts one input to its end; false when it was not read, or not to the end.
bool convertfile(shifter &shift, numerals::writer &out, int fd, const std::string &name) {
    if (feedsonitself(out, fd)) {
        complain(out, "input file is output file: " + name);
        return false;
    }
    numerals::reader in(fd, &out);
    std::span<char> piece;
    while (in.chunk(piece)) shift.feed(piece);
    shift.finish(); // numbers do not run on into the next file
    if (in.error() == 0) return true;
    if (name == "-")
        complain(out, std::string("cannot read standard input: ") + std::strerror(in.error()));
    else
        complain(out, "can't read file " + name + ": " + std::strerror(in.error()));
    return false;
}

int convert(const options &opts, numerals::writer &out) {
    shifter shift(opts.set, out);
    int status = 0;
    if (opts.hasconvstring) {
        std::string text = opts.convstring;
        shift.feed(text);
        shift.finish();
    } else if (opts.files.empty()) {
        if (!convertfile(shift, out, 0, "-")) status = 1;
    } else {
        for (const std::string &name : opts.files) {
            if (name == "-") {
                if (!convertfile(shift, out, 0, name)) status = 1;
                continue;
            }
            const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                complain(out, "can't read file " + name + ": " + std::strerror(errno));
                status = 1;
                continue;
            }
            const bool ok = convertfile(shift, out, fd, name);
            ::close(fd);
            if (!ok) status = 1;
        }
    }
    if (opts.set.newline) out.put('\n');
    return status;
}

} // namespace

options scan(int argc, char *argv[]) {
    static const option longopts[] = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'v'},
        {nullptr, 0, nullptr, 0},
    };
    options opts;
    optind = 0; // a fresh scan, also when called again
    int opt;
    while ((opt = getopt_long(argc, argv, "c:vsnx:e:p:", longopts, nullptr)) != -1) {
        switch (opt) {
        case 'c':
            if (std::strlen(optarg) > maxconvstring)
                throw numerals::fatal(errorline("requested string to convert is too long"), 2);
            opts.hasconvstring = true;
            opts.convstring = optarg;
            break;
        case 'v': opts.todo = options::action::version; return opts;
        case 'h': opts.todo = options::action::help; return opts;
        case 's': opts.set.starprint = true; break;
        case 'n': opts.set.newline = true; break;
        case 'x': opts.set.tenchar = optarg[0]; break;
        case 'e': opts.set.elvchar = optarg[0]; break;
        case 'p': opts.set.padchar = optarg[0]; break;
        default: opts.todo = options::action::failed; return opts;
        }
    }
    for (int k = optind; k < argc; ++k) opts.files.emplace_back(argv[k]);
    return opts;
}

int run(int argc, char *argv[], numerals::writer &out) {
    const options opts = scan(argc, argv);
    switch (opts.todo) {
    case options::action::version: numerals::version(out, std::string(program) + " v1.0"); return 0;
    case options::action::help: out.put(usage()); return 0;
    case options::action::failed: return 1;
    case options::action::convert: break;
    }
    return convert(opts, out);
}

} // namespace textshift
