/*
 * Checks LineReader and LineWriter on real files in a temporary folder. The same bytes are read in
 * three ways, as copied lines, as views and as stored blocks: the first two must give the lines
 * without their breaks, the third the file's bytes unchanged. Written files are compared with the
 * expected bytes or read back through the reader. Tables of failing operations compare the error
 * code and message, and count file descriptors to show that a failure leaves none open.
 */
#include "scenario/text_file.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace scenario {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

constexpr std::size_t kBufferSize = kFileBlockSize;

// AtEnd is asked before each read, so an empty file gives no lines and a closing line break adds
// no empty one. The string handed to ReadLine is used again for the next line, so each result is
// copied into the list.
std::vector<std::string> ReadAllLines(const std::string& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
    }
    reader.Close();
    return lines;
}

// The same lines, read as views.
std::vector<std::string> ReadAllViews(const std::string& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        // The view is turned into a string of its own before the next read, so the list does not
        // depend on how long the viewed text stays in place.
        lines.emplace_back(reader.ReadLine());
    }
    return lines;
}

// Every block of stored lines, joined: the file as it is.
std::string ReadAllStored(const std::string& path) {
    LineReader reader(path);
    std::string stored;
    while (!reader.AtEnd()) {
        stored += reader.ReadStoredLines();
    }
    return stored;
}

struct ReadCase {
    std::string bytes;
    std::vector<std::string> lines;
};

// Prints the bytes escaped, so that CR, NUL and Ctrl-Z can be told apart in a failure message.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.bytes);
}

class LineReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LineReaderTest, SplitsAtLfOrCrLfAndDropsLoneCr) {
    const TempFolder folder;
    const std::string path = folder.Write("a.txt", GetParam().bytes);
    EXPECT_EQ(ReadAllLines(path), GetParam().lines);
    EXPECT_EQ(ReadAllViews(path), GetParam().lines);
    // Compared with the input itself: the stored form keeps the line breaks and the lone CRs that
    // the two line forms drop.
    EXPECT_EQ(ReadAllStored(path), GetParam().bytes);
}

using Lines = std::vector<std::string>;

// A CR counts as part of a line break only directly before an LF. In "A\r\r\nB" the first CR is
// dropped and the second ends the line with its LF, giving "A" and "B". The literals behind \x1a
// are split because a following B would be taken as another hexadecimal digit, and the text with a
// NUL is given its length, 6, so that it does not end there.
INSTANTIATE_TEST_SUITE_P(
    Files, LineReaderTest,
    testing::Values(ReadCase{"A\r\nB\nC", Lines{"A", "B", "C"}}, ReadCase{"A\rB\r\n", Lines{"AB"}},
                    ReadCase{"A\r\n", Lines{"A"}}, ReadCase{"A\n", Lines{"A"}},
                    ReadCase{"A\r", Lines{"A"}}, ReadCase{"", Lines{}}, ReadCase{"\n", Lines{""}},
                    ReadCase{"\r\n\r\n", Lines{"", ""}}, ReadCase{"A\n\nB\n", Lines{"A", "", "B"}},
                    ReadCase{"A\r\r\nB", Lines{"A", "B"}},
                    // Ctrl-Z is an ordinary byte, and so are NUL and code 160
                    ReadCase{"A\x1a"
                             "B\n\x1a\n",
                             Lines{"A\x1a"
                                   "B",
                                   "\x1a"}},
                    ReadCase{std::string("\tx\0y\xa0\n", 6), Lines{std::string("\tx\0y\xa0", 5)}}));

TEST(LineReaderTest, ReadsLinesLongerThanItsBuffer) {
    const TempFolder folder;
    // Three blocks long and starting at offset 2, so the line crosses several block boundaries.
    // The short "z" behind it shows that reading goes on at the right place.
    const std::string longLine(3 * kFileBlockSize, 'p');
    const std::string bytes = "a\n" + longLine + "\r\nz";
    const std::string path = folder.Write("long.txt", bytes);
    EXPECT_EQ(ReadAllLines(path), (Lines{"a", longLine, "z"}));
    EXPECT_EQ(ReadAllViews(path), (Lines{"a", longLine, "z"}));
    EXPECT_EQ(ReadAllStored(path), bytes);
}

