/*
 * Judges a file by its first 4096 bytes at most, and answers no when it cannot be opened or read.
 */
#include "area/area_probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

bool IsHelpFile(const std::string& path) {
    // Only the start is read: the planner asks this of every area an area list names.
    char start[4096];
    ssize_t length = 0;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        do {
            length = ::read(fd, start, sizeof start);
        } while (length < 0 && errno == EINTR);
        ::close(fd);
    }
    const std::string_view text(start, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view section = text.substr(first);
    constexpr std::string_view kHelps = "#HELPS";
    if (section.substr(0, kHelps.size()) != kHelps) return false;
    // The word must end here: "#HELPSX" is refused. A NUL also ends it, since strchr finds the
    // terminator too.
    return section.size() == kHelps.size() ||
           std::strchr(" \t\r\n", section[kHelps.size()]) != nullptr;
}
