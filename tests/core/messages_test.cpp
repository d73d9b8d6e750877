#include "core/messages.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "tests/support/test_files.h"

namespace {

TEST(Messages, NothingIsDroppedOrCut) {
    MessageScope scope;
    for (int i = 0; i < 25; ++i) theMessages.PushFormat("message %d", i);
    std::string longText(1000, 'x');
    theMessages.PushFormat("long %s", longText.c_str());
    ASSERT_EQ(theMessages.Texts().size(), 26u);
    EXPECT_EQ(theMessages.Texts()[25], "long " + longText);
    EXPECT_EQ(theMessages.Joined().substr(0, 20), "message 0\nmessage 1\n");
}

// A block ended while a file is at hand leaves the pending texts for the log; what follows starts
// the next block. Everything keeps the order in which it was said.
TEST(Messages, EndedLogBlocksKeepTheirTextsApartAndInOrder) {
    MessageScope scope;
    theMessages.EndLogBlock();  // nothing pending: no block
    theMessages.Push("one");
    theMessages.Push("two");
    theMessages.EndLogBlock();
    theMessages.Push("three");
    EXPECT_EQ(LogBlocksOf(theMessages), (std::vector<std::vector<std::string>>{{"one", "two"}}));
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"three"});
    EXPECT_EQ(theMessages.Said().Strings(), (std::vector<std::string>{"one", "two", "three"}));
    theMessages.Clear();
    EXPECT_TRUE(LogBlocksOf(theMessages).empty());
    EXPECT_TRUE(theMessages.Said().Strings().empty());
}

// Cutting back what was said forgets the texts after the cut as if never said: the blocks they
// ended or belonged to, their pending place and a failure mark among them.
TEST(Messages, TruncatingForgetsTheTextsAfterTheCut) {
    MessageScope scope;
    for (const char* text : {"a", "b"}) theMessages.Push(text);
    theMessages.EndLogBlock();
    theMessages.Push("c");
    theMessages.Push("d");
    theMessages.MarkFailure();
    theMessages.TruncateTo(3);
    EXPECT_EQ(theMessages.Said().Strings(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(LogBlocksOf(theMessages), (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"c"});
    EXPECT_EQ(theMessages.FailureText(), "c");
    theMessages.TruncateTo(1);
    EXPECT_TRUE(LogBlocksOf(theMessages).empty());
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"a"});
    theMessages.Push("e");
    EXPECT_EQ(theMessages.Said().Strings(), (std::vector<std::string>{"a", "e"}));
}

// Why a file failed: the text said just before a fault was raised (or marked), else the last
// text said, in a block or still pending.
TEST(Messages, TheFailureTextIsTheMarkedOneOrElseTheLast) {
    struct Case {
        std::vector<std::string> said;  // "!" marks the text before it, "|" ends a block
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"only"}, "only"},
        {{"a", "b", "|"}, "b"},
        {{"bad section", "!", "unable to load", "error at line"}, "bad section"},
        {{"first fault", "!", "second fault", "!", "after"}, "second fault"},
    };
    for (const Case& c : cases) {
        MessageScope scope;
        for (const std::string& text : c.said) {
            if (text == "!")
                theMessages.MarkFailure();
            else if (text == "|")
                theMessages.EndLogBlock();
            else
                theMessages.Push(text);
        }
        EXPECT_EQ(theMessages.FailureText(), c.failure) << ::testing::PrintToString(c.said);
    }
    MessageScope scope;
    theMessages.Push("raised");
    EXPECT_THROW(ThrowGralmException(100), CGralmException);
    theMessages.Push("caught and logged");
    EXPECT_EQ(theMessages.FailureText(), "raised");
}

TEST(Messages, AFailureReasonGoesWithItsMarkedText) {
    theMessages.Clear();
    theMessages.Push("Cannot open out/A.are for writing");
    theMessages.MarkFailure();
    theMessages.SetFailureReason("Cannot open out/A.are for writing: out: No such file");
    theMessages.Push("later");
    EXPECT_EQ(theMessages.FailureReason(), "Cannot open out/A.are for writing: out: No such file");
    EXPECT_EQ(theMessages.FailureText(), "Cannot open out/A.are for writing");
    // A later mark has its own text; a cut that takes the marked text takes its reason.
    theMessages.MarkFailure();
    EXPECT_EQ(theMessages.FailureReason(), "later");
    theMessages.Clear();
    theMessages.Push("a");
    theMessages.MarkFailure();
    theMessages.SetFailureReason("why a");
    theMessages.TruncateTo(0);
    theMessages.Push("b");
    theMessages.MarkFailure();
    EXPECT_EQ(theMessages.FailureReason(), "b");
    theMessages.Clear();
    EXPECT_EQ(theMessages.FailureReason(), std::nullopt);
}

