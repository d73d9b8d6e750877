#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "core/log_file.h"
#include "core/run_signals.h"
#include "driver/carry_over.h"
#include "driver/migration.h"
#include "driver/run_summary.h"
#include "tests/driver/log_reading.h"
#include "tests/driver/scripted_ui.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A stop asked for after the migration's first file: no other file is converted or carried
// over, each is named as failed with the stop as its reason, no list is written, and the
// summary says so first.
TEST(MigrationStop, AStopEndsTheMigrationBeforeItsNextFileAndNamesEveryFileLeft) {
    struct StoppingUi : ScriptedUi {
        void FileDone(const FileReport& report) override {
            ScriptedUi::FileDone(report);
            run_signals::RequestStopForTest(SIGTERM);
        }
    };
    MessageScope messages;
    TempDir dir;
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    // The lists are written anew, not counted as files.
    std::size_t filesInGame = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "game"))
        filesInGame += !entry.is_directory() && entry.path().extension() != ".lst";

    MigrationSettings settings;
    settings.oldPath = dir / "game";
    settings.newPath = dir / "new";
    settings.jobs = 1;
    StoppingUi ui;
    const MigrationOutcome outcome = Migrate(settings, ui);
    run_signals::ClearStopForTest();

    EXPECT_EQ(outcome.interrupted, "stopped by SIGTERM");
    EXPECT_FALSE(outcome.Succeeded());
    EXPECT_EQ(outcome.converted, 1u);
    EXPECT_TRUE(outcome.carried.empty());
    std::size_t found = outcome.others.found;
    std::size_t done = outcome.others.converted + outcome.others.carriedOver;
    for (const KindTally& tally : outcome.kinds) {
        found += tally.found;
        done += tally.converted + tally.carriedOver;
    }
    EXPECT_EQ(found, filesInGame);
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(outcome.failed.size(), filesInGame - 1);
    std::size_t stopped = 0;
    for (const FailedFile& file : outcome.failed)
        stopped += file.reason == "not converted: the run was stopped by SIGTERM" ||
                   file.reason == "not done: the migration was stopped by SIGTERM";
    EXPECT_EQ(stopped, outcome.failed.size());
    // What was built is thrown away: NEW is as it was, not there.
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"game"});
    const std::string summary = MigrationSummaryText(outcome, settings);
    EXPECT_EQ(summary.rfind("The migration was stopped by SIGTERM.\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("The new installation was not put in place (the migration was stopped "
                           "by SIGTERM): " +
                           settings.newPath + " is as it was.\n"),
              std::string::npos)
        << summary;
    theLog.SetFileName("Vantrel.log");
}

// A log that cannot be written ends the migration at its first block: the files not done by
// then (every kind's, every carry-over) are named as failed with the log's failure as the
// reason, and no later kind waits on the log again.
TEST(MigrationStop, ALogThatFailsEndsTheMigrationAndNamesEveryFileLeft) {
    struct LogBreakingUi : ScriptedUi {
        explicit LogBreakingUi(fs::path folder) : besideNew(std::move(folder)) {}
        void RunStarting(const KindRun&) override {
            ++runs;
            // The log is in the tree built aside, beside NEW, until the tree takes NEW's place.
            for (const fs::directory_entry& entry : fs::directory_iterator(besideNew)) {
                if (!entry.is_directory() ||
                    entry.path().filename().string().rfind(".new.vantrel-", 0) != 0)
                    continue;
                fs::remove(entry.path() / "Vantrel.log");
                fs::create_directories(entry.path() / "Vantrel.log");
            }
        }
        fs::path besideNew;
        int runs = 0;
    };
    MessageScope messages;
    TempDir dir;
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    MigrationSettings settings;
    settings.oldPath = dir / "game";
    settings.newPath = dir / "new";
    settings.jobs = 1;
    LogBreakingUi ui(dir.Path());
    const MigrationOutcome outcome = Migrate(settings, ui);

    const std::string failure = "ERROR 5 Opening or Writing Log: " + (dir / "new/Vantrel.log");
    EXPECT_EQ(outcome.interrupted, "ended by the log (" + failure + ")");
    EXPECT_EQ(ui.runs, 1);
    EXPECT_EQ(outcome.converted, 1u);  // the first file, converted before its block failed
    EXPECT_TRUE(outcome.carried.empty());
    ASSERT_FALSE(outcome.failed.empty());
    std::size_t byTheLog = 0;
    for (const FailedFile& file : outcome.failed)
        byTheLog += file.reason == failure ||
                    file.reason == "not done: the migration was ended by the log (" + failure + ")";
    EXPECT_EQ(byTheLog, outcome.failed.size());
    // Every other file of the old tree is among them.
    std::size_t filesInGame = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "game"))
        filesInGame += !entry.is_directory() && entry.path().extension() != ".lst";
    EXPECT_EQ(outcome.failed.size(), filesInGame - 1);
}

// A file carried over that a running server keeps saving fails with the message that says so,
// has no copy in the new tree, and its failure is in the log as it happens.
TEST(MigrationLog, AFailedCarryOverIsLoggedAndLeavesNoCopy) {
    MessageScope messages;
    TempDir dir;
    fs::copy(SourcePath("examples"), dir / "game", fs::copy_options::recursive);
    const std::string god = dir / "game/gods/Thalric";
    SetCarryOverReadHookForTest([&](const std::string& path) {
        if (path == god) WriteFile(path, ReadFile(path) + "Gold 1\n");
    });
    MigrationSettings settings;
    settings.oldPath = dir / "game";
    settings.newPath = dir / "new";
    settings.jobs = 1;
    ScriptedUi ui;
    const MigrationOutcome outcome = Migrate(settings, ui);
    SetCarryOverReadHookForTest(nullptr);
    theLog.SetFileName("Vantrel.log");

    const std::string message = god +
                                " changed while it was read, each time it was read: stop the "
                                "server that writes it first, then run again.";
    EXPECT_NE(std::find_if(outcome.failed.begin(), outcome.failed.end(),
                           [&](const FailedFile& file) {
                               return file.path == god && file.reason == message;
                           }),
              outcome.failed.end());
    EXPECT_FALSE(fs::exists(dir / "new/gods/Thalric"));
    EXPECT_EQ(ListDir(dir / "new/gods"), std::vector<std::string>{});
    const std::vector<LogBlock> log = ReadLogBlocks(dir / "new/Vantrel.log");
    EXPECT_NE(std::find(log.begin(), log.end(), LogBlock{"Not carried over: " + god, message}),
              log.end());
}

}  // namespace
