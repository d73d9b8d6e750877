#pragma once

#include <span>

#include "driver/file_kinds.h"

// The parts of a game installation are the kinds' rows (their folder, list file and file name):
// these names stay only until the dialog reads FileKinds() itself.
using InstallationPart = FileKind;

inline std::span<const FileKind> InstallationParts() {
    return FileKinds();
}
