#include "core/log_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "core/gralm_exception.h"
#include "core/messages.h"

CLogFile theLog;

namespace {

// The header has room for names of up to 49 characters, as a 50-byte buffer holds.
std::string LimitName(std::string name) {
    if (name.empty()) return "UNKNOWN";
    if (name.size() > 49) name.resize(49);
    return name;
}

}  // namespace

const std::string& LogComputerName() {
    static const std::string name = [] {
        char buffer[256] = {};
        if (::gethostname(buffer, sizeof buffer - 1) != 0) return std::string("UNKNOWN");
        return LimitName(buffer);
    }();
    return name;
}

const std::string& LogUserName() {
    static const std::string name = [] {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found ||
            !found->pw_name)
            return std::string("UNKNOWN");
        return LimitName(found->pw_name);
    }();
    return name;
}

std::string FormatLogHeader(long long utcSeconds) {
    std::time_t seconds = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char when[64];
    std::strftime(when, sizeof when, "%m/%d/%Y %H:%M:%S", &utc);
    std::string header(LogComputerName().size() + 64 + sizeof when, '\0');
    int length = std::snprintf(header.data(), header.size(), "\r\n%s:%-6.6s  %s %s - %s:\r\n",
                               LogComputerName().c_str(), LogUserName().c_str(), g_szAppName,
                               g_szAppVersion, when);
    header.resize(static_cast<std::size_t>(length));
    return header;
}

int FileErrorCause(int err) {
    switch (err) {
        case 0:
            return 0;
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EROFS:
            return 5;
        case EBADF:
        case EISDIR:
            return 6;
        case ESPIPE:
            return 9;
        case EIO:
            return 10;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return 13;
        default:
            return 1;
    }
}

CLogFile::~CLogFile() {
    CloseFile();
}

void CLogFile::CloseFile() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
    m_fd = -1;
}

void CLogFile::Fail(int err) {
    // A block cut short would leave half a header or half a message in the log: the log goes
    // back to the length it had before this block.
    if (m_fd >= 0 && m_blockStart >= 0) {
        while (::ftruncate(m_fd, m_blockStart) != 0 && errno == EINTR) {
        }
    }
    CloseFile();
    theMessages.PushFormat("ERROR %d Opening or Writing Log: %s", FileErrorCause(err),
                           m_fileName.c_str());
    ThrowGralmException(200);
}

void CLogFile::OpenLocked() {
    int fd = ::open(m_fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Fail(errno);
    m_fd = fd;
    m_blockStart = -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(m_fd, F_SETLK, &lock) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EACCES && errno != EAGAIN) Fail(errno);
        // Another copy is writing its block: wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    off_t end = ::lseek(m_fd, 0, SEEK_END);
    if (end < 0) Fail(errno);
    m_blockStart = end;
}

void CLogFile::WriteAll(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(m_fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

void CLogFile::Write(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    std::string lines;
    for (const std::string& text : texts) {
        lines += "    ";
        lines += text;
        lines += "\r\n";
    }
    OpenLocked();
    // The time the block was written, which may be a while after it was ready when another copy
    // held the log.
    WriteAll(FormatLogHeader(static_cast<long long>(std::time(nullptr))) + lines);
    CloseFile();
}
