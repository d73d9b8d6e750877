#include "core/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "core/temporary_files.h"
#include "tests/support/test_files.h"

namespace {

TEST(OutputFile, WritesWholeFileOnCommitAndLeavesNoTemporaryFile) {
    MessageScope scope;
    TempDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Open(dir.Path(), "Forest", ".are"));
    EXPECT_EQ(out.Path(), dir.Path() + "/Forest.are");
    out.Printf("#VERSION   %d\n", 1000);
    out.WriteStripped("a\r\nb~\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Forest.are")) << "nothing visible before commit";
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir / "Forest.are"), "#VERSION   1000\na\nb~\n");
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Forest.are"});
    EXPECT_TRUE(theMessages.Empty());
}

// Lines are gathered in a 64 kB buffer: lines that straddle its end, a formatted line and a
// text each larger than the whole buffer, and stripped texts all arrive in order.
TEST(OutputFile, TextsAcrossAndBeyondTheBufferArriveWholeAndInOrder) {
    MessageScope scope;
    TempDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Open(dir.Path(), "Large", ".are"));
    std::string expected;
    const std::string huge(200000, 'h');
    for (int i = 0; i < 3000; ++i) {
        out.Printf("#%d %s~\n", i, "a line of some length");
        expected.append("#").append(std::to_string(i)).append(" a line of some length~\n");
        out.WriteStripped("x\r\ny\r\n");
        expected += "x\ny\n";
        if (i == 1000) {
            out.Printf("%s\n", huge.c_str());
            out.Print<"%s|%d\n">(huge, i);
            expected += huge + "\n" + huge + "|1000\n";
        }
        if (i == 2000) {
            out.Write(huge);
            expected += huge;
        }
    }
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir / "Large.are"), expected);
    EXPECT_TRUE(theMessages.Empty());
}

// A line that no longer fits the buffer's remainder, cut at any place (within a number, before a
// character, within a string), must still arrive whole. The buffer is 64 kB.
TEST(OutputFile, LinesCutAtTheBufferEndArriveWhole) {
    MessageScope scope;
    TempDir dir;
    for (std::size_t cut = 0; cut <= 40; ++cut) {
        OutputFile out;
        ASSERT_TRUE(out.Open(dir.Path(), "Cut", ".are"));
        const std::string filler((1u << 16) - cut, 'f');
        out.Write(filler);
        out.Printf("%d|%u|%c|%s|%d\n", -2147483647 - 1, 4294967295u, 'c', "a string", 7);
        out.Write(filler);
        out.Print<"%d|%u|%c|%s|%d\n">(-2147483647 - 1, 4294967295u, 'c', "a string", 7);
        ASSERT_TRUE(out.Commit());
        const std::string line = "-2147483648|4294967295|c|a string|7\n";
        EXPECT_EQ(ReadFile(dir / "Cut.are"), filler + line + filler + line) << cut;
    }
}

// Every line must read exactly as printf writes it, whether the C library formats it (Printf)
// or the compiler has split its format (Print).
TEST(OutputFile, PrintfWritesWhatPrintfWrites) {
    MessageScope scope;
    TempDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Open(dir.Path(), "Formats", ".are"));
    std::string expected;
    char line[256];
#define BOTH(...)                                      \
    do {                                               \
        out.Printf(__VA_ARGS__);                       \
        std::snprintf(line, sizeof line, __VA_ARGS__); \
        expected += line;                              \
    } while (0)
    BOTH("#%d %d %d %d\n", 0, -1, 2147483647, -2147483647 - 1);
    BOTH("%u %u|%s~ %c%c %% 100%%\n", 0u, 4294967295u, "text", 'S', 'x');
    BOTH("%s%s%s\n", "", "a", "");
    BOTH("%-6.6s|%5d|%03d|%ld|%x|%lld\n", "longer name", 42, 7, 123456789L, 255, -5LL);
    BOTH("%s %d %s %c\n", "mixed", -12, "then", 'A');
    BOTH("no conversions at all\n");
#undef BOTH
    // The same for lines whose format the compiler reads, with every kind of argument it takes.
