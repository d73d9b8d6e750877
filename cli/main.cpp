#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/run_report.h"
#include "cli/terminal_ui.h"
#include "core/allocator_tuning.h"
#include "core/messages.h"
#include "driver/conversion_run.h"
#include "driver/message_routing.h"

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
    ui.ListPerFile(line.settings.checkOnly);
    const RunOutcome outcome = OnConvert(line.settings, ui);
    ui.RunOver();
    // A run that ended early leaves its messages pending: they are the user's only clue.
    const std::vector<std::string> leftOver = theMessages.Texts();
    ShowMessages(ui);

    if (line.reportPath &&
        !WriteRunReport(*line.reportPath, outcome, line.settings.checkOnly, leftOver)) {
        ShowMessages(ui);
        return 1;
    }
    const bool allConverted = outcome.finished && outcome.converted == outcome.gathered;
    return allConverted ? 0 : 1;
}
