/*
 * Runs the buffered reader and writer, and the runmain wrapper, over scripted sources and real
 * descriptors. The table tests pass text through pieces(), which fixes how many bytes each read
 * returns, so a word or line is met whole or split at a chosen byte. The pipe test joins a writer
 * to a reader and follows pending() to see when the reader flushes it. The remaining tests compare
 * written bytes with a string built alongside, and check how failed writes and thrown errors
 * become messages and exit statuses.
 */
#include "numerals/error.h"
#include "numerals/program.h"
#include "numerals/stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using numerals::reader;
using numerals::writer;

// A source that hands out the input in pieces of the given sizes, so that
// words and lines cross the edges of what one read gives.
reader::source pieces(std::string text, std::vector<std::size_t> sizes) {
    // The source owns its text and keeps at and k from call to call, which is why the lambda is
    // mutable.
    return [text = std::move(text), sizes = std::move(sizes), at = std::size_t{0},
            k = std::size_t{0}](char *p, std::size_t n) mutable -> long {
        // Zero means end of input, and at no longer moves, so each later call returns zero too.
        if (at == text.size()) return 0;
        // When the listed sizes run out, a read gives as much as is asked for: {2, 3, 1} cuts
        // "abc\ndef\n" into "ab", "c\nd", "e" and "f\n".
        std::size_t take = k < sizes.size() ? sizes[k++] : n;
        // The minimum keeps the copy inside both the caller's buffer and the remaining text. A
        // listed size of 0 would pass for end of input, so the tables use 1 or more.
        take = std::min({take, n, text.size() - at});
        std::memcpy(p, text.data() + at, take);
        at += take;
        return static_cast<long>(take);
    };
}

TEST(Reader, WordsOfAnyLengthAcrossReads) {
    const std::string longword(300000, '7');
    // A CR is dropped only directly before a newline or the end of the input. In "\r\r\n" the
    // second CR goes with the newline and the first remains as the word "\r".
    const struct {
        const char *label;
        std::string input;
        std::vector<std::size_t> sizes;
        std::vector<std::string> words;
    } cases[] = {
        {"separators of each kind", "1 2\t3\n4", {}, {"1", "2", "3", "4"}},
        {"empty words are skipped", "  1\n\n\t 2  ", {}, {"1", "2"}},
        {"a word cut by each read", "123 456 789\n", {1, 1, 2, 3, 1}, {"123", "456", "789"}},
        {"a separator alone in a read", "12 34", {2, 1, 2}, {"12", "34"}},
        {"nothing but separators", " \n\t ", {1, 1}, {}},
        {"no input", "", {}, {}},
        {"a word longer than a block", "1 " + longword + " 2", {}, {"1", longword, "2"}},
        {"a word that ends the input", "5 " + longword, {}, {"5", longword}},
        {"CR LF ends a line", "3 4\r\n+ =\r\n", {}, {"3", "4", "+", "="}},
        {"a CR alone before the newline", "3 \r\n4 \r", {}, {"3", "4"}},
        {"a CR that ends the input", "3 4\r", {}, {"3", "4"}},
        {"CR elsewhere belongs to the word",
         "3\r4 \r5\t6\r\t\r\r\n",
         {},
         {"3\r4", "\r5", "6\r", "\r"}},
        {"CR and LF in different reads", "12\r\n34 \r\n5\r", {3, 1, 3, 1, 1}, {"12", "34", "5"}},
        {"a CR alone across reads", "1 \r\n2", {3, 1}, {"1", "2"}},
        {"a long word before CR LF", longword + "\r\n", {}, {longword}},
        {"CR LF after a word that spans reads", "123456\r\n9", {2, 2, 2, 1}, {"123456", "9"}},
    };
    for (const auto &c : cases) {
        reader r(pieces(c.input, c.sizes));
        std::vector<std::string> got;
        std::string_view w;
        while (r.word(w)) got.emplace_back(w);
        EXPECT_EQ(got, c.words) << c.label;
        // The end must be lasting: asking again after the first false gives false, not an empty
        // word.
        EXPECT_FALSE(r.word(w)) << c.label;
    }
}

