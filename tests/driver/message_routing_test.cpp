/*
 * Checks the two ways pending messages leave theMessages: ShowMessages joins them into one box of
 * the user interface and empties the store, while FlushToLog writes them to the log as one block
 * and empties the store only when told to. Both do nothing when there is nothing to pass on.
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

    // With no message pending, the extra text is enough for a box and keeps its leading line
    // break.
    ShowMessages(ui, "\nArea file not converted.");
    for (int i = 0; i < 25; ++i) theMessages.PushFormat("message %d", i);
    ShowMessages(ui, "extra");
    theMessages.Push("alone");
    ShowMessages(ui);
    // Every pending text, each on its own line in the order said, then the extra text.
    std::string everything;
    for (int i = 0; i < 25; ++i) everything += "message " + std::to_string(i) + "\n";
    everything += "extra";
    EXPECT_EQ(ui.boxes,
              (std::vector<std::string>{"\nArea file not converted.", everything, "alone"}));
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
    // The two messages are still pending from the flush before, so this one writes them again and
    // the log ends with two equal blocks.
    FlushToLog(log, true);
    EXPECT_TRUE(theMessages.Empty());
    EXPECT_EQ(ReadLogBlocks(dir / "Vantrel.log"),
              (std::vector<LogBlock>{{"first", "second"}, {"first", "second"}}));
}

}  // namespace
