#pragma once

// The kinds of data file the converter knows, in the order the dialog lists them.
enum FileType : int {
    kAreaFiles = 0,
    kClassFiles = 1,
    kPlayerFiles = 2,
    kRaceFiles = 3,
    kSkillFiles = 4,
    kHerbFiles = 5,
};
inline constexpr int kFileTypeCount = 6;

// Format versions, the same list for input and output.
enum FormatVersion : int {
    kGralm102a = 0,
    kGralm14 = 1,
    kKestrune1 = 2,
    kKestrune2 = 3,
};
inline constexpr int kVersionCount = 4;
