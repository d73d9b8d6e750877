#pragma once

#include <sys/stat.h>

#include <string>

// A file that a running program saves while it is read (a game server saving a player) is read
// as it was at no single moment: its size, modification time or change time differ from before
// the reading to after it. Such a file is read again, a few times, until it holds still.
inline bool ChangedMeanwhile(const struct stat& before, const struct stat& after) {
    return before.st_size != after.st_size || before.st_mtim.tv_sec != after.st_mtim.tv_sec ||
           before.st_mtim.tv_nsec != after.st_mtim.tv_nsec ||
           before.st_ctim.tv_sec != after.st_ctim.tv_sec ||
           before.st_ctim.tv_nsec != after.st_ctim.tv_nsec;
}

// How many times a file that changed while it was read is read again before it fails.
inline constexpr int kRereadsOfAChangingFile = 3;

// Why a file that never held still while it was read fails.
inline std::string ChangedWhileReadMessage(const std::string& path) {
    return path +
           " changed while it was read, each time it was read: stop the server that writes it "
           "first, then run again.";
}
