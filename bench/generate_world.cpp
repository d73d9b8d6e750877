// Writes the installation a migration is measured on: a Gralm 1.4 world of 500 areas with
// 20,000 Gralm 1.02a players, laid out as the server keeps it (see installation_generator.h).
//   vantrel_generate_world ROOT [--seed N] [--areas N] [--players N]
// Prints what it wrote on one line: "files bytes largest_file area_bytes median_area
// largest_area large_areas player_bytes largest_player".

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "bench/installation_generator.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vantrel_generate_world ROOT [--seed N] [--areas N] [--players N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') return Usage();
    InstallationSize size;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage();
        const auto value = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        if (std::strcmp(argv[i], "--seed") == 0)
            size.Seed = value;
        else if (std::strcmp(argv[i], "--areas") == 0)
            size.Areas = value;
        else if (std::strcmp(argv[i], "--players") == 0)
            size.Players = value;
        else
            return Usage();
    }
    try {
        const GeneratedInstallation made = GenerateInstallation(argv[1], size);
        std::printf("%llu %llu %llu %llu %llu %llu %u %llu %llu\n",
                    static_cast<unsigned long long>(made.Files),
                    static_cast<unsigned long long>(made.Bytes),
                    static_cast<unsigned long long>(made.LargestFile),
                    static_cast<unsigned long long>(made.AreaBytes),
                    static_cast<unsigned long long>(made.MedianArea),
                    static_cast<unsigned long long>(made.LargestArea), made.LargeAreas,
                    static_cast<unsigned long long>(made.PlayerBytes),
                    static_cast<unsigned long long>(made.LargestPlayer));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vantrel_generate_world: %s\n", error.what());
        return 1;
    }
    return 0;
}
