#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// Destroys what it is handed on a thread of its own, in the order handed over, so that the
// caller goes on while millions of small records are given back to the allocator. The
// destructor waits until everything handed over is destroyed. Whatever is handed over must
// not be shared with the caller any more.
class BackgroundRelease {
  public:
    BackgroundRelease();
    ~BackgroundRelease();
    BackgroundRelease(const BackgroundRelease&) = delete;
    BackgroundRelease& operator=(const BackgroundRelease&) = delete;

    template <class T>
    void Release(T&& owned) {
        Post(std::make_unique<Held<std::decay_t<T>>>(std::forward<T>(owned)));
    }

  private:
    struct Releasable {
        virtual ~Releasable() = default;
    };
    template <class T>
    struct Held final : Releasable {
        explicit Held(T&& value) : held(std::move(value)) {}
        T held;
    };

    void Post(std::unique_ptr<Releasable> item);
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<Releasable>> m_queue;
    bool m_closing = false;
    std::thread m_thread;  // last: started once everything it uses exists
};