// Because the newline stays in the line, a caller can tell an unfinished last line "b" from a
// finished "b\n". The NUL case gives its length of 4 explicitly, as a plain literal would stop at
// the NUL.
TEST(Reader, LinesKeepTheirNewline) {
    const std::string longline(200000, 'x');
    const struct {
        const char *label;
        std::string input;
        std::vector<std::size_t> sizes;
        std::vector<std::string> lines;
    } cases[] = {
        {"lines", "a\nbc\n", {}, {"a\n", "bc\n"}},
        {"a last line without newline", "a\nb", {}, {"a\n", "b"}},
        {"empty lines", "\n\n", {}, {"\n", "\n"}},
        {"cut by reads", "abc\ndef\n", {2, 3, 1}, {"abc\n", "def\n"}},
        {"longer than a block", longline + "\nz\n", {}, {longline + "\n", "z\n"}},
        {"NUL bytes are ordinary", std::string("a\0b\n", 4), {}, {std::string("a\0b\n", 4)}},
    };
    for (const auto &c : cases) {
        reader r(pieces(c.input, c.sizes));
        std::vector<std::string> got;
        std::string_view l;
        while (r.line(l)) got.emplace_back(l);
        EXPECT_EQ(got, c.lines) << c.label;
    }
}

TEST(Reader, ChunksGiveEveryByteOnce) {
    std::string input;
    // This makes 588,890 bytes, 488,890 digits and 100,000 spaces; as the numbers keep changing, a
    // lost, repeated or swapped piece shows in the comparison.
    for (int i = 0; i < 100000; ++i) input += std::to_string(i) + ' ';
    reader r(pieces(input, {1, 7, 4096, 3}));
    std::string got;
    std::span<char> c;
    while (r.chunk(c)) got.append(c.data(), c.size());
    EXPECT_EQ(got, input);
}

TEST(Reader, ReadErrorEndsTheInputAndIsKept) {
    reader r([](char *, std::size_t) -> long {
        // The source fails as read() does, with -1 and the reason in errno, which error() must
        // hand back.
        errno = EIO;
        return -1;
    });
    std::string_view w;
    EXPECT_FALSE(r.word(w));
    EXPECT_EQ(r.error(), EIO);
    // A directory can be opened for reading, but read() on it fails with EISDIR, so this exercises
    // the constructor that takes a descriptor with a genuine system error.
    const int dir = open("/", O_RDONLY);
    ASSERT_GE(dir, 0);
    reader d(dir);
    EXPECT_FALSE(d.line(w));
    EXPECT_EQ(d.error(), EISDIR);
    close(dir);
}

// Whoever feeds a pipe sees the answers to what it has sent before the
// reader waits for more; a batch that is already there is not flushed early.
TEST(Reader, FlushesTheWriterOnlyBeforeWaiting) {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    writer w(out[1], "test");
    // The reader is given the writer so that it can flush it before blocking. The writer is
    // declared first and so outlives the reader.
    reader r(in[0], &w);
    ASSERT_EQ(write(in[1], "1 2 ", 4), 4);
    std::string_view word;
    ASSERT_TRUE(r.word(word));
    w.put("answer\n");
    ASSERT_TRUE(r.word(word)); // the rest of the block: no wait, no flush
    // The 7 bytes of "answer\n" are still held in the writer.
    EXPECT_EQ(w.pending(), 7u);
    ASSERT_EQ(write(in[1], "3 ", 2), 2);
    ASSERT_TRUE(r.word(word)); // the block is used up; more is ready, so no flush either
    EXPECT_EQ(w.pending(), 7u);

    // The peer answers only once it has seen the answer, as a coprocess does.
    std::string seen;
    // The peer waits at most five seconds for the answer and then sends "4 " regardless. If no
    // flush comes, seen stays empty and the test fails instead of hanging.
    std::thread peer([&] {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 5000) == 1) {
            char got[16] = {};
            if (read(out[0], got, sizeof got) > 0) seen = got;
        }
        (void)!write(in[1], "4 ", 2);
        // Closing the write end gives the reader its end of input; with it open, the last word()
        // call below would block.
        close(in[1]);
    });
    // The pipe is empty until the peer acts, so this call must flush first and wait afterwards.
    ASSERT_TRUE(r.word(word));
    // The join must come before seen is read, since the peer thread writes it.
    peer.join();
    EXPECT_EQ(word, "4");
    EXPECT_EQ(seen, "answer\n");
    EXPECT_EQ(w.pending(), 0u);
    EXPECT_FALSE(r.word(word));
    close(in[0]);
    close(out[0]);
    close(out[1]);
}

