/*
 * Checks the two ways out for pending messages: one box in the user interface, which empties the
 * store, or a block in the log file, which empties it on request. Both work on the shared
 * theMessages, so each test opens a MessageScope first.
 */
#include "driver/message_routing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/log_reading.h"
#include "tests/support/recording_ui.h"
#include "tests/support/test_files.h"

namespace {

TEST(ShowMessages, OneBoxOfEverythingPendingThenTheExtraText) {
    MessageScope scope;
    RecordingUI ui;
    ShowMessages(ui);
    EXPECT_TRUE(ui.boxes.empty()) << "nothing to say, no box";

    ShowMessages(ui, "\nArea file not converted.");
    for (int i = 0; i < 25; ++i) theMessages.PushFormat("message %d", i);
    ShowMessages(ui, "extra");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0], "\nArea file not converted.");
    EXPECT_EQ(ui.boxes[1].substr(0, 20), "message 0\nmessage 1\n");
    // "message 24", a line end and "extra" make 10 + 1 + 5 = 16 characters.
    EXPECT_EQ(ui.boxes[1].substr(ui.boxes[1].size() - 16), "message 24\nextra");
    EXPECT_TRUE(theMessages.Empty());
}

TEST(FlushToLog, OneBlockPerFlushAndTheMessagesStayUnlessCleared) {
    MessageScope scope;
    TempDir dir;
    CLogFile log(dir / "Vantrel.log");
    FlushToLog(log, true);
    EXPECT_FALSE(std::filesystem::exists(dir / "Vantrel.log")) << "an empty flush creates nothing";

    theMessages.Push("first");
    theMessages.Push("second");
    FlushToLog(log, false);
    EXPECT_EQ(theMessages.Texts().size(), 2u) << "without the clear flag the messages stay";
    FlushToLog(log, true);
    EXPECT_TRUE(theMessages.Empty());
    // The first flush left both messages pending, so the second wrote them again under its own
    // header.
    EXPECT_EQ(ReadLogBlocks(dir / "Vantrel.log"),
              (std::vector<LogBlock>{{"first", "second"}, {"first", "second"}}));
}

}  // namespace