struct LongLineCase {
    std::string name;
    // The stored bytes of line 3, line break included.
    std::string line;
    // Whether the reader refuses it.
    bool refused;
};

void PrintTo(const LongLineCase& c, std::ostream* out) {
    *out << c.name;
}

class LongLineTest : public testing::TestWithParam<LongLineCase> {};

// Every way of reading holds the line whole or refuses it naming its number.
TEST_P(LongLineTest, HoldsLinesUpToTheLimitAndRefusesLongerOnesByNumber) {
    const TempFolder folder;
    // Two short lines come first, one with each kind of line break, so the tested line is number 3
    // whichever way it is read.
    const std::string path = folder.Write("long.txt", "a\r\nb\n" + GetParam().line);
    // Only whether a reader throws matters here, so the lines it returns are thrown away.
    const std::vector<std::function<void()>> readers{
        [&] { ReadAllLines(path); }, [&] { ReadAllViews(path); }, [&] { ReadAllStored(path); }};
    for (const auto& read : readers) {
        if (!GetParam().refused) {
            EXPECT_NO_THROW(read());
            continue;
        }
        try {
            read();
            ADD_FAILURE() << "no failure";
        } catch (const LineTooLongError& failure) {
            EXPECT_EQ(failure.LineNumber(), 3);
            EXPECT_EQ(failure.Message(),
                      "Line 3 is too long: more than " + std::to_string(kMaxLineLength) + " bytes");
        }
    }
}

const std::string kLongest(kMaxLineLength, 'w');

// The limit counts a line's bytes without its break: kLongest with CR LF is held, although it
// takes two more bytes in the file. A lone CR ends no line, so kLongest, CR and "w" form a single
// line that is too long even without the CR. The last line is held to the same limit when no break
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineTest,
    testing::Values(LongLineCase{"longest_with_lf", kLongest + "\nz", false},
                    LongLineCase{"longest_last_line", kLongest, false},
                    LongLineCase{"shorter_with_cr_lf", kLongest.substr(1) + "\r\n", false},
                    LongLineCase{"one_more_with_lf", kLongest + "w\nz", true},
                    LongLineCase{"longest_with_cr_lf", kLongest + "\r\nz", false},
                    LongLineCase{"one_more_with_cr_lf", kLongest + "w\r\nz", true},
                    LongLineCase{"longest_and_a_lone_cr", kLongest + "\rw\nz", true},
                    LongLineCase{"one_more_last_line", kLongest + "w", true},
                    LongLineCase{"far_longer", kLongest + kLongest + kLongest, true}),
    [](const testing::TestParamInfo<LongLineCase>& row) { return row.param.name; });

TEST(LineReaderTest, JoinsALineBreakSplitAcrossTheBufferBoundary) {
    const TempFolder folder;
    // With blocks counted from the start of the file, the three lengths put CR and LF both at the
    // end of the first block, then on either side of the boundary, then both in the second block.
    // In the middle case the reader must see the next block before it knows whether the CR belongs
    // to a break or is dropped.
    for (const std::size_t length : {kBufferSize - 2, kBufferSize - 1, kBufferSize}) {
        const std::string first(length, 'q');
        const Lines expected{first, "B"};
        EXPECT_EQ(ReadAllLines(folder.Write("crlf.txt", first + "\r\nB")), expected) << length;
        EXPECT_EQ(ReadAllLines(folder.Write("cr.txt", first + "\rB")), (Lines{first + "B"}))
            << length;
    }
}

