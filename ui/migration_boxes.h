#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "driver/user_interface.h"

// What a migration started from the desktop shows while it goes. Progress, List Entry dialogs and
// the boxes of each file of an interactive migration go to the dialog's own interface as in a run
// of the convert page. Every other box (a run's summary, what a run that ended early left to say,
// the box a skill or herb table shows even in an automatic run) is kept under its run's heading
// instead: a dozen boxes one after the other would say less than the one box that ends the
// migration, which shows them all.
class MigrationBoxes : public UserInterface {
  public:
    MigrationBoxes(UserInterface& dialog, bool interactive)
        : m_dialog(dialog), m_interactive(interactive) {}

    void ShowBox(const std::string& text) override;
    // Each list is asked once: a later run that needs the same list (the same file, or the same
    // built-in one) takes the first answer. The players' list says it is theirs.
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override;
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override;
    void FileDone(const FileReport& report) override;
    void LogWaiting(const std::string& logFile) override { m_dialog.LogWaiting(logFile); }
    void RunStarting(const KindRun& run) override;
    bool StopRequested() override { return m_dialog.StopRequested(); }

    // The runs' own boxes, each run's under its heading ("Area Files of old/area:") and indented
    // below it; empty when no run said anything.
    const std::string& RunTexts() const { return m_runTexts; }

  private:
    UserInterface& m_dialog;
    bool m_interactive;
    bool m_inFile = false;
    std::string m_heading;  // not yet written above a box of the run
    std::string m_runTexts;
    bool m_playersRun = false;
    struct Answer {
        ListKind kind;
        std::string source;  // the list file as the file system finds it, or the built-in's name
        bool players;
        std::string listText;
        std::optional<std::string> edited;
    };
    std::vector<Answer> m_answers;
};