#define BOTH(FORMAT, ...)                                        \
    do {                                                         \
        out.Print<FORMAT>(__VA_ARGS__);                          \
        std::snprintf(line, sizeof line, FORMAT, ##__VA_ARGS__); \
        expected += line;                                        \
    } while (0)
    const int16_t small = -32768;
    const std::string text = "a std::string";
    BOTH("#%d %d %d %d %d\n", 0, -1, 2147483647, -2147483647 - 1, small);
    BOTH("%u %u|%s~ %c%c %% 100%%\n", 0u, 4294967295u, "text", 'S', 'x');
    BOTH("%%%s%s%s%%\n", "", "a", "");
    BOTH("R %c %d %d %d %d %d\n", 'M', 0, 3000, 1, 3020, static_cast<int16_t>(-7));
    BOTH("%d %d %d %d %d\n", 9, 10, -9, -10, 99);
    // Widths: blanks before a shorter number, a longer one whole.
    BOTH("%3d %3d %3d %3d %3d '%s'\n", 5, -1, 999, 1234, -12, "x");
    BOTH("%1d|%2d|%12d|%3d\n", 7, -5, -2147483647 - 1, static_cast<int16_t>(-32768));
    BOTH("no conversions at all\n");
    out.Print<"%s|%s~\n">(text, text.c_str());
    expected += text + "|" + text + "~\n";
#undef BOTH
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(dir / "Formats.are"), expected);
}

TEST(OutputFile, AnUncommittedFileLeavesTheEarlierOneIntact) {
    MessageScope scope;
    TempDir dir;
    WriteFile(dir / "Forest.are", "earlier");
    {
        OutputFile out;
        ASSERT_TRUE(out.Open(dir.Path(), "Forest", ".are"));
        out.Printf("half");
    }
    EXPECT_EQ(ReadFile(dir / "Forest.are"), "earlier");
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Forest.are"});
}

TEST(OutputFile, RefusedNamesAndFoldersLogTheOpenFailure) {
    struct Case {
        std::string dir;
        std::string name;
    };
    TempDir dir;
    WriteFile(dir / "plain", "x");
    const Case cases[] = {
        {dir.Path(), "../escape"},
        {dir.Path(), "two\nlines"},
        {dir.Path(), std::string("tab\there")},
        {dir.Path(), std::string("del\x7fhere")},
        {dir.Path(), ""},     // would be the hidden ".are" that the next such name replaces
        {dir.Path(), "   "},  // likewise
        {dir.Path(), std::string(252, 'n')},  // one byte beyond the longest file name
        {dir / "missing", "Forest"},
        {dir / "plain", "Forest"},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        OutputFile out;
        EXPECT_FALSE(out.Open(c.dir, c.name, ".are")) << c.name;
        ASSERT_EQ(theMessages.Texts().size(), 1u);
        EXPECT_EQ(theMessages.Texts()[0],
                  "Cannot open " + c.dir + "/" + c.name + ".are for writing");
    }
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"plain"});
    EXPECT_TRUE(IsSafeBaseName("Dark Forest.v2"));
    EXPECT_TRUE(IsSafeBaseName(" x "));
    EXPECT_TRUE(IsSafeBaseName(".."));  // stays a name inside the folder: "../.are"
}

// The temporary name does not grow with the target's: every name the folder takes is written.
TEST(OutputFile, NamesUpToTheLongestTheFolderTakesAreWritten) {
    TempDir dir;
    for (std::size_t length : {1u, 200u, 244u, 251u}) {
        MessageScope scope;
        const std::string name(length, 'n');
        OutputFile out;
        ASSERT_TRUE(out.Open(dir.Path(), name, ".are")) << length;
        out.Write("x");
        ASSERT_TRUE(out.Commit()) << length;
        EXPECT_EQ(ReadFile(dir / (name + ".are")), "x") << length;
    }
    EXPECT_EQ(ListDir(dir.Path()).size(), 4u) << "no temporary file is left";
}

