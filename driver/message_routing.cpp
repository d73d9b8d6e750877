#include "driver/message_routing.h"

#include <string>
#include <vector>

#include "driver/file_kinds.h"

void ShowMessages(UserInterface& ui, const char* extra) {
    if (!extra && theMessages.Empty()) return;
    if (extra) theMessages.Push(extra);
    ui.ShowBox(theMessages.Joined());
    theMessages.Clear();
}

void FlushToLog(CLogFile& log, bool clear) {
    log.Write(theMessages.Texts());
    if (clear) theMessages.Clear();
}

namespace {

void Flush(const ConversionSettings& settings, bool clear) {
    if (!settings.checkOnly)
        FlushToLog(theLog, clear);
    else if (clear)
        theMessages.Clear();
}

void PushAll(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) theMessages.Push(text);
}

}  // namespace

void RouteFileMessages(const FileResult& file, const FileKind& kind,
                       const ConversionSettings& settings, UserInterface& ui) {
    if (!file.read) return;
    const CMessageStack& said = file.said.messages;
    for (const std::vector<std::string>& block : said.LogBlocks()) {
        PushAll(block);
        Flush(settings, true);
    }
    PushAll(said.Texts());
    if (file.endedInError) {
        // A file that ended in an error is logged and shown, in both modes; its messages stay
        // in the log even when the box is the user's only view.
        Flush(settings, false);
        ShowMessages(ui);
        return;
    }
    if (file.chain.outcome == ChainOutcome::Skipped) return;
    if (kind.logAfterGoodFile) Flush(settings, !settings.interactive);
    ShowMessages(ui);
}

FileReport ReportOf(const FileResult& file, const FileKind& kind,
                    const ConversionSettings& settings) {
    FileReport report;
    report.path = file.path;
    report.converted = file.chain.outcome == ChainOutcome::Written;
    if (report.converted) report.outputPath = file.chain.outputPath;
    report.warnings = file.said.warnings;
    report.messages = file.said.messages.Everything();
    if (report.converted) return report;

    const char* version = FormatVersions()[static_cast<std::size_t>(settings.inputVersion)].name;
    if (!file.read)
        report.failure = std::string(version) + " " + kind.name + " are not read";
    else if (file.chain.outcome == ChainOutcome::Skipped && !file.endedInError)
        report.failure = "Only Kestrune 2.xx files are written";
    else
        report.failure = file.said.messages.FailureText().value_or("");
    return report;
}
