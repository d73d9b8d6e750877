#pragma once

#include <QPointer>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/user_interface.h"
#include "ui/message_box.h"
#include "ui/run_account.h"
#include "ui/url_opener.h"

class QProgressDialog;
class QWidget;

// What a conversion run started from the desktop dialog shows: modal boxes and List Entry
// dialogs owned by that dialog, and a progress dialog when the run takes many files. It lives on
// the window's thread (a run on a thread of its own reaches it through WindowThreadInterface);
// the progress dialog's Cancel, its close button and Escape ask the run to stop after the files
// in hand, as Stop in a file's box does.
//
// A box's icon says whether all went well. A file's box waits until the file is done, when it
// is known whether the file was converted without warnings; the summary warns when a file of
// the run was not converted or when it counts warnings; any other box tells of a problem.
//
// The last box of a run says which files were not converted and why, and offers to open the log
// and the output folder. A box shown once every file is done (the summary) therefore waits until
// the run is over, when the account of its files is known (ShowLastBox).
class DialogUserInterface : public UserInterface {
  public:
    // A run over more files than this shows its progress.
    static constexpr std::size_t kProgressAbove = 3;

    explicit DialogUserInterface(QWidget* owner, UrlOpener opener = OpenWithDesktop);
    ~DialogUserInterface() override;
    DialogUserInterface(const DialogUserInterface&) = delete;
    DialogUserInterface& operator=(const DialogUserInterface&) = delete;

    void ShowBox(const std::string& text) override;
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override;
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override;
    void FileDone(const FileReport& report) override;
    void LogWaiting(const std::string& logFile) override;
    // Answers from any thread: the run asks between files.
    bool StopRequested() override { return m_stopRequested.load(); }

    // The run is to stop after the files in hand (Cancel in the progress window, Stop in a
    // file's box, the window closed during the run).
    void RequestStop();

    // The files whose boxes were not shown after "Don't show again for this run", each with why
    // it had a box, under a heading; empty when there are none. Taken once: the last box shows
    // them.
    QString TakeBoxesNotShown();

    // Shows what is still waiting of a file and closes the progress dialog; the run is over
    // (also when the run says all files are done). A box shown from now on is the last one.
    void Finish();

    // Shows the last box with the account under its texts; a run without a last box but with
    // files not converted gets a box of the account alone.
    void ShowLastBox(const RunAccount& account);

  private:
    void ShowNow(const std::string& text, BoxKind kind);
    void ShowLast(const std::string& text, BoxKind kind, const RunAccount& account);
    void ShowWaitingBoxes(BoxKind kind, const FileReport* file = nullptr);
    void ShowHeldBox();
    BoxKind KindOutsideAFile(const std::string& text) const;
    void OpenProgress();
    void CloseProgress();

    QWidget* m_owner;
    UrlOpener m_opener;
    QPointer<QProgressDialog> m_progress;
    bool m_inFile = false;
    bool m_filesOver = false;                 // every file of the run is done
    std::vector<std::string> m_waitingBoxes;  // the boxes of the file at hand
    std::optional<std::string> m_lastBox;     // shown once every file was done
    std::size_t m_filesNotConverted = 0;
    std::atomic<bool> m_stopRequested{false};
    // "Don't show again for this run" was chosen: a file's boxes are not shown, but the last box
    // names each such file with why its box would have been shown.
    bool m_fileBoxesHidden = false;
    std::vector<std::pair<std::string, std::string>> m_boxesNotShown;
};

// A fault that ended a run is shown with what was logged so far; when even that cannot be shown
// for want of memory, the user still learns that the run failed.
void ShowRunFault(UserInterface& ui, const std::exception& error);
