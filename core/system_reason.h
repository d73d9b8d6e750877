#pragma once

#include <string>

// The system's own words for an error number ("Is a directory" for EISDIR), for the line that
// follows a message saying what failed.
std::string SystemReason(int error);
