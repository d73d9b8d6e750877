// Converts a generated version 0 area of at least 20 MB (or the size given) whose resets visit
// the rooms in random order, through the whole chain (read, convert, write), and compares the
// time with copying the same bytes with cat. Then does the same for an area `factor` times
// larger and reports how the time grew.
//   vantrel_bench_area_convert [megabytes] [factor] [runs]

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "area/area_convert.h"
#include "area/area_reader.h"
#include "area/area_writer.h"
#include "core/messages.h"
#include "skill/skill_slot_table.h"

namespace {

// What GenerateArea wrote: the bytes give the speeds, and the resets are the number that must turn
// up in the converted rooms.
struct Generated {
    uint64_t bytes = 0;
    uint32_t rooms = 0;
    uint32_t resets = 0;
};

// Spell item types and the slots they name; slot 999 is one no skill has.
constexpr int kSpellTypes[] = {2, 3, 4, 10, 26, 60};

// Writes one mobile, object and room per block, all numbered by the same index, so records refer
// to each other by adding that index to a base. The whole program ends if the file cannot be
// opened.
Generated GenerateArea(const std::string& path, uint64_t minimumBytes) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    // About 1 kB of text per block of one mobile, one object, one room and its resets.
    const uint32_t blocks = static_cast<uint32_t>(minimumBytes / 1000 + 1);
    // The bases lie 200000 apart, which keeps the three number ranges separate up to 200000
    // blocks, just under 200 MB. At 20 MB there are 20001 blocks, and the mobiles run from 100000
    // to 120000.
    const uint32_t mobileBase = 100000, objectBase = 300000, roomBase = 500000;

    // The name given here, "Bench", also names the converted file, which Measure deletes as
    // "Bench.are"; the two must change together.
    std::fprintf(out,
                 "#AREA   Bench~\n\n#AUTHOR Bench~\n\n#RANGES\n1 50 0 50\n$\n\n"
                 "#RESETMSG The bench resets.~\n\n#FLAGS\n0 15\n\n#ECONOMY 0 1000\n\n");
    std::fprintf(out, "#MOBILES\n");
    for (uint32_t i = 0; i < blocks; ++i) {
        // A few fields cycle with the index so that neighbours differ: for i = 8 the last three
        // numbers filled in are 8, 1 and 8 (8 % 91, 8 % 7 and 1 << 3).
        std::fprintf(out,
                     "#%u\nguard watchman %u~\nthe watchman~\nA watchman keeps an eye on the "
                     "street.\n~\nHe is tall and stern, and wears the colours of the city "
                     "watch.\nHis boots are polished.\n~\n67&2 0 500 C\n10 20 5 3d8+40 1d8+2\n"
                     "100 0\n108 8 1\n15 13 13 14 15 13 13\n0 0 0 0 0\n%u 2 70 180 %u %u 2\n"
                     "2 2 0 0 0 0 1 2\n>greet_prog 50~\nsay Move along, citizen.\n"
                     "bow $n\n~\n|\n",
                     mobileBase + i, i, i % 91, i % 7, 1u << (i % 5));
    }
    std::fprintf(out, "#0\n\n#OBJECTS\n");
    for (uint32_t i = 0; i < blocks; ++i) {
        // One object in seven has type 5, which is not in the spell list; the others step through
        // kSpellTypes. So i = 6 gives type 5 and i = 7 gives kSpellTypes[1], which is 3.
        const int type = i % 7 == 6 ? 5 : kSpellTypes[i % 6];
        // The second value alternates between the known slot 1 for odd i and the unknown 999 for
        // even i. The slots 3, 26, 16 and 53 after it must be in the table main fills.
        std::fprintf(out,
                     "#%u\nsword watch %u~\na watch sword~\nA watch sword lies here.~\n~\n"
                     "%d 1|16384|8388608 8193 0\n10 %d %d %d %d %d\n8 400 40\n"
                     "E\nsword~\nThe crest of the city watch is etched into the blade.\n"
                     "It is sharp.\n~\nA\n18 2\nA\n19 1\n",
                     objectBase + i, i, type, i % 2 ? 1 : 999, 3, 26, 16, 53);
    }
    std::fprintf(out, "#0\n\n#ROOMS\n");
    for (uint32_t i = 0; i < blocks; ++i) {
        // The rooms form a ring, so both exits lead to rooms that exist. Adding blocks before
        // taking 1 away keeps the unsigned sum from wrapping at i = 0: with 20001 blocks, room
        // 500000 gets 500001 as next and 520000 as previous.
        const uint32_t next = roomBase + (i + 1) % blocks;
        const uint32_t previous = roomBase + (i + blocks - 1) % blocks;
        std::fprintf(out,
                     "#%u\nA Street of the City~\nThe cobbled street runs east and west between "
                     "tall houses.\nLamps hang from iron brackets.\n~\n0 0 1 0 0 0\n"
                     "D1\nThe street goes on.\n~\n~\n0 0 %u 1\nD3\n~\ndoor~\n1 %u %u 2\n"
                     "E\nlamp~\nThe lamp burns with a steady flame.\n~\n"
                     ">rand_prog 5~\nmpecho A cart rattles past.\n~\n|\nS\n",
                     roomBase + i, next, objectBase + i, previous);
    }

