#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "core/log_file.h"
#include "core/run_signals.h"
#include "driver/migration.h"
#include "driver/run_summary.h"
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
    EXPECT_FALSE(fs::exists(dir / "new/area/area.lst"));
    EXPECT_FALSE(fs::exists(dir / "new/classes/class.lst"));
    const std::string summary = MigrationSummaryText(outcome, settings);
    EXPECT_EQ(summary.rfind("The migration was stopped by SIGTERM: " + settings.newPath +
                                " holds only what was done before.\n",
                            0),
              0u)
        << summary;
    theLog.SetFileName("Vantrel.log");
}

}  // namespace
