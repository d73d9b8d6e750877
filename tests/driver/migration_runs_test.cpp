// How a migration carries out the runs it planned: the lists each run takes, and one progress
// line over all of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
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

// Holds the log under a write lock from another process, as another running copy does while it
// writes a block, from the moment the area run starts until the user is told the log is held (or
// ten seconds have passed).
class LogHeldAtTheAreaRun : public RunsSeen {
  public:
    explicit LogHeldAtTheAreaRun(std::string log) : m_log(std::move(log)) {}
    ~LogHeldAtTheAreaRun() override {
        if (m_holder <= 0) return;
        ::close(m_release);
        ::waitpid(m_holder, nullptr, 0);
    }
    void RunStarting(const KindRun& run) override {
        RunsSeen::RunStarting(run);
        if (run.kind->type != kAreaFiles || m_holder > 0) return;
        int ready[2];
        int release[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(release), 0);
        m_holder = ::fork();
        if (m_holder == 0) {
            ::close(release[1]);
            const int fd = ::open(m_log.c_str(), O_RDWR | O_CREAT | O_APPEND, 0600);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)::write(ready[1], &held, 1);
            pollfd told{release[0], POLLIN, 0};
            ::poll(&told, 1, 10000);
            ::_exit(0);
        }
        ::close(release[0]);
        m_release = release[1];
        char held = 'n';
        ASSERT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_EQ(held, 'y');
    }
    void LogWaiting(const std::string& log) override {
        waited.push_back({log, progress.size()});
        if (m_release >= 0) (void)::write(m_release, "x", 1);
    }
    struct Wait {
        std::string log;
        std::size_t progressSteps;  // how many there were by then
    };
    std::vector<Wait> waited;

  private:
    std::string m_log;
    pid_t m_holder = -1;
    int m_release = -1;
};

// A run of a migration tells its user of a log held by another process from its first block on,
// as a run of its own does: the warning of a list that cannot be read, before any file, waits for
// the log too.
TEST(MigrationRuns, ALogHeldElsewhereIsToldOfFromTheRunsFirstBlock) {
    MessageScope messages;
    TempDir dir;
    std::filesystem::copy(SourcePath("examples"), dir / "old",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / "old/classes/class.lst");
    std::filesystem::create_directory(dir / "old/classes/class.lst");  // there, and unreadable
    MigrationSettings settings = SampleMigration(dir);
    settings.oldPath = dir / "old";
    settings.logPath = dir / "held.log";
    LogHeldAtTheAreaRun ui(settings.logPath);
    const MigrationOutcome outcome = Migrate(settings, ui);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    ASSERT_FALSE(ui.waited.empty());
    EXPECT_EQ(ui.waited.front().log, settings.logPath);
    EXPECT_EQ(ui.waited.front().progressSteps, 0u);  // before the area run's first file
    EXPECT_NE(ReadFile(settings.logPath).find("area/../classes/class.lst cannot be read"),
              std::string::npos);
}

}  // namespace
