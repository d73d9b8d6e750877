#include "core/messages.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_files.h"

namespace {

TEST(Messages, NothingIsDroppedOrCut) {
    MessageScope scope;
    for (int i = 0; i < 25; ++i) theMessages.PushFormat("message %d", i);
    std::string longText(1000, 'x');
    theMessages.PushFormat("long %s", longText.c_str());
    ASSERT_EQ(theMessages.Texts().size(), 26u);
    EXPECT_EQ(theMessages.Texts()[25], "long " + longText);

    RecordingUI ui;
    ShowMessages(ui, "extra");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].substr(0, 20), "message 0\nmessage 1\n");
    EXPECT_EQ(ui.boxes[0].substr(ui.boxes[0].size() - 6), "\nextra");
    EXPECT_TRUE(theMessages.Empty());
}

// A diversion takes what its own thread pushes onto theMessages, formatted or not, and nothing
// of other threads; when it ends, pushes reach theMessages (or an outer diversion) again.
TEST(Messages, ADiversionTakesOnlyItsOwnThreadsTexts) {
    MessageScope scope;
    std::vector<std::string> transcript;
    theMessages.SetTranscript(&transcript);
    CMessageStack outer;
    CMessageStack inner;
    std::thread other([&] {
        MessageDiversion toOuter(outer);
        theMessages.Push("outer 1");
        {
            MessageDiversion toInner(inner);
            theMessages.PushFormat("inner %d", 2);
            EXPECT_EQ(&MessageDiversion::Target(), &inner);
        }
        theMessages.PushFormat("outer %d", 3);
        EXPECT_EQ(&MessageDiversion::Target(), &outer);
    });
    other.join();
    EXPECT_EQ(&MessageDiversion::Target(), &theMessages);
    theMessages.Push("main");
    theMessages.SetTranscript(nullptr);
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"outer 1", "outer 3"}));
    EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner 2"});
    EXPECT_EQ(theMessages.Texts(), std::vector<std::string>{"main"});
    EXPECT_EQ(transcript, std::vector<std::string>{"main"});
}

TEST(Messages, ShowMessagesWithoutAnythingToSayShowsNoBox) {
    MessageScope scope;
    RecordingUI ui;
    ShowMessages(ui);
    EXPECT_TRUE(ui.boxes.empty());
    ShowMessages(ui, "\nArea file not converted.");
    EXPECT_EQ(ui.boxes, std::vector<std::string>{"\nArea file not converted."});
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

TEST_F(LogTest, EachFlushAppendsOneBlock) {
    CLogFile log(LogPath());
    FlushToLog(log, true);
    EXPECT_FALSE(std::filesystem::exists(LogPath())) << "an empty flush creates nothing";

    theMessages.Push("first");
    theMessages.Push("two\nlines");
    theMessages.Push("third");
    FlushToLog(log, true);
    theMessages.Push("again");
    FlushToLog(log, false);
    EXPECT_EQ(theMessages.Texts().size(), 1u) << "without the clear flag the messages stay";

    std::string bytes = ReadFile(LogPath());
    std::smatch header;
    ASSERT_TRUE(std::regex_search(bytes, header, kHeader));
    std::string rest = header.suffix();
    EXPECT_EQ(rest.substr(0, 37), "    first\r\n    two\nlines\r\n    third\r\n");
    rest = rest.substr(37);
    ASSERT_TRUE(std::regex_search(rest, header, kHeader));
    EXPECT_EQ(header.position(0), 0);
    EXPECT_EQ(header.suffix().str(), "    again\r\n");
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
    theMessages.Push("text");
    try {
        FlushToLog(log, true);
        FAIL() << "no exception";
    } catch (const CGralmException& e) {
        EXPECT_EQ(e.m_nCode, 200u);
    }
    ASSERT_EQ(theMessages.Texts().size(), 2u);
    EXPECT_EQ(theMessages.Texts()[1],
              "ERROR 2 Opening or Writing Log: " + m_dir.Path() + "/missing-folder/Vantrel.log");
}

TEST(FileErrorCause, ErrnoMapsToTheNearestCause) {
    EXPECT_EQ(FileErrorCause(ENOENT), 2);
    EXPECT_EQ(FileErrorCause(ENOTDIR), 3);
    EXPECT_EQ(FileErrorCause(EMFILE), 4);
    EXPECT_EQ(FileErrorCause(EACCES), 5);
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
            for (int line = 0; line < kLines; ++line)
                theMessages.PushFormat("%c block %d line %d", tag, block, line);
            FlushToLog(log, true);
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
