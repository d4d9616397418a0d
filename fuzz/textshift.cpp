// textshift over any bytes, fed in pieces of varying size: the block path
// writes what the defining filter writes, whatever the pieces, and keeps the
// length except for the stars that -s leaves out.  The option scanner gets
// the same bytes as a command line.
#include "numerals/error.h"
#include "textshift/driver.h"
#include "textshift/plain.h"
#include "textshift/shift.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the bytes through a shifter into an in-memory file and reads the result back. The piece
// must be at least 1, or the feeding loop would never advance.
std::string shifted(const textshift::settings &set, const std::uint8_t *data, std::size_t size,
                    std::size_t piece) {
    const int fd = memfd_create("textshift", 0);
    if (fd < 0) __builtin_trap();
    {
        numerals::writer out(fd, "textshift");
        textshift::shifter shift(set, out);
        // feed takes a span of writable chars, so it works on a copy: the fuzzer's own input must
        // stay unchanged.
        std::vector<char> text(data, data + size);
        for (std::size_t i = 0; i < size; i += piece) {
            const std::size_t n = std::min(size - i, piece);
            shift.feed(std::span<char>(text.data() + i, n));
        }
        shift.finish();
        out.flush();
    }
    std::string r;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (long k; (k = ::read(fd, buf, sizeof buf)) > 0;) r.append(buf, static_cast<std::size_t>(k));
    ::close(fd);
    return r;
}

// Each NUL ends a word and the rest is the last one, so n NULs give n + 1 words after the program
// name, empty ones included.
void scanargs(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> words{"textshift"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    // The pointers reach into the strings of words, so they are taken only once no more words are
    // added.
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    try {
        textshift::scan(static_cast<int>(words.size()), argv.data());
    } catch (const numerals::fatal &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    if (data[0] & 8) {
        scanargs(data + 1, size - 1);
        return 0;
    }
    textshift::settings set;
    set.starprint = data[0] & 1;
    if (data[0] & 4) set.padchar = static_cast<char>(data[1]);
    if (data[0] & 2) set.tenchar = 'E', set.elvchar = 'X';
    // Tested last, so it wins when both bits are set: a first byte of 18 gives T and L.
    if (data[0] & 16) set.tenchar = 'T', set.elvchar = 'L';
    const std::string whole = shifted(set, data + 2, size - 2, size);
    // Pieces of 1 to 7 bytes: a second byte of 9 gives 3. The call above passes size, more than
    // the text holds, and so feeds it all at once.
    const std::string pieces = shifted(set, data + 2, size - 2, 1 + data[1] % 7);
    if (whole != pieces) __builtin_trap();
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);
    if (whole != textshift::plainshift(set, text)) __builtin_trap();
    // Stars are counted in the input: with starprint set, "ab*c*" must come out 3 bytes long.
    const std::size_t stars =
        set.starprint ? static_cast<std::size_t>(std::count(data + 2, data + size, '*')) : 0;
    if (whole.size() != size - 2 - stars) __builtin_trap();
    return 0;
}