    // Every room gets its resets, but the rooms come in random order.
    std::vector<uint32_t> order(blocks);
    // The list holds each index once and shuffling only reorders it, so every room still gets its
    // resets exactly once.
    std::iota(order.begin(), order.end(), 0u);
    // The fixed seed gives the same order on every start with the same standard library, which
    // keeps timings comparable.
    std::shuffle(order.begin(), order.end(), std::mt19937(20261215));
    std::fprintf(out, "#0\n\n#RESETS\n* the watch takes its posts\n");
    for (uint32_t i : order) {
        const uint32_t room = roomBase + i, mobile = mobileBase + i, object = objectBase + i;
        // Thirteen lines per room, a number repeated in the reset count below. The E and G lines
        // name no room, so their place after the M line is what ties them to it.
        std::fprintf(out,
                     "M 0 %u 1 %u\nE 1 %u 0 16\nG 1 %u 0\nB 0 %u 2 0\nO 0 %u 1 %u\n"
                     "P 1 %u 1 %u\nB 0 %u 1 0\nD 0 %u 3 1\nT 0 1 2 %u\nT 2 1 2 3\nH 0 %u 0 0\n"
                     "B 0 %u 3 0\nR 0 %u 4\n",
                     mobile, room, object, object, object, object, room, object, object, object,
                     room, room, object, room, room);
    }
    std::fprintf(out, "S\n\n#SHOPS\n");
    // Every hundredth mobile keeps a shop, starting with the first: 20001 blocks give 201 shops.
    // The repairs below use the same mobiles.
    for (uint32_t i = 0; i < blocks; i += 100)
        std::fprintf(out, " %u  5  9  0  0  0   120  80   0 23    ; watch stores\n",
                     mobileBase + i);
    std::fprintf(out, "0\n\n#REPAIRS\n");
    for (uint32_t i = 0; i < blocks; i += 100)
        std::fprintf(out, " %u  5  9  0   100  1   0 23    ; smith\n", mobileBase + i);
    std::fprintf(out, "0\n\n#SPECIALS\n");
    for (uint32_t i = 0; i < blocks; i += 10)
        std::fprintf(out, "M %u spec_guard\n", mobileBase + i);
    std::fprintf(out, "S\n\n#$\n");

