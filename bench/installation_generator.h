#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole game installation as an administrator hands it over for a migration: a Gralm 1.4
// world whose players were saved by Gralm 1.02a, laid out as the server keeps it.
//
//   area/      the areas, help.are (whose first section is #HELPS) and area.lst naming them all
//              in load order, help.are first, "$" at the end
//   classes/   the class files and class.lst
//   races/     the race files and race.lst
//   player/    one folder per first letter, a player file without extension in each
//              (player/a/Aradel)
//   system/    skills.dat and herbs.dat, and system files nothing converts
//   gods/ clans/ boards/   folders the converter does not read
//
// Every size is drawn from the seed, so that one seed always gives the same installation.
struct InstallationSize {
    uint32_t Seed = 1;
    uint32_t Areas = 500;
    uint32_t Players = 20000;
    uint32_t Classes = 30;
    uint32_t Races = 40;
    uint32_t Skills = 400;
    uint32_t Herbs = 60;
};

// What was written, for the benchmark's table and targets.
struct GeneratedInstallation {
    uint64_t Files = 0;
    uint64_t Bytes = 0;
    uint64_t LargestFile = 0;
    uint64_t AreaBytes = 0;    // the areas alone, help.are not counted
    uint64_t MedianArea = 0;   // bytes
    uint64_t LargestArea = 0;  // bytes
    uint32_t LargeAreas = 0;   // of 300 kB or more
    uint64_t PlayerBytes = 0;
    uint64_t LargestPlayer = 0;
};

// The sizes of `count` areas in bytes, in the order they are written: spread as the areas of
// real installations are (median about 40 kB, mean about 65 kB, a few of 300 to 600 kB, none
// under 3 kB), shuffled and varied a little by the seed.
std::vector<uint64_t> AreaSizes(uint32_t count, uint32_t seed);

// Writes the installation under `root` (created; it must not hold one already). Throws
// std::runtime_error when a file cannot be written.
GeneratedInstallation GenerateInstallation(const std::string& root, const InstallationSize& size);
