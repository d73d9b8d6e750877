#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "cli/cli_options.h"
#include "cli/run_report.h"
#include "cli/terminal_ui.h"
#include "core/driver/conversion_run.h"
#include "core/gralm_exception.h"
#include "core/messages.h"

namespace {

// A large area becomes millions of small records, allocated one by one and released as they
// are written. Three settings of the C library's allocator suit that pattern:
//  - transparent huge pages for the heap: one page fault per 2 MB instead of one per 4 kB,
//    which nearly halves the processor time of a large conversion;
//  - no "fast bins": released records are merged with their free neighbours at once, instead
//    of being parked and then swept up again and again, which cost a large area a sixth of
//    its run time;
//  - the heap grown 64 MB at a time: the second thread that reads half of a large area has a
//    heap of its own, which otherwise grows by a system call every few kilobytes. Memory
//    reserved that way is only resident once used.
// The C library reads these settings only when a program starts, so the program starts itself
// once more with them, unless the user has set tunables of their own; when that fails it
// simply goes on as it is.
constexpr const char* kMallocTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.mxfast=0:glibc.malloc.top_pad=67108864";

void RestartWithMallocTuning(char** argv) {
#ifdef __GLIBC__
    if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
    if (::setenv("GLIBC_TUNABLES", kMallocTunables, 0) != 0) return;
    ::execv("/proc/self/exe", argv);
    ::unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    RestartWithMallocTuning(argv);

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