    Generated generated;
    // The position at the end of the file is its size, text still in the buffer included. It has
    // to be asked for before the file is closed.
    generated.bytes = static_cast<uint64_t>(std::ftell(out));
    // Only a warning: the speeds are worked out from the real size, so they hold for a smaller
    // file too.
    if (generated.bytes < minimumBytes)
        std::fprintf(stderr, "the generated area is smaller than asked for\n");
    generated.rooms = blocks;
    // 13 is the number of reset lines written per room above; TimeConversion rejects a run that
    // places any other total, 260013 for 20001 blocks.
    generated.resets = blocks * 13;
    std::fclose(out);
    return generated;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process: on a machine shared with other builds it varies far less
// than the wall clock.
double CpuSeconds() {
    // This clock adds up the time of all threads of the process, so work shared between threads
    // can show more processor time than wall time.
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Zero stands for "no result": a failed measurement returns it, and callers test for it before
// dividing.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Best times of the whole chain over the runs; 0 when a run failed.
Timing TimeConversion(const std::string& input, const std::string& outputDirectory,
                      const CSkillSlotTable& skills, const Generated& generated, int runs) {
    Timing best;
    for (int run = 0; run < runs; ++run) {
        // Emptied for each run, so that a failure prints only the messages of the run that failed.
        theMessages.Clear();
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        // The area is read afresh in every run, because converting and writing each take it over.
        auto area = LoadV14AreaFile(input);
        // These readings all count from cpuStart, so the printout subtracts neighbours: 0.3 after
        // reading, 0.8 after converting and 1.0 at the end mean 0.3, 0.5 and 0.2 seconds.
        const double readCpu = CpuSeconds() - cpuStart;
        std::size_t placed = 0;
        if (area) area = ConvertArea(std::move(area), skills);
        const double convertCpu = CpuSeconds() - cpuStart;
        // Has to come before the write, which takes the area away. The counting falls between two
        // clock readings and so is part of the printed write time.
        if (area)
            for (const CRoomData& room : area->Rooms) placed += room.Resets.size();
        const bool written = area && WriteV2AreaFile(outputDirectory, std::move(area));
        const double seconds = Seconds(start);
        const double cpu = CpuSeconds() - cpuStart;
        std::printf("  run %d: %.3f s; processor: read %.3f s, convert %.3f s, write %.3f s\n",
                    run + 1, seconds, readCpu, convertCpu - readCpu, cpu - convertCpu);
        // A fast run counts only if the file was written and every generated reset ended up in a
        // room.
        if (!written || placed != generated.resets) {
            std::fprintf(stderr, "the area did not convert whole (%zu of %u resets placed):\n%s\n",
                         placed, generated.resets, theMessages.Joined().c_str());
            // One failed run discards the best times of the earlier ones as well.
            return {};
        }
        // A best time of 0 means no run has been kept yet. Wall and processor time are picked
        // separately: runs of 1.2/0.9 and 1.0/1.1 seconds give 1.0 and 0.9.
        if (best.wall == 0 || seconds < best.wall) best.wall = seconds;
        if (best.cpu == 0 || cpu < best.cpu) best.cpu = cpu;
    }
    return best;
}

// The total for all child processes that have ended and been waited for, so a caller takes the
// difference of two readings. User and system time are added together.
double ChildCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Timing TimeCat(const std::string& input, const std::string& output, int runs) {
    const std::string command = "cat '" + input + "' > '" + output + "'";
    Timing best;
    for (int run = 0; run < runs; ++run) {
        // std::system waits for its shell, so the time is complete when read again; it covers the
        // shell as well as cat.
        const double cpuStart = ChildCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) return {};
        const double seconds = Seconds(start);
        const double cpu = ChildCpuSeconds() - cpuStart;
        if (best.wall == 0 || seconds < best.wall) best.wall = seconds;
        if (best.cpu == 0 || cpu < best.cpu) best.cpu = cpu;
    }
    return best;
}

struct Measured {
    double megabytes;
    Timing convert;
    Timing cat;
};

Measured Measure(const std::string& directory, uint64_t megabytes, const CSkillSlotTable& skills,
                 int runs) {
    // Differs from the converted "Bench.are" in the same folder only by case, so the two are
    // separate files only where file names are case-sensitive.
    const std::string input = directory + "/bench.are";
    // A megabyte is a million bytes here and in the size below, so the speeds use the same unit as
    // the request.
    const Generated generated = GenerateArea(input, megabytes * 1000 * 1000);
    const double size = static_cast<double>(generated.bytes) / 1e6;
    std::printf("area file: %.1f MB, %u rooms, %u resets in random room order\n", size,
                generated.rooms, generated.resets);
    const Timing convert = TimeConversion(input, directory, skills, generated, runs);
    const Timing cat = TimeCat(input, directory + "/cat.out", runs);
    // Skipped when either side failed, since its time is then 0 and would be divided by. A ratio
    // of 2 means converting took twice as long as cat.
    if (convert.wall > 0 && cat.wall > 0) {
        std::printf(
            "  best wall clock: convert %.3f s (%.1f MB/s), cat %.3f s (%.1f MB/s), "
            "ratio %.1f\n",
            convert.wall, size / convert.wall, cat.wall, size / cat.wall, convert.wall / cat.wall);
        std::printf(
            "  best processor:  convert %.3f s (%.1f MB/s), cat %.3f s (%.1f MB/s), "
            "ratio %.1f\n",
            convert.cpu, size / convert.cpu, cat.cpu, size / cat.cpu, convert.cpu / cat.cpu);
    }
    ::unlink(input.c_str());
    ::unlink((directory + "/Bench.are").c_str());
    ::unlink((directory + "/cat.out").c_str());
    return {size, convert, cat};
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20;
    const uint64_t factor = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 4;
    // With 0 runs nothing is timed, the times stay 0 and the program ends with 1.
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;

    // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
    // the X characters.
    char directory[] = "/tmp/vantrel-bench-XXXXXX";
    if (!::mkdtemp(directory)) {
        std::perror("mkdtemp");
        return 1;
    }
    CSkillSlotTable skills;
    const char* const names[] = {"armor", "bless", "cure light", "fireball", "identify"};
    // Paired with the names by position, and the same slots GenerateArea puts in its objects; 999
    // is left out on purpose so that the lookup of an unknown slot is timed too.
    const int slots[] = {1, 3, 16, 26, 53};
    for (int i = 0; i < 5; ++i) skills.Insert({names[i], 1, slots[i]});

    const Measured small = Measure(directory, megabytes, skills, runs);
    const Measured large = Measure(directory, megabytes * factor, skills, runs);
    ::rmdir(directory);
    // Only a failed conversion counts here; a failed cat just leaves out the comparison. The test
    // also protects the divisions below.
    if (small.convert.wall <= 0 || large.convert.wall <= 0) return 1;

    // Taken from the sizes really written, which need not differ by exactly the factor asked for.
    // A ratio of 4 prints 4.5 as the allowed growth (4 * 1.125); the figure is for the reader and
    // does not change the exit status.
    const double sizeRatio = large.megabytes / small.megabytes;
    std::printf(
        "%.1fx the size took %.2fx the time, %.2fx the processor time (allowed about "
        "%.2fx)\n",
        sizeRatio, large.convert.wall / small.convert.wall, large.convert.cpu / small.convert.cpu,
        sizeRatio * 1.125);
    return 0;
}
