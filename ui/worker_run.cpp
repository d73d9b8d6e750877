/*
 * Runs work on a second thread while the calling thread spins an event loop, and carries the
 * work's interface calls back to the window's thread. Each forwarded call blocks the worker until
 * the loop has served it, so the two sides take turns on the window.
 */
#include "ui/worker_run.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <thread>

void WindowThreadInterface::OnWindowThread(const std::function<void()>& call) {
    // A blocking queued call to the current thread would wait on itself for ever, so here the call
    // is made directly.
    if (QThread::currentThread() == m_context->thread()) {
        call();
        return;
    }
    // Blocking until the call returns keeps the callers' by-reference captures alive and lets
    // EditList read its result.
    QMetaObject::invokeMethod(m_context, call, Qt::BlockingQueuedConnection);
}

void WindowThreadInterface::ShowBox(const std::string& text) {
    OnWindowThread([&] { m_window.ShowBox(text); });
}

std::optional<std::string> WindowThreadInterface::EditList(ListKind kind,
                                                           const std::string& sourceText,
                                                           const std::string& listText) {
    std::optional<std::string> edited;
    OnWindowThread([&] { edited = m_window.EditList(kind, sourceText, listText); });
    return edited;
}

void WindowThreadInterface::Progress(std::size_t done, std::size_t total,
                                     const std::string& currentFile) {
    OnWindowThread([&] { m_window.Progress(done, total, currentFile); });
}

void WindowThreadInterface::FileDone(const FileReport& report) {
    OnWindowThread([&] { m_window.FileDone(report); });
}

void WindowThreadInterface::LogWaiting(const std::string& logFile) {
    OnWindowThread([&] { m_window.LogWaiting(logFile); });
}

void WindowThreadInterface::RunFindings(const std::vector<RunFinding>& findings) {
    OnWindowThread([&] { m_window.RunFindings(findings); });
}

void WindowThreadInterface::RunStarting(const KindRun& run) {
    OnWindowThread([&] { m_window.RunStarting(run); });
}

void RunOffTheWindowThread(const std::function<void()>& work) {
    QEventLoop waiting;
    std::exception_ptr fault;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            fault = std::current_exception();
        }
        // Queued, so that work ending before exec() starts still stops the loop; a direct quit
        // that early would be lost.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    // The join comes before fault is read, so the worker's write to it is finished and visible.
    worker.join();
    if (fault) std::rethrow_exception(fault);
}
