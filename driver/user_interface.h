#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/message_list.h"
#include "core/run_finding.h"
#include "driver/conversion_settings.h"
#include "driver/file_report.h"
#include "driver/kind_run.h"

enum class ListKind { Race, Class };

// Everything a conversion run needs from whoever started it: the desktop dialog, the command
// line and the tests each provide one.
class UserInterface {
  public:
    virtual ~UserInterface() = default;

    // A modal box with the text and an OK button.
    virtual void ShowBox(const std::string& text) = 0;
    // The same box given as its texts, to be joined by line feeds: a user interface that can
    // show them as they are spares a copy of what may be millions of messages. The usual way
    // joins them and calls ShowBox.
    virtual void ShowBoxOf(std::span<const MessageSpan> texts);

    // Lets the user edit a name list ("List Entry"). sourceText tells where the list came from,
    // listText holds one name per line, each followed by CR LF. Returns the edited list text,
    // or nothing when the user cancels the run.
    virtual std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                                const std::string& listText) = 0;

    // Called before each file of a run; a run over many files may show how far it has come.
    virtual void Progress(std::size_t /*done*/, std::size_t /*total*/,
                          const std::string& /*currentFile*/) {}

    // Called after each gathered file, once its messages have been routed.
    virtual void FileDone(const FileReport& /*report*/) {}

    // Called when the log has been held by another process for a while and the run waits for
    // it; the run gives up after a longer while.
    virtual void LogWaiting(const std::string& /*logFile*/) {}

    // Called once at the end of a check run over files of a kind that checks across its files
    // (areas), before the summary, with what the check found (the references that no area of
    // the run defines; possibly none).
    virtual void RunFindings(const std::vector<RunFinding>& /*findings*/) {}

    // Called by a migration before the run of each kind, with the run as planned.
    virtual void RunStarting(const KindRun& /*run*/) {}

    // Asked between files: true when the user wants the run to stop. The run then ends after
    // the files already in hand, keeping what it placed.
    virtual bool StopRequested() { return false; }
};
