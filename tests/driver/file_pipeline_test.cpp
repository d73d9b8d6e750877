#include "driver/file_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
