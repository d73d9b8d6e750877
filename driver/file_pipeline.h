#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "driver/file_driver.h"

// Converts the files of a run on several threads while the run's own thread takes each file's
// result in the run's order, places its outputs and routes its messages: whatever a user or a
// script sees is what a one-thread run gives. The run's thread converts files too while the one
// it needs next is not ready. Workers go at most a set number of files ahead of the routing, to
// bound memory and the temporary files open at once.
class FilePipeline {
  public:
    // More threads than this would only wait for the run's thread, which places and routes every
    // file, and would keep more files open than a process may.
    static constexpr unsigned kMostThreads = 32;
    static constexpr std::size_t kMostFilesAhead = 128;

    // Converts the file of that index.
    using Convert = std::function<FileResult(std::size_t index)>;

    // Converts files 0 .. fileCount-1 in order on `threads` threads (at most kMostThreads), the
    // run's own among them; with fewer than two (or no thread to be had) Take converts each file
    // itself when it is asked for.
    FilePipeline(std::size_t fileCount, unsigned threads, Convert convert);
    // Stops the workers (a run that ended early) and waits for them.
    ~FilePipeline();
    FilePipeline(const FilePipeline&) = delete;
    FilePipeline& operator=(const FilePipeline&) = delete;

    // The result of file `index`, waiting for it. Files are taken in order, once each, and
    // taking one says that every file before it is routed.
    FileResult Take(std::size_t index);

  private:
    void Work();
    std::optional<FileResult>& Slot(std::size_t index) { return m_results[index % m_ahead]; }

    const std::size_t m_count;
    const std::size_t m_ahead;  // how many files past the routing a worker may start
    // How many files the run's thread waits for at once; no more than the workers may go ahead.
    static constexpr std::size_t kFilesWaitedFor = 8;
    const std::size_t m_batch;
    const Convert m_convert;
    bool m_parallel = false;  // workers convert files beside the run's thread; otherwise Take does

    std::mutex m_mutex;
    std::condition_variable m_moved;          // the routing moved on, or the run ended
    std::condition_variable m_resultArrived;  // for the run's thread
    std::size_t m_next = 0;                   // the next file a worker takes
    std::size_t m_routed = 0;                 // files 0 .. m_routed-1 are routed
    std::size_t m_workersWaiting = 0;
    // The files m_runWaitsFrom .. m_runWaitsTo-1 the run's thread waits for, m_runMisses of
    // them not there yet.
    std::size_t m_runWaitsFrom = 0;
    std::size_t m_runWaitsTo = 0;
    std::size_t m_runMisses = 0;
    bool m_stopping = false;
    // The results of the files past the routing: no more than m_ahead of them are ever
    // converted and not yet taken, so file i has slot i % m_ahead.
    std::vector<std::optional<FileResult>> m_results;
    std::vector<std::thread> m_workers;
};
