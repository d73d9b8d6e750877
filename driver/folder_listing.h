#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One name in a folder and what it is (S_IFREG, S_IFDIR, S_IFLNK, ...): the folder's own
// listing tells the type, so a walk over a large tree need not look at each file again. A link
// is a link here, never what it leads to.
struct FolderEntry {
    std::string name;
    mode_t type = 0;  // 0: the entry went before it could be looked at
};

// The entries of a folder, "." and ".." left out, in byte order of their names; nothing (and
// errno's value in error) when the folder cannot be read. With a filter, only the names it keeps
// are listed (and looked at).
using FolderNameFilter = std::function<bool(const char* name)>;
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder, int& error,
                                                   const FolderNameFilter& keep = {});

// What the path itself is (S_IFMT bits; a link is not followed); nothing when it is not there.
std::optional<mode_t> LinkType(const std::string& path);
