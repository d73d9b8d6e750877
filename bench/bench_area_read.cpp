// Reads a generated area file of at least 20 MB (or the size given) a few times and reports the
// best speed.
//   vantrel_bench_area_read [megabytes] [runs]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "area/area_reader.h"
#include "bench/area_generator.h"
#include "core/messages.h"

int main(int argc, char** argv) {
    const uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    char directory[] = "/tmp/vantrel-bench-XXXXXX";
    if (!::mkdtemp(directory)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(directory) + "/bench.are";
    const GeneratedAreaCounts counts = GenerateAreaFile(path, megabytes * 1000 * 1000);
    // Checked before any timing, with the same decimal megabytes that the speeds use.
    if (counts.Bytes < megabytes * 1000 * 1000) {
        std::fprintf(stderr, "the generated file is smaller than asked for\n");
        return 1;
    }
    const double sizeMB = static_cast<double>(counts.Bytes) / 1e6;
    std::printf("area file: %.1f MB, %u mobiles, %u objects, %u rooms, %u resets\n", sizeMB,
                counts.Mobiles, counts.Objects, counts.Rooms, counts.Resets);

    int status = 0;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        // The clock covers the load alone. The checks come after it is read, and the area is freed
        // at the end of each pass, outside the measured time.
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<CAreaDataV2> area = LoadV14AreaFile(path);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A null area is tested first, as the counts are read through it. Comparing all four kinds
        // keeps a reader that drops entries from passing as a fast one.
        if (!area || area->Mobiles.size() != counts.Mobiles ||
            area->Objects.size() != counts.Objects || area->Rooms.size() != counts.Rooms ||
            area->Resets.size() != counts.Resets) {
            std::fprintf(stderr, "the area did not load whole:\n%s\n",
                         theMessages.Joined().c_str());
            // Leaving the loop instead of returning lets the file and directory be removed below.
            status = 1;
            break;
        }
        const double speed = sizeMB / seconds;
        std::printf("run %d: %.3f s, %.1f MB/s\n", run + 1, seconds, speed);
        // Speeds are compared rather than times, so the largest wins. After a failure no best is
        // printed.
        if (speed > best) best = speed;
    }
    if (status == 0) std::printf("best: %.1f MB/s\n", best);

    ::unlink(path.c_str());
    ::rmdir(directory);
    return status;
}
