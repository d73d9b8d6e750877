#pragma once

#include <cstdint>
#include <string>

// A fault a check found across the files of a run rather than in one of them (a reference that
// no area of the run defines).
struct RunFinding {
    std::string file;
    uint32_t line = 0;
    std::string text;  // the whole finding as shown, its file and line included
};
