/*
 * Moves bytes between file descriptors and page-aligned blocks. The writer gathers output in its
 * block and passes it to writeall, which loops until the kernel has taken everything or throws
 * fatal. The reader refills its block through fill, and pos_ and end_ bound the unread part. Words
 * and lines that cross a refill are gathered in carry_, because the refill overwrites the block.
 */
#include "numerals/stream.h"

#include "numerals/error.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace numerals {

namespace {
constexpr std::size_t pagesize = 4096;
}

block::block(std::size_t size) : size_(size) {
    // The allocation is a whole number of pages, as aligned_alloc may require: 5000 becomes 8192,
    // while size_ stays 5000.
    const std::size_t rounded = (size + pagesize - 1) / pagesize * pagesize;
    data_ = static_cast<char *>(std::aligned_alloc(pagesize, rounded));
    if (data_ == nullptr) throw std::bad_alloc();
}

block::~block() {
    std::free(data_);
}

void block::enlarge(std::size_t size) {
    if (size <= size_) return;
    // Allocated before the swap, so a bad_alloc leaves this block as it was; the old memory goes
    // when bigger is destroyed.
    block bigger(size);
    std::swap(data_, bigger.data_);
    std::swap(size_, bigger.size_);
}

writer::writer(int fd, std::string_view program) : fd_(fd), program_(program) {}

void writer::writeall(const char *p, std::size_t n) {
    while (n > 0 && !failed_) {
        const ssize_t k = ::write(fd_, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for the reason.
            const int err = k < 0 ? errno : EIO;
            // Set before the throw, so that a flush made while the error is being reported returns
            // quietly.
            failed_ = true;
            used_ = 0;
            throw fatal(program_ +
                            ":  error:  cannot write standard output: " + std::strerror(err) + "\n",
                        1);
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
}

void writer::flush() {
    if (failed_) {
        used_ = 0;
        return;
    }
    const std::size_t n = used_;
    used_ = 0;
    writeall(buf_.data(), n);
}

void writer::putlong(std::string_view s) {
    flush();
    // The block is empty now: a shorter string waits in it, and one of the block's size or more is
    // written without a copy.
    if (s.size() < buf_.size()) {
        std::memcpy(buf_.data(), s.data(), s.size());
        used_ = s.size();
    } else {
        writeall(s.data(), s.size());
    }
}

// A longer stretch than one block (a very long line, say) gets a block of its own size.
void writer::makeroom(std::size_t n) {
    // Must come before enlarge, which loses what the block held.
    flush();
    if (n > buf_.size()) buf_.enlarge(n);
}

reader::reader(int fd, writer *out) : fd_(fd), out_(out) {
    struct stat st;
    neverwaits_ = fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode));
}

reader::reader(source src, writer *out) : src_(std::move(src)), out_(out) {}

long reader::readsome() {
    if (src_) {
        // A source has no descriptor to poll, so held output goes out before each call.
        if (out_ != nullptr) out_->flush();
        return src_(buf_.data(), buf_.size());
    }
    if (out_ != nullptr && out_->pending() != 0 && !neverwaits_) {
        pollfd p{fd_, POLLIN, 0};
        // With a zero timeout poll only asks; 0 means nothing is ready and the read would wait.
        if (::poll(&p, 1, 0) == 0) out_->flush();
    }
    for (;;) {
        const ssize_t k = ::read(fd_, buf_.data(), buf_.size());
        if (k < 0 && errno == EINTR) continue;
        return k;
    }
}

bool reader::fill() {
    if (eof_) return false;
    const long k = readsome();
    if (k <= 0) {
        if (k < 0) error_ = errno;
        eof_ = true;
        pos_ = end_ = 0;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(k);
    return true;
}

// A word that the end of the block cuts, or the end of the block itself.
bool reader::wordacross(std::string_view &w) {
    carry_.clear();
    for (;;) {
        if (pos_ == end_ && !fill()) break;
        const char *const base = buf_.data();
        const char *p = base + pos_;
        const char *const end = base + end_;
        // Blanks are skipped only while no part of a word is held; after a carried part, a
        // separator at the block's start ends that word.
        if (carry_.empty()) {
            while (p != end && isend(*p)) ++p;
            if (p == end) {
                pos_ = end_;
                continue;
            }
        }
        const char *const start = p;
        while (p != end && !isend(*p)) ++p;
        const std::string_view piece(start, static_cast<std::size_t>(p - start));
        if (p == end) {
            carry_.append(piece);
            pos_ = end_;
            continue;
        }
        pos_ = static_cast<std::size_t>(p + 1 - base);
        if (carry_.empty()) {
            w = piece;
        } else {
            carry_.append(piece);
            w = carry_;
        }
        // Tested on the joined word, since the block may end between the two: carried "12\r" and
        // then "\n" give "12".
        if (*p == '\n' && !w.empty() && w.back() == '\r') w.remove_suffix(1);
        if (!w.empty()) return true;
        carry_.clear();
    }
    w = carry_;
    if (!w.empty() && w.back() == '\r') w.remove_suffix(1);
    return !w.empty();
}

bool reader::line(std::string_view &l) {
    carry_.clear();
    for (;;) {
        if (pos_ == end_ && !fill()) break;
        const char *p = buf_.data();
        const std::size_t start = pos_;
        const void *nl = std::memchr(p + start, '\n', end_ - start);
        if (nl != nullptr) {
            pos_ = static_cast<std::size_t>(static_cast<const char *>(nl) - p) + 1;
            const std::string_view piece(p + start, pos_ - start);
            if (carry_.empty()) {
                l = piece;
            } else {
                carry_.append(piece);
                l = carry_;
            }
            return true;
        }
        carry_.append(p + start, end_ - start);
        pos_ = end_;
    }
    l = carry_;
    return !carry_.empty();
}

bool reader::chunk(std::span<char> &c) {
    if (pos_ == end_ && !fill()) return false;
    c = std::span<char>(buf_.data() + pos_, end_ - pos_);
    // The whole stretch counts as consumed at once; the next call refills the block and overwrites
    // the span.
    pos_ = end_;
    return true;
}

} // namespace numerals
