// How a migration carries out the runs it planned: the lists each run takes, and one progress
// line over all of them.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/list_files.h"
#include "core/messages.h"
#include "driver/file_kinds.h"
#include "driver/migration.h"
#include "tests/driver/scripted_ui.h"
#include "tests/support/test_files.h"

namespace {

class RunsSeen : public ScriptedUi {
  public:
    void RunStarting(const KindRun& run) override { headings.push_back(run.kind->word); }
    std::vector<std::string> headings;
};

MigrationSettings SampleMigration(const TempDir& dir) {
    MigrationSettings settings;
    settings.oldPath = SourcePath("examples");
    settings.newPath = dir / "new";
    settings.jobs = 1;
    return settings;
}

// The class and race runs find the same two lists, the player run the built-in races (its
// Gralm 1.02a files number races so) and the same classes: each list is read and asked once,
// and every run that finds it takes what the user made of it.
TEST(MigrationRuns, EachListIsAskedOncePerListFileAndRule) {
    MessageScope messages;
    TempDir dir;
    MigrationSettings settings = SampleMigration(dir);
    settings.interactive = true;
    RunsSeen ui;
    ui.answer = [](const ScriptedUi::ListRequest& request) -> std::optional<std::string> {
        if (request.kind == ListKind::Class) return "Mage\r\nCleric\r\nThief\r\nWarrior\r\n";
        return request.listText;
    };
    const MigrationOutcome outcome = Migrate(settings, ui);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;

    EXPECT_EQ(ui.headings,
              (std::vector<std::string>{"area", "class", "player", "race", "skill", "herb"}));
    ASSERT_EQ(ui.lists.size(), 3u);
    EXPECT_EQ(ui.lists[0].kind, ListKind::Race);
    EXPECT_NE(ui.lists[0].sourceText.find("race.lst"), std::string::npos);
    EXPECT_EQ(ui.lists[1].kind, ListKind::Class);
    EXPECT_NE(ui.lists[1].sourceText.find("class.lst"), std::string::npos);
    EXPECT_EQ(ui.lists[2].kind, ListKind::Race);
    EXPECT_EQ(ui.lists[2].sourceText, kDefaultListSource);
}

// Each run counts its files from where the migration is: the total is the migration's in every
// step, no file comes before one shown earlier, and the last step says the migration is through.
TEST(MigrationRuns, OneProgressLineGoesFromTheFirstFileToTheLast) {
    MessageScope messages;
    TempDir dir;
    RunsSeen ui;
    const MigrationOutcome outcome = Migrate(SampleMigration(dir), ui);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    ASSERT_FALSE(ui.progress.empty());
    const std::size_t total = ui.progress.front().total;
    EXPECT_EQ(total, outcome.gathered + outcome.carried.size());
    std::size_t last = 0;
    for (const ScriptedUi::ProgressStep& step : ui.progress) {
        EXPECT_EQ(step.total, total) << step.file;
        if (step.file.empty()) continue;  // the end of a run
        EXPECT_GE(step.done, last) << step.file;
        last = step.done;
    }
    EXPECT_EQ(ui.progress.back().done, total);
    EXPECT_EQ(ui.progress.back().file, "");
}

// The report's place is kept in the tree being built however the user spells it: an output
// that would take it there is refused, as it is when the report is spelled as NEW is, and is
// never put in place only to be replaced by the report once the migration is over.
TEST(MigrationRuns, NoOutputTakesTheReportsPlaceHoweverItIsSpelled) {
    for (const char* spelling :
         {"new/classes/Mage.class", "./new/classes/Mage.class", "new/../new/classes/Mage.class"}) {
        SCOPED_TRACE(spelling);
        MessageScope messages;
        TempDir dir;
        MigrationSettings settings = SampleMigration(dir);
        settings.reportPath = dir / spelling;
        RunsSeen ui;
        const MigrationOutcome outcome = Migrate(settings, ui);
        ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
        const std::string output = dir / "new/classes/Mage.class";
        const std::string mage = SourcePath("examples") + "/classes/mage.class";
        bool refused = false;
        for (const FailedFile& failed : outcome.failed)
            refused = refused || (failed.path == mage &&
                                  failed.reason.find(output + " is where the report of this run "
                                                              "goes and is not replaced.") !=
                                      std::string::npos);
        EXPECT_TRUE(refused);
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_EQ(ReadFile(dir / "new/classes/class.lst").find("Mage.class"), std::string::npos);
    }
}

}  // namespace
