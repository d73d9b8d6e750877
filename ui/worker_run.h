#pragma once

#include <QObject>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/user_interface.h"

// Stands on a run's own thread for an interface that lives on the window's thread: each call
// waits while the window's thread makes it, so the window sees the run's calls in the order a
// run on its own thread would make them. Whether to stop is asked of the interface directly,
// which answers from any thread.
class WindowThreadInterface : public UserInterface {
  public:
    WindowThreadInterface(UserInterface& window, QObject* windowThreadObject)
        : m_window(window), m_context(windowThreadObject) {}

    void ShowBox(const std::string& text) override;
    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override;
    void Progress(std::size_t done, std::size_t total, const std::string& currentFile) override;
    void FileDone(const FileReport& report) override;
    void LogWaiting(const std::string& logFile) override;
    void RunFindings(const std::vector<RunFinding>& findings) override;
    void RunStarting(const KindRun& run) override;
    bool StopRequested() override { return m_window.StopRequested(); }

    // Makes the call on the window's thread and waits for it.
    void OnWindowThread(const std::function<void()>& call);

  private:
    UserInterface& m_window;
    QObject* m_context;
};

// Does the work on a thread of its own while the window's thread goes on answering the user
// (repaints, the progress window's Cancel, the boxes the work asks for), and returns once the
// work is done. A fault of the work is raised again here.
void RunOffTheWindowThread(const std::function<void()>& work);
