#include "core/driver/file_driver.h"

#include <exception>
#include <new>
#include <optional>

#include "core/driver/chain_table.h"
#include "core/gralm_exception.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/output_file.h"

namespace {

// A file that ended in an error is logged and shown, in both modes; its messages stay in the
// log even when the box is the user's only view.
void RouteAfterError(UserInterface& ui) {
    FlushToLog(theLog, false);
    ShowMessages(ui);
}

ChainOutcome RunChain(const std::string& path, const RunContext& context, UserInterface& ui) {
    std::optional<ChainRow> row = FindChainRow(context.settings.fileType);
    if (!row || !row->Reads(context.settings.inputVersion)) return ChainOutcome::Skipped;

    ChainOutcome outcome = ChainOutcome::NotWritten;
    try {
        outcome = row->chain(path, context);
        // An output version the chain does not write: the loader's messages stay pending.
        if (outcome == ChainOutcome::Skipped) return outcome;
        if (row->logAfterGoodFile) FlushToLog(theLog, !context.settings.interactive);
        ShowMessages(ui);
    } catch (const CGralmException&) {
        RouteAfterError(ui);
    } catch (const std::bad_alloc&) {
        theMessages.PushFormat("Not enough memory to convert %s", path.c_str());
        RouteAfterError(ui);
    } catch (const std::exception& error) {
        theMessages.PushFormat("Unable to convert %s: %s", path.c_str(), error.what());
        RouteAfterError(ui);
    }
    return outcome;
}

// Ends the transcript of a file however the file ends.
struct TranscriptScope {
    explicit TranscriptScope(std::vector<std::string>& transcript) {
        theMessages.SetTranscript(&transcript);
    }
    ~TranscriptScope() { theMessages.SetTranscript(nullptr); }
    TranscriptScope(const TranscriptScope&) = delete;
    TranscriptScope& operator=(const TranscriptScope&) = delete;
};

}  // namespace

bool ConvertFile(const std::string& path, const RunContext& context, UserInterface& ui) {
    FileReport report;
    report.path = path;
    const uint32_t warningsBefore = g_nWarnings;
    OutputFile::ForgetLastCommitted();
    {
        // Everything said about the file, also what a loader logs and clears on its own.
        TranscriptScope transcript(report.messages);
        report.converted = RunChain(path, context, ui) == ChainOutcome::Written;
    }
    report.warnings = g_nWarnings - warningsBefore;
    if (report.converted && !OutputFile::LastCommittedPath().empty())
        report.outputPath = OutputFile::LastCommittedPath();
    ui.FileDone(report);
    return report.converted;
}
