/*
 * Tests the value files, which each hold one int, float or text, and the whole-file I/O beneath
 * them. Load reads the file, or sets the default and writes it when nothing is there; Read gives 0
 * and writes nothing; RaiseIntFile stores a value only when it is above the stored one. The file
 * I/O test checks the NUL after a read buffer, a caller's buffer being replaced or cleared, and
 * that a save killed half-way leaves neither a failed next save nor a stray file. Slurp turns an
 * unreadable file into "<missing>", so a file that should not exist shows in the comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>

#include "common/run_process.h"
#include "foundation/file_io.h"
#include "foundation/value_files.h"

namespace {
std::string Slurp(const std::string& path) {
    std::string s;
    return ReadWholeFile(path.c_str(), s) ? s : "<missing>";
}
}  // namespace

TEST(ValueFiles, MissingFilesGetTheirDefaultWritten) {
    TempFolder dir;
    int i = 0;
    LoadIntFile(i, (dir / "i").c_str(), 7);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(Slurp(dir / "i"), "7");
    i = 0;
    // The file now exists, so its 7 wins over the new default.
    LoadIntFile(i, (dir / "i").c_str(), 99);  // now found
    EXPECT_EQ(i, 7);

    float f = 0;
    LoadFloatFile(f, (dir / "f").c_str(), 1.5f);
    EXPECT_EQ(f, 1.5f);
    // Floats are stored with six decimals.
    EXPECT_EQ(Slurp(dir / "f"), "1.500000");

    ddString t;
    LoadTextFile(t, (dir / "t").c_str(), "hello there");
    EXPECT_STREQ(t.c_str(), "hello there");
    EXPECT_EQ(Slurp(dir / "t"), "hello there");
    SaveTextFile("line one\nline two\n", (dir / "t").c_str());
    LoadTextFile(t, (dir / "t").c_str(), "other");
    EXPECT_STREQ(t.c_str(), "line one\nline two\n");
    // CR LF pairs read back as LF, while a lone CR is kept.
    SaveTextFile("made\r\non windows\r\nlone\rcr", (dir / "t").c_str());
    LoadTextFile(t, (dir / "t").c_str(), "other");
    EXPECT_STREQ(t.c_str(), "made\non windows\nlone\rcr");

    // Not when something that does not open is there: a link to itself (not
    // even root opens it) or a folder.
    ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
    // Neither path opens, so each load takes the default without writing it: the link stays a link
    // and the folder stays a folder.
    for (const std::string& path : {dir / "loop", dir.Path()}) {
        LoadIntFile(i, path.c_str(), 42);
        LoadFloatFile(f, path.c_str(), 1.5f);
        LoadTextFile(t, path.c_str(), "default");
        EXPECT_EQ(i, 42);
        EXPECT_EQ(f, 1.5f);
        EXPECT_STREQ(t.c_str(), "default");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "loop"));
    EXPECT_FALSE(FileExists(dir.Path().c_str()));
}

TEST(ValueFiles, ReadsWithoutDefault) {
    TempFolder dir;
    int i = 5;
    float f = 5;
    ReadIntFile(i, (dir / "none").c_str());
    ReadFloatFile(f, (dir / "none").c_str());
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(Slurp(dir / "none"), "<missing>");

    // Leading blanks and a trailing CR LF are accepted around the number.
    dir.Write("n", "  -12\r\n");
    ReadIntFile(i, (dir / "n").c_str());
    EXPECT_EQ(i, -12);
    dir.Write("big", "99999999999999");
    ReadIntFile(i, (dir / "big").c_str());
    // A number past the int range is clamped to INT_MAX.
    EXPECT_EQ(i, INT_MAX);
    dir.Write("x", "2.25");
    ReadFloatFile(f, (dir / "x").c_str());
    EXPECT_EQ(f, 2.25f);

    // A file that holds no number: plain reads give 0, loads the default,
    // and the file stays as it was.
    dir.Write("junk", "abc");
    // Text that holds no number reads as 0, and a load takes the default without overwriting the
    // file.
    ReadIntFile(i, (dir / "junk").c_str());
    EXPECT_EQ(i, 0);
    LoadIntFile(i, (dir / "junk").c_str(), 4);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(Slurp(dir / "junk"), "abc");
}

TEST(ValueFiles, RaiseIntFileKeepsTheLargest) {
    TempFolder dir;
    const std::string p = dir / "best";
    RaiseIntFile(-3, p.c_str());  // missing: stored as 0, -3 is not above it
    EXPECT_EQ(Slurp(p), "0");
    RaiseIntFile(10, p.c_str());
    EXPECT_EQ(Slurp(p), "10");
    RaiseIntFile(4, p.c_str());
    EXPECT_EQ(Slurp(p), "10");
    RaiseIntFile(11, p.c_str());
    EXPECT_EQ(Slurp(p), "11");
}

TEST(FileIo, WholeFileHelpers) {
    TempFolder dir;
    const std::string p = dir / "data";
    const char bytes[] = {'a', '\0', 'b', '\n'};
    EXPECT_FALSE(FileExists(p.c_str()));
    EXPECT_TRUE(WriteFile(p.c_str(), bytes, sizeof bytes));
    EXPECT_TRUE(FileExists(p.c_str()));

    long len = -1;
    char* buf = ReadWholeFile(p.c_str(), len);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(len, 4);
    EXPECT_EQ(buf[2], 'b');
    // The buffer has one byte past the data for a NUL; the length comes from the file, not strlen,
    // since the data holds a NUL at index 1.
    EXPECT_EQ(buf[4], '\0');
    delete[] buf;

    char* held = new char[3]{'o', 'l', 'd'};
    // The old buffer is replaced by the file's contents and the length returned; a missing file
    // leaves null and returns 0.
    EXPECT_EQ(LoadFileBuffer(held, p.c_str()), 4);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held[0], 'a');
    EXPECT_EQ(LoadFileBuffer(held, (dir / "missing").c_str()), 0);
    EXPECT_EQ(held, nullptr);

    EXPECT_EQ(ReadWholeFile((dir / "missing").c_str(), len), nullptr);
    EXPECT_EQ(len, 0);

    FILE* f = std::fopen(p.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FileSize(f), 4);
    std::fclose(f);

    // A missing folder fails the write; no folders are made.
    EXPECT_FALSE(WriteFile((dir / "no/dir/file").c_str(), bytes, 1));

    // A save takes up what one killed half-way left; every name the folder takes is saved.
    EXPECT_EQ(RunInChild([&] { return AtomicFileWriter(p).Open() ? std::raise(SIGKILL) : 2; }).signal,
              SIGKILL);
    // The child opened a save on the same path and was killed, yet a new write still succeeds.
    EXPECT_TRUE(WriteFile(p.c_str(), bytes, 1));
    for (size_t length : {248, 255}) EXPECT_TRUE(SaveTextFile("x", (dir / std::string(length, 'n')).c_str()));
    // Only the data file and the two long names remain, so neither the killed save nor the
    // 255-character name left another file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              3);
}
