#include "core/log_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_format.h"

CLogFile theLog;

namespace {

// The header has room for names of up to 49 characters, as a 50-byte buffer holds.
std::string LimitName(std::string name) {
    if (name.empty()) return "UNKNOWN";
    if (name.size() > 49) name.resize(49);
    return name;
}

// One message line: indented, and every further line of the message indented like its first
// (after a line feed, and after a carriage return that no line feed follows).
void AppendLogLine(std::string& bytes, std::string_view text) {
    bytes += "    ";
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes += text[i];
        const bool lineEnds =
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        if (lineEnds) bytes += "    ";
    }
    bytes += "\r\n";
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
    return FormatText("\r\n%s:%-6.6s  %s %s - %s:\r\n", LogComputerName().c_str(),
                      LogUserName().c_str(), g_szAppName, g_szAppVersion, when);
}

// The platform's cause codes, from the system's errors:
//   0 none                  no error
//   2 file not found        ENOENT
//   3 bad path              ENOTDIR, ENAMETOOLONG, ELOOP
//   4 too many open files   EMFILE, ENFILE
//   5 access denied         EACCES, EPERM, EROFS, EISDIR (a folder cannot be opened as a file)
//   6 invalid file          EBADF, ENXIO (a socket, a device that is not there), and a log that
//                           is no regular file (a FIFO, a device, a socket: see OpenLocked)
//   9 bad seek              ESPIPE
//  10 hard I/O error        EIO
//  11 sharing violation     EAGAIN (held by another process for longer than the run waits)
//  13 disk full             ENOSPC, EDQUOT, EFBIG
//   1 generic               anything else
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
        case EISDIR:
            return 5;
        case EBADF:
        case ENXIO:
            return 6;
        case EAGAIN:
            return 11;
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
    m_locked = false;
}

void CLogFile::Fail(int err) {
    FailWithCause(FileErrorCause(err));
}

void CLogFile::FailWithCause(int cause) {
    // A block cut short would leave half a header or half a message in the log: the log goes
    // back to the length it had before this block. Every write appends, so the part of the
    // block written ends where the file offset is.
    if (m_fd >= 0 && m_blockWritten > 0) {
        const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
        while (end >= 0 && ::ftruncate(m_fd, end - m_blockWritten) != 0 && errno == EINTR) {
        }
    }
    CloseFile();
    theMessages.PushFormat("ERROR %d Opening or Writing Log: %s", cause, m_fileName.c_str());
    ThrowGralmException(200);
}

void CLogFile::OpenLocked() {
    if (m_fd < 0) {
        // Each write goes to the end of the file as it is then, with no seek of its own. A new log
        // is the user's alone: it quotes lines of player files, which hold password hashes; an
        // old one keeps the bits it has.
        // A FIFO or a device would take the blocks and lose them, or hang the run once no one
        // reads them: the open may not wait for a reader nor make a terminal ours, and only a
        // regular file is written to.
        const int fd =
            ::open(m_fileName.c_str(),
                   O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd < 0) Fail(errno);
        struct stat info {};
        const int statError = ::fstat(fd, &info) != 0 ? errno : 0;
        if (statError != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            if (statError != 0) Fail(statError);
            FailWithCause(kNotARegularFile);
        }
        m_fd = fd;
    }
    m_blockWritten = -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    static const LockWait wait = LockWaitOf(std::getenv("VANTREL_LOG_WAIT"));
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        if (::fcntl(m_fd, F_SETLK, &lock) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EACCES && errno != EAGAIN) Fail(errno);
        // Another copy is writing its block: wait for it, but not for ever.
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= wait.giveUp) Fail(EAGAIN);
        if (!told && waited >= wait.notice && m_waitingNotice) {
            told = true;
            m_waitingNotice();
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(500), wait.giveUp - waited));
    }
    m_locked = true;
    m_blockWritten = 0;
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
        m_blockWritten += n;
    }
}

void CLogFile::Write(std::span<const MessageSpan> parts) {
    bool any = false;
    for (const MessageSpan& part : parts) any = any || part.from < part.to;
    if (!any) return;
    OpenLocked();
    // The time the block is written, which may be a while after it was ready when another copy
    // held the log. A large block goes out a piece at a time, the lock held throughout.
    constexpr std::size_t kPiece = 1 << 16;
    // The block is made in a buffer kept from block to block.
    std::string& bytes = m_block;
    bytes = Header(static_cast<long long>(std::time(nullptr)));
    for (const MessageSpan& part : parts) {
        for (std::size_t i = part.from; i < part.to; ++i) {
            AppendLogLine(bytes, (*part.list)[i]);
            if (bytes.size() >= kPiece) {
                WriteAll(bytes);
                bytes.clear();
            }
        }
    }
    WriteAll(bytes);
    EndBlock();
}

const std::string& CLogFile::Header(long long utcSeconds) {
    // The blocks of one second share their header: strftime looks the time zone up each time.
    if (utcSeconds != m_headerTime) {
        m_header = FormatLogHeader(utcSeconds);
        m_headerTime = utcSeconds;
    }
    return m_header;
}

void CLogFile::EndBlock() {
    if (!m_keptOpen) {
        CloseFile();
        return;
    }
    LetGo();
}

void CLogFile::LetGo() {
    if (!m_locked) return;
    // Another copy may write its block now; this one keeps the file open for its next.
    m_locked = false;
    struct flock unlock {};
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    if (::fcntl(m_fd, F_SETLK, &unlock) != 0) CloseFile();
}

void CLogFile::KeepOpen(bool keep) {
    m_keptOpen = keep;
    if (!keep) CloseFile();
}

CLogFile::LockWait LockWaitOf(const char* setting) {
    CLogFile::LockWait wait;
    if (!setting) return wait;
    char* end = nullptr;
    const double notice = std::strtod(setting, &end);
    if (end == setting || *end != ',') return wait;
    const char* rest = end + 1;
    const double giveUp = std::strtod(rest, &end);
    // Up to a day, and never a value that is not a number: a time out of range has no
    // milliseconds to be counted in.
    constexpr double kLongest = 24 * 60 * 60;
    if (end == rest || *end != '\0' || !(notice >= 0 && notice <= giveUp && giveUp <= kLongest))
        return wait;
    auto milliseconds = [](double seconds) {
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    };
    return {milliseconds(notice), milliseconds(giveUp)};
}
