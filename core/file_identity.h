#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <compare>
#include <optional>
#include <string>

// "The same file" has one meaning everywhere: the one the system gives it, by device and inode,
// so that another spelling of a path or a second hard link changes nothing. Where a file is not
// there (yet), paths are compared as they normalise.

// A file as the system tells files apart, whatever path names it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// Of what the path names, links followed; nothing when it is not there.
std::optional<FileIdentity> IdentityOf(const std::string& path);
// Of the path itself: a link is not followed.
std::optional<FileIdentity> LinkIdentityOf(const std::string& path);
// Of an open file.
std::optional<FileIdentity> IdentityOf(int fd);
// Of the file the system described.
FileIdentity IdentityOf(const struct stat& info);

// The path as an absolute one, its "." and ".." parts resolved and the links of the part that
// exists followed; two paths that name one file normalise alike.
std::string NormalisedPath(const std::string& path);

// True when both paths name one existing file, or normalise alike.
bool SameFile(const std::string& a, const std::string& b);
