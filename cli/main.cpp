#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/cli_options.h"
#include "cli/run_report.h"
#include "cli/terminal_ui.h"
#include "core/driver/conversion_run.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

int main(int argc, char** argv) {
    // A file-size limit makes a write fail, which the writers report, instead of ending us.
    std::signal(SIGXFSZ, SIG_IGN);

    CommandLine line = ParseCommandLine(argc, argv);
    if (line.exitNow) return *line.exitNow;

    TerminalUi ui;
    RunReport report;
    ui.ListPerFile(line.settings.checkOnly);
    if (line.reportPath) ui.KeepAccount(&report);

    RunOutcome outcome;
    bool allConverted = false;
    try {
        outcome = OnConvert(line.settings, ui);
        allConverted = outcome.finished && outcome.converted == outcome.gathered;
    } catch (const CGralmException&) {
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel: %s\n", error.what());
    }
    ui.RunOver();
    // A run that ended early leaves its messages pending: they are the user's only clue.
    report.SetLeftOver(theMessages.Texts());
    ShowMessages(ui);

    if (line.reportPath &&
        !report.Write(*line.reportPath, outcome, line.settings.checkOnly, g_nWarnings)) {
        ShowMessages(ui);
        return 1;
    }
    return allConverted ? 0 : 1;
}