// A check judges the name and the folder as a real run would, then writes into nothing.
TEST(OutputFile, ACheckCreatesNothingButJudgesAsARealRunWould) {
    TempDir dir;
    WriteFile(dir / "plain", "x");
    WriteFile(dir / "Forest.are", "earlier");
    std::filesystem::create_directory(dir / "Cave.are");
    auto checked = [](const std::string& folder) { return OutputFolder(folder, true); };
    {
        MessageScope scope;
        OutputFile out;
        ASSERT_TRUE(out.Open(checked(dir.Path()), "Forest", ".are"));
        out.Printf("#VERSION   %d\n", 1000);
        out.WriteStripped("a\r\nb~\n");
        EXPECT_TRUE(out.Commit());
        EXPECT_EQ(out.Path(), dir / "Forest.are");
        EXPECT_TRUE(theMessages.Empty());
    }
    struct Case {
        std::string dir;
        std::string name;
        std::vector<std::string> messages;  // of Open or of Commit
    };
    const Case cases[] = {
        {dir.Path(), "../escape", {"Cannot open " + dir.Path() + "/../escape.are for writing"}},
        {dir.Path(), "two\nlines", {"Cannot open " + dir.Path() + "/two\nlines.are for writing"}},
        {dir / "missing",
         "Forest",
         {"Cannot open " + dir.Path() + "/missing/Forest.are for writing"}},
        {dir / "plain", "Forest", {"Cannot open " + dir.Path() + "/plain/Forest.are for writing"}},
        {dir.Path(),
         "Cave",
         {"Cannot open " + dir.Path() + "/Cave.are for writing", "Is a directory"}},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        OutputFile out;
        EXPECT_FALSE(out.Open(checked(c.dir), c.name, ".are") && out.Commit()) << c.name;
        EXPECT_EQ(theMessages.Texts(), c.messages);
    }
    EXPECT_EQ(ReadFile(dir / "Forest.are"), "earlier");
    EXPECT_EQ(ListDir(dir.Path()), (std::vector<std::string>{"Cave.are", "Forest.are", "plain"}));
}

// A folder that the caller makes before a real run writes into it is judged in a check by the
// nearest folder above it that is there: a new tree of folders may be checked before it exists.
TEST(OutputFile, ACheckJudgesAFolderStillToBeMadeByWhatLiesAboveIt) {
    TempDir dir;
    WriteFile(dir / "plain", "x");
    const struct {
        std::string folder;
        bool takes;
    } cases[] = {
        {dir / "new", true},
        {dir / "new/area/deeper/", true},
        {dir / "plain/below", false},  // a file where a folder would have to be made
        {dir / "plain/below/deeper", false},
        {"relative-folder-not-there/area", true},  // below the working folder
    };
    for (const auto& c : cases) {
        MessageScope scope;
        OutputFolder folder(c.folder, true);
        folder.madeBeforeWriting = true;
        OutputFile out;
        EXPECT_EQ(out.Open(folder, "Forest", ".are") && out.Commit(), c.takes) << c.folder;
        EXPECT_EQ(FolderTakesNewFiles(c.folder, true), c.takes) << c.folder;
        EXPECT_FALSE(FolderTakesNewFiles(c.folder)) << c.folder;  // not there yet
    }
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"plain"});
}

// A program ended by SIGINT, SIGTERM or SIGHUP while it writes removes the file half written and
// ends by that signal; the earlier file of that name stays. Unnamed temporary files are never
// seen; named ones are, until the signal removes them.
TEST(OutputFile, ASignalRemovesTheFileBeingWrittenThenEndsTheProgram) {
    for (bool named : {false, true}) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            TempDir dir;
            WriteFile(dir / "Big.are", "earlier");
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                UnplacedFile::UseNamedTemporaries(named);
                temporary_files::RemoveOnSignals();
                OutputFile other;
                OutputFile out;
                if (!other.Open(dir.Path(), "Other", ".are") ||
                    !out.Open(dir.Path(), "Big", ".are"))
                    ::_exit(2);
                const std::string line(100, 'x');
                for (int i = 0; i < 10000; ++i) out.Printf("%s\n", line.c_str());
                if (ListDir(dir.Path()).size() != (named ? 3u : 1u)) ::_exit(3);
                ::raise(signal);
                ::_exit(4);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << named << signal << " " << status;
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Big.are"}) << signal;
            EXPECT_EQ(ReadFile(dir / "Big.are"), "earlier");
        }
    }
}

