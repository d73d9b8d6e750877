/*
 * Finds out by trying whether a log or a folder can be written, and renames the global log for the
 * life of one object. Both probes open a real file, close it at once and unlink it if they made
 * it, so a refusal can carry the system's own reason. LogForTheRun takes the old name in its
 * constructor and puts it back in its destructor.
 */
#include "ui/log_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/log_file.h"

std::string LogRefusal(const std::string& logFile) {
    struct stat info {};
    const bool there = ::stat(logFile.c_str(), &info) == 0;
    int error = 0;
    if (there && S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else {
        // An existing log is opened without O_TRUNC, so its text survives the probe. O_EXCL makes
        // sure that the file unlinked below is one this call created.
        const int fd = there
                           ? ::open(logFile.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)
                           : ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
        } else {
            ::close(fd);
            if (!there) ::unlink(logFile.c_str());
        }
    }
    if (error == 0) return "";
    return "ERROR " + std::to_string(FileErrorCause(error)) +
           " Opening or Writing Log: " + logFile + "\n\nThe log " + AbsoluteLogPath(logFile) +
           " cannot be written: " + std::strerror(error) +
           ".\nNothing was converted. Choose a log file you can write to under Log file.";
}

std::string WriteRefusal(const std::string& folder) {
    // mkstemp writes the final name over the X's, so unlink gets the real one.
    std::string probe = folder + "/.vantrel-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::string AbsoluteLogPath(const std::string& logFile) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(logFile, error);
    return error ? logFile : absolute.lexically_normal().string();
}

LogForTheRun::LogForTheRun(const std::string& chosen) : m_saved(theLog.FileName()) {
    if (chosen.empty()) return;
    theLog.SetFileName(chosen);
    m_changed = true;
}

LogForTheRun::~LogForTheRun() {
    if (m_changed) theLog.SetFileName(m_saved);
}
