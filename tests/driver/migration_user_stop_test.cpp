// A migration the user asks to stop ends after the files in hand, between files and between
// carry-overs, says so, and leaves NEW as it was.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/log_file.h"
#include "core/messages.h"
#include "driver/migration.h"
#include "driver/run_summary.h"
#include "tests/driver/scripted_ui.h"
#include "tests/support/test_files.h"

namespace {

// Asks to stop once the migration has come to a given file of its own.
class StoppingUi : public ScriptedUi {
  public:
    explicit StoppingUi(std::size_t at) : m_at(at) {}
    void Progress(std::size_t done, std::size_t total, const std::string& file) override {
        ScriptedUi::Progress(done, total, file);
        if (done < total && done >= m_at) m_stop = true;
    }
    bool StopRequested() override { return m_stop; }

  private:
    std::size_t m_at;
    bool m_stop = false;
};

TEST(MigrationStop, StopsAfterTheFilesInHandAndSaysSo) {
    // The first file of a kind's run, and one the migration carries over after every run.
    for (bool duringCarryOver : {false, true}) {
        MessageScope messages;
        TempDir dir;
        MigrationSettings settings;
        settings.oldPath = SourcePath("examples");
        settings.newPath = dir / "new";
        settings.jobs = 1;
        // How many files go through a kind's run, from a migration that is not stopped.
        std::size_t converted = 0;
        {
            TempDir whole;
            MigrationSettings check = settings;
            check.newPath = whole / "new";
            check.checkOnly = true;
            ScriptedUi ui;
            converted = Migrate(check, ui).gathered;
        }
        ASSERT_GT(converted, 2u);
        StoppingUi ui(duringCarryOver ? converted : 1);
        const MigrationOutcome outcome = Migrate(settings, ui);
        EXPECT_TRUE(outcome.stoppedOnRequest);
        EXPECT_FALSE(outcome.Succeeded());
        const std::string summary = MigrationSummaryText(outcome, settings);
        EXPECT_EQ(summary.rfind("The migration was stopped on request: the files after those in "
                                "hand were neither converted nor carried over, and no new list "
                                "was written.\n",
                                0),
                  0u)
            << summary;
        EXPECT_FALSE(std::filesystem::exists(dir / "new/area/area.lst")) << "no new list";
        // What was built is thrown away: NEW is as it was, and nothing is left beside it.
        EXPECT_NE(summary.find("The new installation was not put in place (the migration was "
                               "stopped on request): " +
                               settings.newPath + " is as it was.\n"),
                  std::string::npos)
            << summary;
        EXPECT_TRUE(ListDir(dir.Path()).empty());
        if (duringCarryOver) {
            EXPECT_EQ(outcome.converted + outcome.failed.size(), converted);
            EXPECT_LE(outcome.carried.size(), 1u);
        } else {
            EXPECT_LE(outcome.converted, 2u);
        }
    }
}

}  // namespace