// A file's scope starts with nothing said and no warning, hands over what the file said, and
// puts back what was pending before; another thread's messages never mix with this one's.
TEST(Messages, AFileScopeKeepsTheFilesMessagesAndWarningsApart) {
    MessageScope scope;
    theMessages.Push("pending before");
    g_nWarnings = 7;
    FileMessages taken;
    {
        FileMessageScope file;
        EXPECT_TRUE(theMessages.Empty());
        EXPECT_EQ(g_nWarnings, 0u);
        std::thread other([] {
            theMessages.Push("other thread");
            ++g_nWarnings;
        });
        other.join();
        theMessages.Push("about the file");
        ++g_nWarnings;
        taken = file.Take();
    }
    EXPECT_EQ(taken.messages.Texts(), std::vector<std::string>{"about the file"});
    EXPECT_EQ(taken.warnings, 1u);
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"pending before"});
    EXPECT_EQ(g_nWarnings, 7u);
}

class LogTest : public ::testing::Test {
  protected:
    std::string LogPath() const { return m_dir / "Vantrel.log"; }

    MessageScope m_scope;
    TempDir m_dir;
};

// The header of one block: computer name, user name in six columns, program and UTC time.
const std::string kHeaderPattern =
    "\r\n[^:\r\n]+:.{6}  Vantrel 1\\.00 - [01][0-9]/[0-3][0-9]/20[0-9]{2} "
    "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]:\r\n";
const std::regex kHeader(kHeaderPattern);

TEST_F(LogTest, EachWriteAppendsOneBlock) {
    CLogFile log(LogPath());
    log.Write(MessageList());
    EXPECT_FALSE(std::filesystem::exists(LogPath())) << "an empty block creates nothing";

    log.Write(ListOf({"first", "second", "third"}));
    log.Write(ListOf({"again"}));

    std::string bytes = ReadFile(LogPath());
    std::smatch header;
    ASSERT_TRUE(std::regex_search(bytes, header, kHeader));
    std::string rest = header.suffix();
    EXPECT_EQ(rest.substr(0, 34), "    first\r\n    second\r\n    third\r\n");
    rest = rest.substr(34);
    ASSERT_TRUE(std::regex_search(rest, header, kHeader));
    EXPECT_EQ(header.position(0), 0);
    EXPECT_EQ(header.suffix().str(), "    again\r\n");
}

