#include <csignal>
#include <cstdio>
#include <exception>

#include "cli/cli_options.h"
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
    try {
        RunOutcome outcome = OnConvert(line.settings, ui);
        // A run that ended early leaves its messages pending: they are the user's only clue.
        ShowMessages(ui);
        bool allConverted = outcome.finished && outcome.converted == outcome.gathered;
        return allConverted ? 0 : 1;
    } catch (const CGralmException&) {
        ShowMessages(ui);
    } catch (const std::exception& error) {
        ShowMessages(ui);
        std::fprintf(stderr, "vantrel: %s\n", error.what());
    }
    return 1;
}
