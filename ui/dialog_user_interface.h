#pragma once

#include <QPointer>
#include <cstddef>
#include <optional>
#include <string>

#include "driver/user_interface.h"

class QProgressDialog;
class QWidget;

// What a conversion run started from the desktop dialog shows: modal boxes and List Entry
// dialogs owned by that dialog, and a progress dialog when the run takes many files. The
// run stays on the user-interface thread; between two files the progress dialog lets the
// window system repaint.
class DialogUserInterface : public UserInterface {
  public:
    // A run over more files than this shows its progress.
    static constexpr std::size_t kProgressAbove = 3;

    explicit DialogUserInterface(QWidget* owner);
    ~DialogUserInterface() override;
    DialogUserInterface(const DialogUserInterface&) = delete;
    DialogUserInterface& operator=(const DialogUserInterface&) = delete;

    void ShowBox(const std::string& text) override;
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override;
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override;

    // Closes the progress dialog; the run is over (also when the run says all files are done).
    void Finish();

  private:
    QWidget* m_owner;
    QPointer<QProgressDialog> m_progress;
};
