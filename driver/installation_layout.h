#pragma once

#include <span>

#include "core/file_types.h"

// Where a game installation keeps the files of each kind: one row per kind, in the order of the
// kinds (see FileKinds), read by the migration that moves a whole installation.
struct InstallationPart {
    FileType type;
    const char* folder;  // the installation's folder of the kind: "area", "classes", "player"
    // The list in the folder that names the kind's files in the order the server loads them
    // ("area.lst"); nullptr when the kind has none.
    const char* listFile;
    // The one file of the kind in the folder ("skills.dat"); nullptr when the kind has many.
    const char* fileName;
    // The kind's files lie in folders below the folder too (players, one folder per letter).
    bool descends;
    // The list may name files of help texts rather than of the kind (their first section is
    // "#HELPS"): they are carried over and keep their place in the list.
    bool listNamesHelpFiles;
};

// Every part, in the order of FileType.
std::span<const InstallationPart> InstallationParts();
const InstallationPart& InstallationPartOf(int fileType);