TEST(Writer, KeepsOrderAcrossBlocksAndLongPieces) {
    const int tmp = fileno(std::tmpfile());
    std::string want;
    {
        writer w(tmp, "test");
        for (int i = 0; i < 50000; ++i) {
            const std::string s = std::to_string(i) + '\n';
            w.put(s);
            want += s;
            // Five times, at 0, 10000 and so on to 40000, a piece larger than a block goes in
            // among the small ones. Its letter differs each time (a, q, g, w, m), so pieces out of
            // order would show.
            if (i % 10000 == 0) {
                const std::string big(numerals::blocksize + 17, static_cast<char>('a' + i % 26));
                w.put(big);
                want += big;
                // The second way to write: fill the space room() returns, then commit() the number
                // of bytes used. They must land after everything put before them.
                char *room = w.room(3 * numerals::blocksize);
                std::memset(room, 'r', 3 * numerals::blocksize);
                w.commit(3 * numerals::blocksize);
                want.append(3 * numerals::blocksize, 'r');
            }
            w.put(';');
            want += ';';
        }
        // The check below reads the file itself, so whatever the writer still holds has to be
        // written out first.
        w.flush();
    }
    // One byte more than expected is asked for, so surplus output shows up as a wrong count.
    std::string got(want.size() + 1, '\0');
    EXPECT_EQ(pread(tmp, got.data(), got.size(), 0), static_cast<ssize_t>(want.size()));
    got.resize(want.size());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both very long strings.
    EXPECT_TRUE(got == want);
}

TEST(Writer, FirstFailedWriteEndsTheRunOnce) {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    writer w(full, "prog");
    // The byte is only buffered here; the failure comes at the flush, where /dev/full answers with
    // ENOSPC.
    w.put("x");
    try {
        w.flush();
        FAIL() << "a write to /dev/full succeeded";
    } catch (const numerals::fatal &f) {
        EXPECT_EQ(f.message(),
                  "prog:  error:  cannot write standard output: No space left on device\n");
        EXPECT_EQ(f.status(), 1);
    }
    // A failed writer stays failed, and later puts and flushes are quiet, so the error is reported
    // once.
    EXPECT_TRUE(w.failed());
    w.put("more");
    EXPECT_NO_THROW(w.flush());
    close(full);
}

TEST(RunMain, StatusesAndMessages) {
    const int null = open("/dev/null", O_WRONLY);
    writer w(null, "prog");
    // A normal return passes through as the status, fatal brings its own message and status, and
    // bad_alloc gives the status passed last, here 5.
    EXPECT_EQ(numerals::runmain("prog", w, [] { return 3; }), 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(numerals::runmain("prog", w, []() -> int { throw numerals::fatal("bad\n", 7); }), 7);
    EXPECT_EQ(numerals::runmain(
                  "prog", w, []() -> int { throw std::bad_alloc(); }, 5),
              5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bad\nprog:  error:  insufficient memory\n");
    close(null);

    const int full = open("/dev/full", O_WRONLY);
    writer f(full, "prog");
    testing::internal::CaptureStderr();
    // A write error met while giving another message is reported instead of it.
    EXPECT_EQ(numerals::runmain("prog", f,
                                [&]() -> int {
                                    // "lost" is still buffered when fatal is thrown. Writing it
                                    // out fails, so the status is 1 instead of 4 and "later" never
                                    // reaches standard error.
                                    f.put("lost");
                                    throw numerals::fatal("later\n", 4);
                                }),
              1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "prog:  error:  cannot write standard output: No space left on device\n");
    close(full);
}

} // namespace
