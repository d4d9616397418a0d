#ifndef NUMERALS_STREAM_H
#define NUMERALS_STREAM_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace numerals {

// Every block is this large and starts on a page: the kernel copies whole
// pages fastest, and one block holds thousands of lines.
constexpr std::size_t blocksize = std::size_t{1} << 17;

// Memory for one block, page-aligned, freed with its owner.
class block {
  public:
    explicit block(std::size_t size = blocksize);
    ~block();
    block(const block &) = delete;
    block &operator=(const block &) = delete;
    char *data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    // Makes room for at least size bytes; what it held is lost.
    void enlarge(std::size_t size);

  private:
    char *data_;
    std::size_t size_;
};

// Output to a file descriptor through one large buffer.  The first write that
// fails ends the program: flush throws fatal with "PROGRAM:  error:  cannot
// write standard output: REASON" and status 1, and nothing is written after it.
class writer {
  public:
    explicit writer(int fd, std::string_view program);
    writer(const writer &) = delete;
    writer &operator=(const writer &) = delete;

    void put(char c) {
        if (used_ == buf_.size()) flush();
        buf_.data()[used_++] = c;
    }
    void put(std::string_view s) {
        if (s.size() <= buf_.size() - used_) {
            std::memcpy(buf_.data() + used_, s.data(), s.size());
            used_ += s.size();
        } else {
            putlong(s);
        }
    }
    // Space for n bytes at the end of the output; commit the ones written.
    char *room(std::size_t n) {
        if (n > buf_.size() - used_) makeroom(n);
        return buf_.data() + used_;
    }
    void commit(std::size_t n) noexcept { used_ += n; }
    // Writes s at once, after what is held, from where it stands: a filter
    // that rewrites its input block in place hands the block itself.
    void putdirect(std::string_view s) {
        flush();
        writeall(s.data(), s.size());
    }

    // Writes out everything held.  After a failure it writes nothing more
    // and throws nothing more, so the message is given once.
    void flush();
    bool failed() const noexcept { return failed_; }
    // Bytes held and not yet written.
    std::size_t pending() const noexcept { return used_; }

  private:
    void makeroom(std::size_t n);
    void putlong(std::string_view s);
    void writeall(const char *p, std::size_t n);

    int fd_;
    std::string program_;
    block buf_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Reads an input in large page-aligned blocks, and gives words and lines of
// any length as views: into the block, or into a carry-over buffer when one
// spans two blocks.  A view is valid until the next call.
//
// Before a read that may wait (a pipe or a terminal with nothing ready yet)
// the writer given is flushed: whoever feeds the input, a user or a
// coprocess, has every answer to what it has sent before it sends more.
// A batch is read in whole blocks, so it still goes out in large writes.
class reader {
  public:
    // Fills up to n bytes at p: the count, 0 at the end, -1 with errno set.
    using source = std::function<long(char *p, std::size_t n)>;

    explicit reader(int fd, writer *out = nullptr);
    reader(source src, writer *out = nullptr);
    reader(const reader &) = delete;
    reader &operator=(const reader &) = delete;

    // The next word that holds a character, ended by a blank, a tab or a
    // newline (consumed, not part of it).  A carriage return right before a
    // newline, or at the end of the input, belongs to the line end, not to
    // the word.  False at the end of input.
    bool word(std::string_view &w) {
        // A word that lies whole in the block is found here, inline; the
        // scan works on local pointers, which the bytes cannot alias.
        const char *const base = buf_.data();
        const char *p = base + pos_;
        const char *const end = base + end_;
        while (p != end && isend(*p)) ++p;
        const char *const start = p;
        while (p != end && !isend(*p)) ++p;
        if (p == end) {
            pos_ = static_cast<std::size_t>(start - base);
            return wordacross(w);
        }
        std::size_t n = static_cast<std::size_t>(p - start);
        if (*p == '\n' && p[-1] == '\r') --n;
        pos_ = static_cast<std::size_t>(p + 1 - base);
        // Only a lone carriage return before a newline is left empty: the
        // next word is found the long way.
        if (n == 0) return wordacross(w);
        w = std::string_view(start, n);
        return true;
    }
    // The next line with its newline; a last line may lack one.  False at
    // the end of input.
    bool line(std::string_view &l);
    // The next stretch of input as it arrives, writable in place.  False at
    // the end of input.
    bool chunk(std::span<char> &c);

    // The errno of a failed read, which ended the input; 0 when none failed.
    int error() const noexcept { return error_; }

  private:
    // A blank, a tab or a newline: below 33, and one of three bits.  Words
    // are short (numbers and operators of one to five bytes), so a test per
    // byte beats masks of eight bytes, which were measured slower here.
    static bool isend(char c) {
        constexpr std::uint64_t ends = 1ull << ' ' | 1ull << '\t' | 1ull << '\n';
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' && (ends >> u & 1) != 0;
    }
    bool wordacross(std::string_view &w);
    bool fill();
    long readsome();

    int fd_ = -1;
    source src_;
    writer *out_;
    bool neverwaits_ = false; // a regular file: a read returns at once
    block buf_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    int error_ = 0;
    std::string carry_;
};

} // namespace numerals

#endif
