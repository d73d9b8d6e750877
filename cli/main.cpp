#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/migrate_options.h"
#include "cli/run_report.h"
#include "cli/terminal_ui.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/run_signals.h"
#include "core/standard_streams.h"
#include "core/time_zone.h"
#include "driver/conversion_run.h"
#include "driver/gather_files.h"
#include "driver/installation_version.h"
#include "driver/message_routing.h"
#include "driver/migration.h"
#include "driver/run_executor.h"
#include "driver/run_summary.h"

namespace {

int RunCommand(int argc, char** argv) {
    CommandLine line = ParseCommandLine(argc, argv);
    if (line.exitNow) return *line.exitNow;

    const ConversionSettings& settings = line.settings;
    // A folder where the selection wants a file, or a folder of letter folders, would fail in
    // every file: the user is told what to give instead, before anything is read.
    if (const std::string mismatch =
            SelectionMismatchReason(settings, {.allInDir = "-s dir", .migrate = "vantrel migrate"});
        !mismatch.empty()) {
        std::fprintf(stderr, "vantrel: %s\n", mismatch.c_str());
        return 2;
    }
    if (!line.logPath.empty()) theLog.SetFileName(line.logPath);
    TerminalUi ui;
    ui.ListPerFile(settings.checkOnly);
    const RunOutcome outcome = OnConvert(settings, ui);
    ui.RunOver();
    if (outcome.end == RunEnd::Refused) {
        std::fprintf(stderr, "vantrel: %s\n", outcome.refusal.c_str());
        return 2;
    }
    if (outcome.end == RunEnd::NothingGathered)
        std::fprintf(stderr, "vantrel: %s\n", NothingGatheredReason(settings).c_str());
    // What a run that ended early still had to say is the user's only clue.
    ShowTexts(ui, outcome.pending);
    std::fputs(FailedFilesText(FailedFilesOf(outcome)).c_str(), stdout);

    if (!settings.reportPath.empty() &&
        !WriteRunReport(settings.reportPath, outcome, settings.checkOnly, outcome.pending)) {
        ShowMessages(ui);
        return 1;
    }
    const bool allConverted = outcome.Finished() && outcome.converted == outcome.gathered;
    return allConverted ? 0 : 1;
}

int RunMigration(int argc, char** argv) {
    const MigrateCommandLine line = ParseMigrateCommandLine(argc, argv);
    if (line.exitNow) return *line.exitNow;

    const MigrationSettings& settings = line.settings;
    // Areas converted already would only be converted again, with warnings; a check writes
    // nothing and shows those warnings, so it goes on.
    if (!line.force && !settings.checkOnly) {
        if (const std::string area = AreasAlreadyKestrune2(settings.oldPath); !area.empty()) {
            std::fprintf(stderr, "vantrel migrate: %s\n",
                         AreasAlreadyKestrune2Reason(settings.oldPath, area).c_str());
            return 2;
        }
    }
    TerminalUi ui;
    ui.ListPerFile(settings.checkOnly);
    MigrationOutcome outcome = Migrate(settings, ui);
    LogMigrationSummary(outcome, settings);
    ui.RunOver();
    if (!outcome.refusal.empty()) {
        std::fprintf(stderr, "vantrel migrate: %s\n", outcome.refusal.c_str());
        return 2;
    }
    if (!outcome.stopped.empty()) {
        std::fprintf(stderr, "vantrel migrate: %s\n", outcome.stopped.c_str());
        return 1;
    }
    std::fputs(MigrationSummaryText(outcome, settings).c_str(), stdout);
    std::fflush(stdout);
    if (!settings.reportPath.empty() &&
        !WriteMigrationReport(settings.reportPath, outcome, settings)) {
        ShowMessages(ui);
        return 1;
    }
    return outcome.Succeeded() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    OpenMissingStandardStreams();
    ReadTimeZoneOnce();
    // A file-size limit makes a write fail, which the writers report, instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);
    // Interrupted, the run stops between files and leaves no half-written file behind; a closed
    // standard output is a write that fails (said once, at the end), never the end of the run.
    run_signals::Start();

    // A fault of each file ends that file and one outside them ends the run, with a message;
    // what is left (memory run out while the run's last words are shown) ends the program here.
    int status = 1;
    try {
        // "migrate" as the first word moves a whole installation; anything else is one run.
        status = argc > 1 && std::strcmp(argv[1], "migrate") == 0 ? RunMigration(argc - 1, argv + 1)
                                                                  : RunCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("vantrel: not enough memory to go on\n", stderr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel: %s\n", error.what());
    }
    // What a box would show is the user's account of the run: a run whose account was lost
    // (a full disk, a closed file) has not done all it should.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("vantrel: cannot write to standard output\n", stderr);
        if (status == 0) status = 1;
    }
    // A stopped run has given its account: the program ends by the signal that stopped it.
    if (run_signals::StopRequested()) run_signals::EndByStopSignal();
    return status;
}