// Links, and renaming over an open file, as a POSIX system has them.
#ifndef _WIN32
TEST(LineReaderTest, RewindReadsTheFileOpenedAgainFromItsStart) {
    const TempFolder folder;
    const std::string path = folder.Write("map.sav", "A\r\nB\r\nC");
    LineReader reader(path);
    EXPECT_EQ(reader.ReadLine(), "A");
    // A file that takes the name meanwhile is not the one read.
    const std::string other = folder.Write("other.sav", "X\r\n");
    // The path now leads to the file with "X", while the reader's own file lives on through its
    // open descriptor. Reading A, B, C after Rewind therefore shows that the reader did not go
    // back to the name.
    std::filesystem::rename(other, path);
    reader.Rewind();
    Lines lines;
    while (!reader.AtEnd()) {
        lines.emplace_back(reader.ReadLine());
    }
    EXPECT_EQ(lines, (Lines{"A", "B", "C"}));
}

TEST(LineReaderTest, ReadsThroughALinkToARegularFile) {
    const TempFolder folder;
    folder.Write("real.sav", "A\r\nB\r\n");
    // The target is relative, so it is resolved from the folder that holds the link and not from
    // the working directory.
    std::filesystem::create_symlink("real.sav", folder.Path() / "link.sav");
    EXPECT_EQ(ReadAllLines(folder.File("link.sav")), (Lines{"A", "B"}));
}
#endif

// A writer on a new file at path.
LineWriter NewFileWriter(const std::string& path) {
    return LineWriter(FileHandle(platform::CreateNewFile(path).value()));
}

TEST(LineWriterTest, EndsEveryLineWithCrLfAndChangesNothingElse) {
    const TempFolder folder;
    const std::string path = folder.File("out.txt");
    const std::string longLine(kBufferSize + 10, 'w');
    LineWriter writer = NewFileWriter(path);
    writer.WriteLine("");
    // A break inside the text is passed on as it is; the writer adds just the one CR LF at the
    // end.
    writer.WriteLine("BeginTeam\r\nEndTeam");
    writer.WriteLine(" \t\x1a\xff ");
    writer.WriteLine(longLine);
    writer.WriteLine("end");
    writer.Close();
    EXPECT_EQ(ReadBytes(path),
              "\r\nBeginTeam\r\nEndTeam\r\n \t\x1a\xff \r\n" + longLine + "\r\nend\r\n");
}

TEST(LineWriterTest, WritesManyLinesInFileOrder) {
    const TempFolder folder;
    const std::string path = folder.File("many.txt");
    Lines lines;
    LineWriter writer = NewFileWriter(path);
    // With their line breaks the lines come to 188,890 bytes, handed over at most ten at a time,
    // so a piece lost or swapped on the way to the file would show in the comparison.
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("\tx=" + std::to_string(i));
        writer.WriteLine(lines.back());
    }
    writer.Close();
    EXPECT_EQ(ReadAllLines(path), lines);
}

// The failures of the file operations as the POSIX systems report them; the Windows ones are
// tested beside the platform layer.
#ifndef _WIN32

// The number of file descriptors this process holds open.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

struct FailingOperation {
    std::string name;
    std::function<void(const TempFolder&)> run;
    std::int32_t code;
    std::string message;
};

void PrintTo(const FailingOperation& c, std::ostream* out) {
    *out << c.name;
}

class FailingFileTest : public testing::TestWithParam<FailingOperation> {};

TEST_P(FailingFileTest, RaisesTheFailureAndReleasesTheFile) {
    const TempFolder folder;
    // Counted before the operation and again after the exception has unwound it, so a handle that
    // is not released raises the second number.
    const std::size_t openBefore = OpenDescriptors();
    try {
        GetParam().run(folder);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), GetParam().code);
        EXPECT_STREQ(failure.what(), GetParam().message.c_str());
    }
    EXPECT_EQ(OpenDescriptors(), openBefore);
}

// Longer than the 255 bytes that common file systems allow for one name.
const std::string kTooLongName(300, 'n');

