// Writes a synthetic game of any size for the benchmarks.
//   vantrel_generate_corpus ROOT [--areas N] [--area-kb KB] [--classes N] [--races N]
//                                [--players N] [--skills N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "bench/game_generator.h"

namespace {

// Returns 2 so that main can pass it straight on as the exit status, which sets a wrong command
// line apart from a failed write, which ends with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: vantrel_generate_corpus ROOT [--areas N] [--area-kb KB] [--classes N]\n"
                 "       [--races N] [--players N] [--skills N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // ROOT has to come first: a leading dash means an option stands in its place, and no folder of
    // that name is made.
    if (argc < 2 || argv[1][0] == '-') return Usage();
    CorpusSize size;
    // Options come in name and value pairs from argv[2] on, so an odd one left at the end has no
    // value and ends in the usage text. A repeated option overwrites the earlier value, and one
    // not given keeps its CorpusSize default.
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage();
        // Read at 64 bits for AreaBytes, which counts a kB as 1000 bytes: --area-kb 250 gives
        // 250000, the default.
        const unsigned long long value = std::strtoull(argv[i + 1], nullptr, 10);
        const char* option = argv[i];
        if (std::strcmp(option, "--areas") == 0)
            size.Areas = static_cast<uint32_t>(value);
        else if (std::strcmp(option, "--area-kb") == 0)
            size.AreaBytes = value * 1000;
        else if (std::strcmp(option, "--classes") == 0)
            size.Classes = static_cast<uint32_t>(value);
        else if (std::strcmp(option, "--races") == 0)
            size.Races = static_cast<uint32_t>(value);
        else if (std::strcmp(option, "--players") == 0)
            size.Players = static_cast<uint32_t>(value);
        else if (std::strcmp(option, "--skills") == 0)
            size.Skills = static_cast<uint32_t>(value);
        else
            return Usage();
    }
    try {
        const uint64_t bytes = GenerateCorpus(argv[1], size);
        // Decimal megabytes: 2,500,000 bytes print as 2.5 MB.
        std::printf("%s: %.1f MB\n", argv[1], static_cast<double>(bytes) / 1e6);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel_generate_corpus: %s\n", error.what());
        return 1;
    }
    return 0;
}
