#include "driver/file_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/run_signals.h"

namespace {

// Files take unequal times, so that workers finish out of order and run as far ahead as they
// may; every file must still come back as its own result, in order, converted once.
struct Conversions {
    explicit Conversions(std::size_t count) : times(count) {}

    FilePipeline::Convert Convert() {
        return [this](std::size_t index) {
            ++times[index];
            if (index % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            FileResult result;
            result.path = std::to_string(index);
            return result;
        };
    }

    std::vector<std::atomic<int>> times;
};

TEST(FilePipeline, GivesEveryFileItsOwnResultInOrderConvertedOnce) {
    struct Case {
        std::size_t files;
        unsigned threads;
    };
    for (const Case& c :
         {Case{0, 4}, Case{1, 1}, Case{1, 4}, Case{5, 2}, Case{1000, 1}, Case{1000, 2},
          Case{1000, 4}, Case{300, FilePipeline::kMostThreads + 8}}) {
        SCOPED_TRACE(std::to_string(c.files) + " files on " + std::to_string(c.threads));
        Conversions conversions(c.files);
        {
            FilePipeline pipeline(c.files, c.threads, conversions.Convert());
            for (std::size_t i = 0; i < c.files; ++i)
                ASSERT_EQ(pipeline.Take(i).path, std::to_string(i));
        }
        for (std::size_t i = 0; i < c.files; ++i) ASSERT_EQ(conversions.times[i], 1) << i;
    }
}

// A stop asked for while files are converted: each file in hand is finished and can be taken,
// no further file is converted, by a worker or by the run's thread, and nothing waits for ever.
TEST(FilePipeline, AStopLetsTheFilesInHandFinishAndStartsNoOther) {
    constexpr std::size_t kFiles = 2000;
    constexpr unsigned kThreads = 4;
    constexpr std::size_t kStopAt = 10;
    std::vector<std::atomic<int>> times(kFiles);
    auto convert = [&](std::size_t index) {
        ++times[index];
        // The file that asks for the stop is a long one: the run's thread, waiting for it,
        // would otherwise convert the files after it itself.
        if (index == kStopAt) run_signals::RequestStopForTest(SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(index == kStopAt ? 30000 : 300));
        FileResult result;
        result.path = std::to_string(index);
        return result;
    };
    {
        FilePipeline pipeline(kFiles, kThreads, convert);
        // Every file up to the one that asked for the stop was in hand by then: each comes back
        // as its own, the last of them after a wait in which the run's thread converts nothing.
        for (std::size_t i = 0; i <= kStopAt; ++i)
            ASSERT_EQ(pipeline.Take(i).path, std::to_string(i));
    }
    run_signals::ClearStopForTest();
    std::size_t converted = 0;
    for (std::size_t i = 0; i < kFiles; ++i) {
        EXPECT_LE(times[i], 1) << i;
        converted += times[i];
    }
    // The file that asked for the stop and those the other threads had in hand, at most.
    EXPECT_GE(converted, kStopAt + 1);
    EXPECT_LE(converted, kStopAt + kThreads);
}

// A run that ends early takes only some files; the workers stop, and none converts a file
// further past the last one taken than it may go ahead.
TEST(FilePipeline, StopsWhenTheRunEndsEarly) {
    constexpr std::size_t kFiles = 2000;
    Conversions conversions(kFiles);
    {
        FilePipeline pipeline(kFiles, 4, conversions.Convert());
        for (std::size_t i = 0; i < 10; ++i) ASSERT_EQ(pipeline.Take(i).path, std::to_string(i));
    }
    std::size_t converted = 0;
    for (const std::atomic<int>& times : conversions.times) converted += times;
    EXPECT_LE(converted, 10 + FilePipeline::kMostFilesAhead);
}

}  // namespace
