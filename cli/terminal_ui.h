#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "driver/user_interface.h"

// The user interface of the command line: boxes are printed on standard output, name lists are
// offered on the terminal for editing, and a run over many files shows how far it has come on
// standard error when that is a terminal.
class TerminalUi : public UserInterface {
  public:
    TerminalUi();

    void ShowBox(const std::string& text) override;
    void ShowBoxOf(std::span<const MessageSpan> texts) override;
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override;
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override;
    void FileDone(const FileReport& report) override;
    void RunFindings(const std::vector<RunFinding>& findings) override;
    void LogWaiting(const std::string& logFile) override;
    // A migration's runs follow one another: each one's texts come under a line naming its files.
    void RunStarting(const KindRun& run) override;

    // A check lists every file's path with its messages under it, and the findings after
    // them, instead of showing boxes while a file is at hand.
    void ListPerFile(bool listing) { m_listing = listing; }
    // The run is over, also when it ended inside a file: what is shown now is shown.
    void RunOver() { m_inFile = false; }

  private:
    void ClearProgress();

    bool m_inputIsTerminal;
    bool m_progressIsTerminal;
    bool m_progressShown = false;
    bool m_listing = false;
    bool m_inFile = false;  // between a file's Progress and its FileDone
};

// Lets the user edit a text in $EDITOR (vi when unset). Nothing when the editor could not be
// run or the text could not be read back.
std::optional<std::string> EditInEditor(const std::string& text, const char* nameHint);
