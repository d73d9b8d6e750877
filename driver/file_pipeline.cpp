#include "driver/file_pipeline.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/run_signals.h"

namespace {

// How far past the routing workers may go: far enough that a worker seldom waits for the run's
// thread (on two processors four files ahead took a migration 1.07 s, 32 files 0.70 s, 128
// files 0.66 s), and no further than the files kept open meanwhile allow (each file converted
// and not yet placed holds its temporary file open).
std::size_t FilesAhead(unsigned threads) {
    return std::min<std::size_t>(16 * static_cast<std::size_t>(threads),
                                 FilePipeline::kMostFilesAhead);
}

}  // namespace

FilePipeline::FilePipeline(std::size_t fileCount, unsigned threads, Convert convert)
    : m_count(fileCount),
      m_ahead(FilesAhead(std::min(threads, kMostThreads))),
      m_batch(std::min<std::size_t>(kFilesWaitedFor, m_ahead)),
      m_convert(std::move(convert)) {
    threads = std::min(threads, kMostThreads);
    if (threads < 2) return;
    m_parallel = true;  // before any worker starts: they read it
    m_results.resize(m_ahead);
    try {
        // The run's thread is one of them.
        for (unsigned i = 1; i < threads; ++i) m_workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Whatever threads were started do the work; with none, Take does it.
        if (m_workers.empty()) m_parallel = false;
    }
}

FilePipeline::~FilePipeline() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_moved.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

// Waiting and waking cost a system call each: a thread is only woken when it waits.
void FilePipeline::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        while (!m_stopping && m_next < m_count && m_next >= m_routed + m_ahead) {
            ++m_workersWaiting;
            m_moved.wait(lock);
            --m_workersWaiting;
        }
        // A signal's stop lets each worker finish the file in hand and take no other.
        if (m_stopping || m_next >= m_count || run_signals::StopRequested()) return;
        const std::size_t index = m_next++;
        lock.unlock();
        FileResult result = m_convert(index);
        lock.lock();
        Slot(index) = std::move(result);
        // The run's thread is woken once the files it waits for are all there.
        if (index >= m_runWaitsFrom && index < m_runWaitsTo && --m_runMisses == 0)
            m_resultArrived.notify_one();
    }
}

FileResult FilePipeline::Take(std::size_t index) {
    if (!m_parallel) return m_convert(index);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Every file before this one is routed: workers may go that much further. Waiting ones are
    // woken once there is room for a few files, not for each; and always before the run's
    // thread waits itself, so that every file it waits for is converted.
    m_routed = index;
    if (m_workersWaiting > 0 && (!Slot(index) || m_routed + m_ahead >= m_next + m_batch))
        m_moved.notify_all();
    while (!Slot(index)) {
        // While a worker converts the file asked for, the run's thread converts the next one
        // itself rather than sleep: it then seldom waits, and the run needs no thread more than
        // it has processors. Once a signal asked for a stop it converts only the file asked for,
        // when no worker has it in hand.
        const bool stopping = run_signals::StopRequested();
        if (m_next < m_count && m_next < m_routed + m_ahead && (!stopping || m_next == index)) {
            const std::size_t own = m_next++;
            lock.unlock();
            FileResult result = m_convert(own);
            lock.lock();
            Slot(own) = std::move(result);
            continue;
        }
        // The run's thread waits for a few files at once: it is then woken once for them all,
        // not once each.
        m_runWaitsFrom = index;
        m_runWaitsTo = std::min(m_count, index + m_batch);
        // Stopped, the workers take no file past those in hand: it waits for those alone.
        if (stopping) m_runWaitsTo = std::min(m_runWaitsTo, m_next);
        m_runMisses = 0;
        for (std::size_t i = m_runWaitsFrom; i < m_runWaitsTo; ++i) m_runMisses += !Slot(i);
        m_resultArrived.wait(lock, [this] { return m_runMisses == 0; });
        m_runWaitsFrom = m_runWaitsTo = 0;
    }
    FileResult result = std::move(*Slot(index));
    Slot(index).reset();
    return result;
}
