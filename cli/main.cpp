#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "cli/cli_options.h"
#include "cli/run_report.h"
#include "cli/terminal_ui.h"
#include "core/allocator_tuning.h"
#include "core/driver/conversion_run.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

// Transparent huge pages for the heap (one page fault per 2 MB instead of one per 4 kB) nearly
// halve the processor time of a large conversion, but the C library reads that setting only
// when a program starts. So the program starts itself once more with it, and with the other
// allocator settings of TuneAllocatorForLargeAreas, unless the user has set tunables of their
// own; when that fails it goes on as it is, and TuneAllocatorForLargeAreas makes the others.
void RestartWithMallocTuning(char** argv) {
#ifdef __GLIBC__
    if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
    const std::string tunables = std::string("glibc.malloc.hugetlb=1:") + kAllocatorTunables;
    if (::setenv("GLIBC_TUNABLES", tunables.c_str(), 0) != 0) return;
    ::execv("/proc/self/exe", argv);
    ::unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    RestartWithMallocTuning(argv);
    TuneAllocatorForLargeAreas();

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
