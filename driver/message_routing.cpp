#include "driver/message_routing.h"

#include <cstddef>
#include <string>
#include <vector>

#include "core/gralm_exception.h"
#include "driver/file_kinds.h"

namespace {

// One box of the pending texts, then the texts given; the pending texts are cleared. Without any
// text no box is shown.
void ShowWith(UserInterface& ui, const MessageSpan& more,
              const std::vector<MessageSpan>& before = {}) {
    std::vector<MessageSpan> parts{theMessages.Pending()};
    parts.insert(parts.end(), before.begin(), before.end());
    parts.push_back(more);
    bool empty = true;
    for (const MessageSpan& part : parts) empty = empty && part.from == part.to;
    if (empty) return;
    ui.ShowBoxOf(parts);
    theMessages.Clear();
}

}  // namespace

void ShowMessages(UserInterface& ui, const char* extra) {
    if (!extra && theMessages.Empty()) return;
    if (extra) theMessages.Push(extra);
    ShowWith(ui, {});
}

void FlushToLog(CLogFile& log, bool clear) {
    const MessageSpan pending[] = {theMessages.Pending()};
    log.Write(pending);
    if (clear) theMessages.Clear();
}

namespace {

// Writes what is pending on this thread and then the texts given to the log, as one block, as
// FlushToLog would had the texts been pushed first; a check writes nothing.
void AddToPending(const MessageSpan& texts) {
    for (std::size_t i = texts.from; i < texts.to; ++i) theMessages.Push((*texts.list)[i]);
}

void WriteBlock(CLogFile& log, bool checkOnly, const MessageSpan& texts, bool clear,
                const MessageList* heading = nullptr) {
    if (!checkOnly) {
        const MessageSpan headingSpan =
            heading ? MessageSpan{heading, 0, heading->Size()} : MessageSpan{texts.list, 0, 0};
        const MessageSpan parts[] = {theMessages.Pending(), headingSpan, texts};
        try {
            log.Write(parts);
        } catch (const CGralmException&) {
            // The log has said why it failed; what it could not take stays pending before that.
            std::string complaint = theMessages.TakeLast();
            AddToPending(headingSpan);
            AddToPending(texts);
            theMessages.Push(complaint);
            theMessages.MarkFailure();
            throw;
        }
    }
    if (clear) theMessages.Clear();
}

}  // namespace

void RouteFileMessages(const FileResult& file, const KindRun& run, CLogFile& log,
                       UserInterface& ui) {
    const FileKind& kind = *run.kind;
    const RunRules& rules = run.rules;
    if (!file.read || file.chain.outcome == ChainOutcome::OtherFile) return;  // nothing to say
    const CMessageStack& said = file.said.messages;
    const std::vector<MessageSpan> blocks = said.LogBlocks();
    for (const MessageSpan& block : blocks) WriteBlock(log, rules.checkOnly, block, true);
    const MessageSpan rest = said.Pending();
    MessageList naming;
    if (rules.logNamesFailedFiles && file.chain.outcome != ChainOutcome::Written)
        naming.Push(file.path + ": not converted");
    const MessageList* heading = naming.Size() > 0 ? &naming : nullptr;
    // A file's box holds every message of the file, those its chain logged early among them (a
    // race's warning about its class list); a skill table's loader logs what it read, which its
    // box leaves to the log.
    const std::vector<MessageSpan> early =
        kind.logAfterGoodFile ? blocks : std::vector<MessageSpan>{};
    if (file.endedInError) {
        // A file that ended in an error is logged and shown, in both modes; its messages stay
        // in the log even when the box is the user's only view.
        WriteBlock(log, rules.checkOnly, rest, false, heading);
        ShowWith(ui, rest, early);
        return;
    }
    if (file.chain.outcome == ChainOutcome::Skipped) {
        AddToPending(rest);  // an output version that is not written: they wait for a box
        return;
    }
    if (kind.logAfterGoodFile) {
        // A run that shows no box after a good file has nothing left to show once it is logged.
        WriteBlock(log, rules.checkOnly, rest, !rules.interactive, heading);
        if (!rules.interactive) return;
    }
    ShowWith(ui, rest, early);
}

FileReport ReportOf(const FileResult& file, const KindRun& run) {
    const FileKind& kind = *run.kind;
    FileReport report;
    report.path = file.path;
    report.converted = file.chain.outcome == ChainOutcome::Written;
    if (report.converted) {
        report.outputPath = file.chain.outputPath;
        report.extraOutputs = file.chain.extraOutputs;
    }
    report.failedOnUnknownSections = file.chain.failedOnUnknownSections;
    report.warnings = file.said.warnings;
    if (report.converted) {
        report.notKept = file.notKept;
        return report;
    }

    const char* version = FormatVersions()[static_cast<std::size_t>(run.inputVersion)].name;
    report.otherFile = file.chain.outcome == ChainOutcome::OtherFile;
    if (!file.read)
        report.failure = std::string(version) + " " + kind.name + " are not read";
    else if (report.otherFile)
        report.failure = std::string("none of the ") + kind.name;
    else if (file.chain.outcome == ChainOutcome::Skipped && !file.endedInError)
        report.failure = NotWrittenReason(kind);
    else if (!file.chain.reason.empty())
        report.failure = file.chain.reason;
    else
        report.failure = file.said.messages.FailureReason().value_or("nothing was written");
    return report;
}
