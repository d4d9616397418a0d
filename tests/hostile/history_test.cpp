// The history of abacist and measura at a terminal: kept line by line, so a
// session that is killed keeps what was typed; never read or written through
// a link, a FIFO or a device, nor in a folder that someone else owns or may
// write in; and loaded in memory bounded by what it keeps.
#include "cli.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

using cli::slurp;

// A state folder for the programs, its history folder and the files in it.
struct state {
    cli::tempdir dir;
    std::string folder = dir.path() + "/dozenal";
    cli::environment env = {{"XDG_STATE_HOME", dir.path()}, {"HOME", "/nonexistent"}};

    std::string file(const char *program) const { return folder + "/" + program + "_history"; }
    void makefolder(mode_t mode = 0700) const {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
    }
};

void writefile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A session that types each line, waiting for its answer.
struct exchange {
    std::string line, answer;
};

void typeall(cli::ptysession &t, const std::vector<exchange> &lines) {
    for (const auto &e : lines) {
        t.type(e.line);
        EXPECT_TRUE(t.await(e.answer)) << e.line << t.seen();
    }
}

std::size_t count(const std::string &s, const std::string &text) {
    std::size_t n = 0;
    for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
    return n;
}

// Every line typed is in the file as soon as it has run: a session ended by
// the window closing, by SIGTERM or by a crash keeps them all, bytes outside
// ASCII included, and the next session recalls them.
TEST(History, KeptLineByLineWhateverEndsTheSession) {
    struct {
        const char *label;
        const char *program;
        std::vector<std::string> args;
        std::vector<exchange> lines;
        std::string kept;
        exchange recall; // two lines back from the last
    } cases[] = {
        {"abacist",
         ABACIST_BIN,
         {},
         {{"1 2 + =\n", "\r\n3\r\n"}, {"5 6 * =\n", "\r\n26\r\n"}, {"7 =\n", "\r\n7\r\n"}},
         "1 2 + =\n5 6 * =\n7 =\n",
         {"\x1b[A\x1b[A\n", "\r\n26\r\n"}},
        {"measura",
         MEASURA_BIN,
         {"-o", "ft"},
         {{"1_m\n", "\r\n3;3453\r\n"}, {"5_\xc2\xb5m\n", "unit\r\n"}, {"1_yd\n", "\r\n3;0000\r\n"}},
         "1_m\n5_\xc2\xb5m\n1_yd\n",
         {"\x1b[A\x1b[A\n", "couldn't find unit"}},
    };
    for (const int sig : {SIGHUP, SIGTERM, SIGKILL}) {
        for (const auto &c : cases) {
            const std::string label = std::string(c.label) + " " + std::to_string(sig);
            state s;
            {
                cli::ptysession t(c.program, c.args, s.env);
                ASSERT_TRUE(t.ready()) << label;
                typeall(t, c.lines);
                t.signal(sig);
                EXPECT_EQ(t.finish(), 128 + sig) << label;
            }
            EXPECT_EQ(slurp(s.file(c.label)), c.kept) << label;
            struct stat st;
            ASSERT_EQ(::stat(s.file(c.label).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << label << ": private";
            ASSERT_EQ(::stat(s.folder.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << label << ": private";
            for (const char *locale : {"C.UTF-8", "C"}) {
                writefile(s.file(c.label), c.kept); // as the killed session left it
                cli::environment env = s.env;
                env.emplace_back("LC_ALL", locale);
                cli::ptysession t(c.program, c.args, env);
                ASSERT_TRUE(t.ready()) << label;
                typeall(t, {c.recall});
                EXPECT_EQ(t.end(), 0) << label;
            }
        }
    }
}

// Where the history cannot be kept safely, the session runs without it:
// one warning, nothing written, nothing read, and what was planted left as
// it was.
TEST(History, NotKeptWhereItIsNotSafe) {
    const bool root = ::geteuid() == 0;
    struct plant {
        const char *label;
        // Plants the hazard; false when it cannot be planted here.
        bool (*make)(const state &s, const std::string &victim);
        const char *warning;
    };
    const plant plants[] = {
        {"a link to another file",
         [](const state &s, const std::string &victim) {
             s.makefolder();
             return ::symlink(victim.c_str(), s.file("abacist").c_str()) == 0;
         },
         "is not a regular file"},
        {"a link to no file",
         [](const state &s, const std::string &victim) {
             s.makefolder();
             return ::symlink((victim + ".none").c_str(), s.file("abacist").c_str()) == 0;
         },
         "is not a regular file"},
        {"a link for the folder, to a folder others may write in",
         [](const state &s, const std::string &victim) {
             const std::string open = victim + ".dir";
             return ::mkdir(open.c_str(), 0777) == 0 && ::chmod(open.c_str(), 0777) == 0 &&
                    ::symlink(open.c_str(), s.folder.c_str()) == 0;
         },
         "may be written by others"},
        {"a folder others may write in",
         [](const state &s, const std::string &) {
             s.makefolder(0707);
             return true;
         },
         "may be written by others"},
        {"a folder the group may write in",
         [](const state &s, const std::string &) {
             s.makefolder(0770);
             return true;
         },
         "may be written by others"},
        {"a folder of another user",
         [](const state &s, const std::string &) {
             if (::geteuid() != 0) return false;
             s.makefolder();
             return ::chown(s.folder.c_str(), 1, 1) == 0;
         },
         "belongs to another user"},
        {"a file of another user",
         [](const state &s, const std::string &) {
             if (::geteuid() != 0) return false;
             s.makefolder();
             writefile(s.file("abacist"), "9 9 * =\n");
             return ::chown(s.file("abacist").c_str(), 1, 1) == 0;
         },
         "belongs to another user"},
        {"a FIFO",
         [](const state &s, const std::string &) {
             s.makefolder();
             return ::mkfifo(s.file("abacist").c_str(), 0600) == 0;
         },
         "is not a regular file"},
        {"a device",
         [](const state &s, const std::string &) {
             if (::geteuid() != 0) return false;
             s.makefolder();
             return ::mknod(s.file("abacist").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
         },
         "is not a regular file"},
    };
    for (const auto &p : plants) {
        state s;
        const std::string victim = s.dir.path() + "/victim";
        writefile(victim, "precious\n");
        ASSERT_EQ(::chmod(victim.c_str(), 0644), 0);
        if (!p.make(s, victim)) {
            EXPECT_FALSE(root) << p.label << ": could not be planted";
            continue;
        }
        struct stat before;
        const bool hadfile = ::lstat(s.file("abacist").c_str(), &before) == 0;
        {
            cli::ptysession t(ABACIST_BIN, {}, s.env);
            ASSERT_TRUE(t.ready()) << p.label << ": the session must not hang\n" << t.seen();
            typeall(t, {{"2 3 * =\n", "\r\n6\r\n"}});
            // The line is recalled in the session all the same, and
            // nothing older: nothing was read.
            typeall(t, {{"\x1b[A\x1b[A\n", "\r\n6\r\n"}});
            EXPECT_EQ(t.end(), 0) << p.label;
            EXPECT_EQ(count(t.seen(), p.warning), 1u) << p.label << "\n" << t.seen();
            EXPECT_EQ(count(t.seen(), "abacist:  history not kept: "), 1u) << p.label;
        }
        EXPECT_EQ(slurp(victim), "precious\n") << p.label;
        struct stat st;
        ASSERT_EQ(::stat(victim.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << p.label;
        struct stat after;
        const bool hasfile = ::lstat(s.file("abacist").c_str(), &after) == 0;
        EXPECT_EQ(hasfile, hadfile) << p.label;
        if (hadfile && hasfile) {
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << p.label;
            EXPECT_EQ(after.st_mtime, before.st_mtime) << p.label;
        }
    }
}

// Loading a history costs memory bounded by the entries it keeps: a line of
// 64 MB in the file is skipped (and dropped from the file) under a limit of
// 40 MB of address space, and the lines around it are kept.  A file of old
// entries keeps its last thousand.
TEST(History, LoadingIsBounded) {
#ifdef DOZENAL_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#else
    state s;
    s.makefolder();
    std::string text = "1 1 + =\n" + std::string(64 << 20, '7') + "\n2 2 + =\n";
    writefile(s.file("abacist"), text);
    text.clear();
    {
        cli::ptysession t("/bin/sh", {"-c", "ulimit -v 40000; exec \"$0\"", ABACIST_BIN}, s.env);
        ASSERT_TRUE(t.ready()) << t.seen();
        typeall(t, {{"\x1b[A\n", "\r\n4\r\n"}, {"\x1b[A\x1b[A\n", "\r\n2\r\n"}});
        EXPECT_EQ(t.end(), 0);
    }
    EXPECT_EQ(slurp(s.file("abacist")), "1 1 + =\n2 2 + =\n1 1 + =\n");

    std::string many;
    for (int k = 0; k < 5000; ++k) many += std::to_string(k) + " =\n";
    writefile(s.file("abacist"), many);
    {
        cli::ptysession t(ABACIST_BIN, {}, s.env);
        ASSERT_TRUE(t.ready());
        // The last entry, and the oldest kept: a thousand back.
        typeall(t, {{"\x1b[A\n", "\r\n4999\r\n"}});
        std::string up;
        for (int k = 0; k < 1100; ++k) up += "\x1b[A";
        t.type(up + "\n");
        EXPECT_TRUE(t.await("\r\n4000\r\n")) << "the oldest entry kept";
        EXPECT_EQ(t.end(), 0);
    }
    const std::string kept = slurp(s.file("abacist"));
    EXPECT_EQ(count(kept, "\n"), 1001u) << "a thousand, and the line recalled from the oldest";
    EXPECT_EQ(kept.find("3999 =\n"), std::string::npos);
    EXPECT_NE(kept.find("4000 =\n4001 =\n"), std::string::npos);
#endif
}

// A history written by the editor library itself, in its own layout with
// octal escapes, is read as it was typed and rewritten one line each.
TEST(History, TheEditorLibrarysOwnLayoutIsRead) {
    state s;
    s.makefolder();
    writefile(s.file("abacist"), "_HiStOrY_V2_\n3\\0404\\040+\\040=\n5\\040\\134\\040=\n");
    {
        cli::ptysession t(ABACIST_BIN, {}, s.env);
        ASSERT_TRUE(t.ready());
        typeall(t, {{"\x1b[A\x1b[A\n", "\r\n7\r\n"}});
        EXPECT_EQ(t.end(), 0);
    }
    EXPECT_EQ(slurp(s.file("abacist")), "3 4 + =\n5 \\ =\n3 4 + =\n");
}

} // namespace