// Each operation gets a fresh folder and must throw EInOutError. Known failures have a code and
// text of their own; the symlink loop has none, so its system error number is passed through as
// the code and appears in the message as "I/O error 40".
INSTANTIATE_TEST_SUITE_P(
    Operations, FailingFileTest,
    testing::Values(
        FailingOperation{"read a missing file",
                         [](const TempFolder& f) { LineReader reader(f.File("gone.sav")); }, 2,
                         "File not found"},
        FailingOperation{"create in a missing folder",
                         [](const TempFolder& f) { platform::CreateNewFile(f.File("none/a.tmp")); },
                         2, "File not found"},
        FailingOperation{"read a folder",
                         [](const TempFolder& f) { LineReader reader(f.Path().string() + "/"); }, 5,
                         "File access denied"},
        FailingOperation{"read a too long name",
                         [](const TempFolder& f) { LineReader reader(f.File(kTooLongName)); }, 3,
                         "Invalid filename"},
        // neither waits for a writer nor reads without end
        FailingOperation{"read a FIFO",
                         [](const TempFolder& f) {
                             ::mkfifo(f.File("pipe.sav").c_str(), 0600);
                             LineReader reader(f.File("pipe.sav"));
                         },
                         5, "File access denied"},
        FailingOperation{"read a link to a device",
                         [](const TempFolder& f) {
                             std::filesystem::create_symlink("/dev/zero", f.Path() / "zero.sav");
                             LineReader reader(f.File("zero.sav"));
                         },
                         5, "File access denied"},
        FailingOperation{"read a symlink loop",
                         [](const TempFolder& f) {
                             // The link names itself, so following it never reaches a file.
                             std::filesystem::create_symlink("loop", f.Path() / "loop");
                             LineReader reader(f.File("loop"));
                         },
                         ELOOP, "I/O error 40"},
        FailingOperation{"write to a full disk",
                         [](const TempFolder&) {
                             // This device can be opened for writing, but writes to it fail for
                             // lack of space, which gives a full disk without filling one.
                             LineWriter writer(FileHandle(::open("/dev/full", O_WRONLY)));
                             writer.WriteLine("x");
                             // Part of the operation, so the failure is caught whether it appears
                             // while writing the line or only on closing.
                             writer.Close();
                         },
                         101, "Disk full"}),
    [](const testing::TestParamInfo<FailingOperation>& row) {
        // Test names may not contain blanks, so "read a FIFO" becomes "read_a_FIFO".
        std::string name = row.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FailingFileTest, NoAccessIsAccessDenied) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not deny access to root";
    }
    const TempFolder folder;
    const std::string path = folder.Write("locked.sav", "x\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Without write permission no file can be created in the folder. Search permission stays, so
    // the existing file is still found and its own missing permissions are what denies the read.
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const bool write : {false, true}) {
        try {
            // The casts give both branches the type void, as the conditional operator needs here.
            // Written as a bare statement, LineReader(path) would declare a variable named path
            // instead of opening the file.
            write ? static_cast<void>(platform::CreateNewFile(folder.File("new.sav")))
                  : static_cast<void>(LineReader(path));
            ADD_FAILURE() << "no failure, write " << write;
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), 5);
            EXPECT_STREQ(failure.what(), "File access denied");
        }
    }
}

// Lowers the limit of open files for its lifetime.
class OpenFileLimit {
  public:
    explicit OpenFileLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    // A copy would restore the limit when it is destroyed, while the first object still needs it
    // lowered.
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

  private:
    rlimit saved_{};
};

TEST(FailingFileTest, TooManyOpenFiles) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' runtime needs file descriptors of its own to check a failure";
#endif
    const TempFolder folder;
    const std::string path = folder.Write("a.sav", "x\n");
    // Set after the file is written, since with a limit of 0 no further descriptor can be opened,
    // while those already open keep working. Being declared last, it is destroyed first, so the
    // limit is back before the folder goes.
    const OpenFileLimit limit(0);
    try {
        LineReader reader(path);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_EQ(failure.Code(), 4);
        EXPECT_STREQ(failure.what(), "Too many open files");
    }
}

#endif

}  // namespace
}  // namespace scenario
