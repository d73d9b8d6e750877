/*
 * Probes the file system afresh on each call and puts what it finds into words, with an empty
 * string for no obstacle. The read check opens the file and judges the open descriptor; the write
 * check looks only at the path and its folder and creates nothing.
 */
#include "core/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_paths.h"

bool IsUnexpandedHome(const std::string& path) {
    if (path.rfind("~/", 0) != 0) return false;
    struct stat info {};
    // lstat does not follow links, so a dangling link under a folder really named "~" still counts
    // as there.
    return ::lstat(path.c_str(), &info) != 0;
}

std::string FileErrorReason(const std::string& path, int error) {
    if (error == EISDIR) return "is a folder";
    std::string reason = std::strerror(error);
    if (error == ENOENT && IsUnexpandedHome(path)) reason += " (the shell did not expand ~)";
    return reason;
}

std::string WhyNotReadable(const std::string& path) {
    // Opened without waiting: a FIFO with no writer would hold us here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileErrorReason(path, errno);
    struct stat info {};
    const int looked = ::fstat(fd, &info);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (looked != 0) return FileErrorReason(path, error);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    return "";
}

std::string CannotReadText(const std::string& path) {
    const std::string why = WhyNotReadable(path);
    return why.empty() ? "" : path + ": " + why;
}

std::string WhyNotWritable(const std::string& path) {
    struct stat info {};
    // A failing stat is no obstacle here: the file may not exist yet.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path + " is a folder";
    const std::string folder = FolderPart(path);
    if (::stat(folder.c_str(), &info) != 0) return folder + ": " + FileErrorReason(folder, errno);
    if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0) return folder + ": " + FileErrorReason(folder, errno);
    return "";
}

std::string WhyNotWritable(const std::string& path, int error) {
    std::string why = WhyNotWritable(path);
    // What the place shows wins over the error number; 0 means no error was met.
    if (why.empty() && error != 0) why = FileErrorReason(path, error);
    return why;
}
