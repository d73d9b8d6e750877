/*
 * Copies a folder's metadata through open descriptors; the old folder is read and closed before
 * the new one is opened, so a failed read leaves the new one untouched.
 */
#include "driver/tree_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_attributes.h"

std::optional<std::string> GiveFolderItsOld(const std::string& from, const std::string& written,
                                            const std::string& shown,
                                            std::vector<std::string>& notKept) {
    // A symbolic link as the last path component makes the open fail instead of being followed.
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int old = ::open(from.c_str(), kFlags);
    if (old < 0) return "Cannot read the folder " + from + ": " + std::strerror(errno);
    struct stat info {};
    std::optional<FileAttributes> attributes;
    if (::fstat(old, &info) == 0) attributes = AttributesOf(old);
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(old);
    if (!attributes) return "Cannot read the folder " + from + ": " + std::strerror(error);

    const int made = ::open(written.c_str(), kFlags);
    if (made < 0) return std::nullopt;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    // When the attributes fail the times are not tried, so futimens cannot replace the errno
    // reported below.
    const bool done = ApplyAttributes(made, *attributes, notKept) && ::futimens(made, times) == 0;
    const int why = errno;
    ::close(made);
    if (!done)
        return shown + " lacks the permission bits or times of " + from + ": " + std::strerror(why);
    return std::nullopt;
}
