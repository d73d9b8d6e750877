/*
 * One worker thread drains a mutex-guarded queue: Post appends an item and wakes it, Run destroys
 * items in order, and the destructor sets the closing flag and joins.
 */
#include "core/background_release.h"

BackgroundRelease::BackgroundRelease() : m_thread([this] { Run(); }) {}

BackgroundRelease::~BackgroundRelease() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BackgroundRelease::Post(std::unique_ptr<Releasable> item) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(item));
    }
    m_wake.notify_one();
}

void BackgroundRelease::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty()) return;  // closing, and nothing left
        std::unique_ptr<Releasable> item = std::move(m_queue.front());
        m_queue.pop_front();
        // The lock is dropped while the item is destroyed, so Post need not wait for a long
        // destructor.
        lock.unlock();
        item.reset();
        lock.lock();
    }
}