// Both kinds of temporary file take the target's place whole, where nothing is and in the place
// of an earlier file, and leave nothing beside it; an unnamed one alike whether it is named by its
// descriptor or through /proc.
TEST(OutputFile, NamedAndUnnamedTemporaryFilesTakeTheirPlaceAlike) {
    const struct {
        bool named;
        bool throughProc;
    } ways[] = {{false, false}, {false, true}, {true, false}};
    for (const auto [named, throughProc] : ways) {
        MessageScope scope;
        TempDir dir;
        UnplacedFile::UseNamedTemporaries(named);
        UnplacedFile::NameThroughProc(throughProc);
        WriteFile(dir / "Old.are", "earlier");
        for (const char* name : {"New", "Old"}) {
            OutputFile out;
            ASSERT_TRUE(out.Open(dir.Path(), name, ".are")) << named << throughProc;
            out.Write(name);
            EXPECT_TRUE(out.Commit()) << named << throughProc << " " << name;
        }
        UnplacedFile::UseNamedTemporaries(false);
        UnplacedFile::NameThroughProc(false);
        EXPECT_EQ(ReadFile(dir / "New.are"), "New") << named;
        EXPECT_EQ(ReadFile(dir / "Old.are"), "Old") << named;
        EXPECT_EQ(ListDir(dir.Path()), (std::vector<std::string>{"New.are", "Old.are"})) << named;
        EXPECT_TRUE(theMessages.Empty());
    }
}

// A folder in the target's place keeps the finished file from being opened there, whichever way
// its bytes were written (a file without a name, a named temporary file) and in a check: the
// system's reason follows, the folder stays as it was and no temporary file is left.
TEST(OutputFile, AFolderInTheTargetsPlaceIsReportedWithTheSystemsReason) {
    const struct {
        const char* way;
        bool named;
        bool throughProc;
        bool check;
    } ways[] = {{"unnamed, named by its descriptor", false, false, false},
                {"unnamed, named through /proc", false, true, false},
                {"named temporary file", true, false, false},
                {"check", false, false, true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        MessageScope scope;
        TempDir dir;
        UnplacedFile::UseNamedTemporaries(way.named);
        UnplacedFile::NameThroughProc(way.throughProc);
        std::filesystem::create_directories(dir / "Cave.are/inside");
        OutputFile out;
        const bool opened = out.Open(OutputFolder(dir.Path(), way.check), "Cave", ".are");
        out.Write("the cave");
        const bool committed = opened && out.Commit();
        UnplacedFile::UseNamedTemporaries(false);
        UnplacedFile::NameThroughProc(false);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(committed);
        EXPECT_EQ(theMessages.Texts(),
                  (std::vector<std::string>{"Cannot open " + dir / "Cave.are" + " for writing",
                                            "Is a directory"}));
        EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Cave.are"});
        EXPECT_EQ(ListDir(dir / "Cave.are"), std::vector<std::string>{"inside"});
    }
}

// A write that fails half way leaves no partial or temporary file and the earlier file intact.
TEST(OutputFile, AFailedWriteIsReportedAndDiscarded) {
    TempDir dir;
    WriteFile(dir / "Big.are", "earlier");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            4096, 4096
        };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        theMessages.Clear();
        OutputFile out;
        if (!out.Open(dir.Path(), "Big", ".are")) ::_exit(2);
        std::string line(100, 'x');
        for (int i = 0; i < 1000; ++i) out.Printf("%s\n", line.c_str());
        bool committed = out.Commit();
        bool reported = theMessages.Texts().size() == 1 &&
                        theMessages.Texts()[0] == "Cannot write " + dir.Path() + "/Big.are";
        ::_exit(!committed && reported ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(dir / "Big.are"), "earlier");
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Big.are"});
}

}  // namespace