// A message read from a data file may span lines: every further line is indented like the first,
// so that none can pass for a header or for a line of a block of its own.
TEST_F(LogTest, EveryLineOfAMessageIsIndented) {
    struct Case {
        std::string message;
        std::string logged;
    };
    const std::string forged = "x\r\n\r\nhost:root    Vantrel 1.00 - 01/01/2026 00:00:00:\r\n";
    const Case cases[] = {
        {"one line", "    one line\r\n"},
        {"two\nlines", "    two\n    lines\r\n"},
        {"crlf\r\nlines", "    crlf\r\n    lines\r\n"},
        {"lone\rreturn", "    lone\r    return\r\n"},
        {"ends in a return\r", "    ends in a return\r    \r\n"},
        {forged,
         "    x\r\n    \r\n    host:root    Vantrel 1.00 - 01/01/2026 00:00:00:\r\n    \r\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(LogPath());
        CLogFile log(LogPath());
        log.Write(ListOf({c.message}));
        std::string bytes = ReadFile(LogPath());
        std::smatch header;
        ASSERT_TRUE(std::regex_search(bytes, header, kHeader));
        EXPECT_EQ(header.position(0), 0);
        EXPECT_EQ(header.suffix().str(), c.logged) << c.message;
    }
}

TEST_F(LogTest, HeaderPadsAndCutsTheUserNameToSixColumns) {
    // 1 January 2001, 02:03:04 UTC
    std::string header = FormatLogHeader(978314584);
    std::string expectedUser = LogUserName().substr(0, 6);
    expectedUser.resize(6, ' ');
    EXPECT_EQ(header, "\r\n" + LogComputerName() + ":" + expectedUser +
                          "  Vantrel 1.00 - 01/01/2001 02:03:04:\r\n");
}

TEST_F(LogTest, AnUnwritableLogLogsTheErrorAndRaises200) {
    CLogFile log(m_dir / "missing-folder/Vantrel.log");
    try {
        log.Write(ListOf({"text"}));
        FAIL() << "no exception";
    } catch (const CGralmException& e) {
        EXPECT_EQ(e.m_nCode, 200u);
    }
    ASSERT_EQ(theMessages.Texts().size(), 1u);
    EXPECT_EQ(theMessages.Texts()[0],
              "ERROR 2 Opening or Writing Log: " + m_dir.Path() + "/missing-folder/Vantrel.log");
}

// The waiting times come from the environment: anything but two times in order, each of them
// a number of seconds up to a day, leaves the usual ones.
TEST(LockWait, TakenOnlyFromTwoTimesInOrder) {
    using std::chrono::milliseconds;
    const struct {
        const char* setting;
        milliseconds notice;
        milliseconds giveUp;
    } cases[] = {
        {"0.2,1", milliseconds(200), milliseconds(1000)},
        {"0,86400", milliseconds(0), milliseconds(86400000)},
        {nullptr, milliseconds(2000), milliseconds(60000)},
        {"", milliseconds(2000), milliseconds(60000)},
        {"5", milliseconds(2000), milliseconds(60000)},
        {"2,1", milliseconds(2000), milliseconds(60000)},
        {"-1,1", milliseconds(2000), milliseconds(60000)},
        {"1,2x", milliseconds(2000), milliseconds(60000)},
        {"nan,nan", milliseconds(2000), milliseconds(60000)},
        {"1,inf", milliseconds(2000), milliseconds(60000)},
        {"1,1e300", milliseconds(2000), milliseconds(60000)},
        {"2,1e10", milliseconds(2000), milliseconds(60000)},
    };
    for (const auto& c : cases) {
        const CLogFile::LockWait wait = LockWaitOf(c.setting);
        EXPECT_EQ(wait.notice, c.notice) << (c.setting ? c.setting : "(none)");
        EXPECT_EQ(wait.giveUp, c.giveUp) << (c.setting ? c.setting : "(none)");
    }
}

TEST(FileErrorCause, ErrnoMapsToTheNearestCause) {
    EXPECT_EQ(FileErrorCause(ENOENT), 2);
    EXPECT_EQ(FileErrorCause(ENOTDIR), 3);
    EXPECT_EQ(FileErrorCause(EMFILE), 4);
    EXPECT_EQ(FileErrorCause(EACCES), 5);
    // A folder opened as a file is denied as a folder that cannot be written is.
    EXPECT_EQ(FileErrorCause(EISDIR), 5);
    EXPECT_EQ(FileErrorCause(EPERM), 5);
    EXPECT_EQ(FileErrorCause(ENXIO), 6);
    EXPECT_EQ(FileErrorCause(ENOSPC), 13);
    EXPECT_EQ(FileErrorCause(EPROTO), 1);
}

// Two processes flushing many blocks into one log at once leave every block whole.
TEST_F(LogTest, TwoProcessesNeverInterleaveTheirBlocks) {
    constexpr int kBlocks = 30;
    constexpr int kLines = 20;
    auto writer = [&](char tag) {
        CLogFile log(LogPath());
        for (int block = 0; block < kBlocks; ++block) {
            std::vector<std::string> lines;
            for (int line = 0; line < kLines; ++line)
                lines.push_back(std::string(1, tag) + " block " + std::to_string(block) + " line " +
                                std::to_string(line));
            log.Write(ListOf(lines));
        }
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            writer('B');
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    writer('A');
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string bytes = ReadFile(LogPath());
    int blocks = 0;
    std::sregex_iterator end;
    std::regex block(kHeaderPattern + "((?:    [AB] block [0-9]+ line [0-9]+\r\n)+)");
    std::size_t covered = 0;
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), block); it != end; ++it) {
        ASSERT_EQ(static_cast<std::size_t>(it->position(0)), covered) << "stray bytes in the log";
        covered += it->length(0);
        std::string lines = (*it)[1];
        char tag = lines[4];
        EXPECT_EQ(lines.find(tag == 'A' ? "    B" : "    A"), std::string::npos)
            << "blocks interleaved";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kLines);
        ++blocks;
    }
    EXPECT_EQ(covered, bytes.size());
    EXPECT_EQ(blocks, 2 * kBlocks);
}

}  // namespace
