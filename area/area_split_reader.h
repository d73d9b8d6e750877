#pragma once

#include <cstdint>
#include <string>

#include "area/area_records.h"

class TextReader;

// From this size on, an area file is read in two halves at once.
inline constexpr uint64_t kReadInHalvesFrom = 16u << 20;

// Reads the sections of an area file, from the reader's place up to "#$", into the area, with
// the records, messages, line numbers and outcome CAreaDataV2::Load gives. A file of at least
// `readInHalvesFrom` bytes is read in two halves at once: this thread finds the first line
// after the middle of the file that opens a list section ("#ROOMS", say), and reads from there
// into an area of its own, its messages kept apart, while a second thread reads the first half
// up to there with the reader given. The second half is taken only when the first arrives
// exactly where it began, between two sections, with the line count the second half began
// with, in the same file, and when the second half set none of the area's own fields; its
// records then follow the first half's, and its messages are pushed after the first half's. In
// every other case the reading goes on from where the first half stopped as if there were no
// second half, which is then dropped. `tookSecondHalf`, when given, tells which way it went.
bool ReadAreaSections(CAreaDataV2& area, TextReader& file, uint32_t& lineCount,
                      const std::string& path, uint64_t readInHalvesFrom = kReadInHalvesFrom,
                      bool* tookSecondHalf = nullptr);
