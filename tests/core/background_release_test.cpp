/*
 * Hands lists of numbered witnesses, then one lone witness, to a BackgroundRelease and checks the
 * order and the thread of their destruction. Each witness writes its number into a mutex-guarded
 * log, declared before the inner scope so that it outlives the releasing object. The end of that
 * scope is where the threads meet: the log must be complete once the destructor has returned.
 */
#include "core/background_release.h"

#include <gtest/gtest.h>

#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Notes, when destroyed, its number and whether it was destroyed on the caller's thread.
struct Witness {
    struct Log {
        std::mutex mutex;
        std::vector<int> order;
        bool onCallerThread = false;
        std::thread::id caller = std::this_thread::get_id();
    };

    Witness(Log& log, int number) : log(&log), number(number) {}
    // The source loses its log, so a moved-from witness notes nothing and a number is logged by
    // its last holder alone.
    Witness(Witness&& other) noexcept : log(other.log), number(other.number) {
        other.log = nullptr;
    }
    ~Witness() {
        if (!log) return;
        std::lock_guard<std::mutex> lock(log->mutex);
        log->order.push_back(number);
        if (std::this_thread::get_id() == log->caller) log->onCallerThread = true;
    }

    Witness::Log* log;
    int number;
};

}  // namespace

TEST(BackgroundRelease, DestroysEverythingHandedOverInOrderOnItsOwnThreadBeforeItEnds) {
    Witness::Log log;
    std::vector<int> expected;
    {
        BackgroundRelease release;
        for (int batch = 0; batch < 50; ++batch) {
            std::list<Witness> records;
            for (int i = 0; i < 20; ++i) {
                records.emplace_back(log, batch * 20 + i);
                expected.push_back(batch * 20 + i);
            }
            release.Release(std::move(records));
        }
        release.Release(Witness(log, 1000));
        expected.push_back(1000);
    }
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.order, expected);
    EXPECT_FALSE(log.onCallerThread);
}

TEST(BackgroundRelease, EndsAtOnceWhenNothingWasHandedOver) {
    BackgroundRelease release;
}
