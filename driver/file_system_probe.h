#pragma once

#include <optional>
#include <string>

// What a file system fails to keep of what a migration gives each file: a FAT or exFAT volume
// keeps no owners or permission bits, and a network share may squash root's owners.
struct FileSystemLimits {
    bool permissionBits = true;
    bool setIdBits = true;
    bool owners = true;  // root can give a file another user's owner

    bool KeepsAll() const { return permissionBits && setIdBits && owners; }
    // "permission bits and owners": what is not kept, for a user to read.
    std::string Lacking() const;
};

// What the file system of the folder keeps, found by giving a file that never has a name there
// the bits and owner a migration gives (a check only asks the kind of file system, and writes
// nothing). Looked for in the nearest folder of the path that is there.
FileSystemLimits ProbeFileSystem(const std::string& path, bool checkOnly);

// The first file or folder of the old tree that the file system's limits would expose or change:
// one that is not readable by everyone where permission bits are not kept, a set-ID file where
// those bits or owners are not kept. Nothing when there is none.
std::optional<std::string> ExposedByLimits(const FileSystemLimits& limits,
                                           const std::string& oldRoot);
