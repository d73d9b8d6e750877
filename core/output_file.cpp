#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/messages.h"

namespace {

// New files get the usual permissions (0666 less the umask), not mkstemp's private 0600.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

bool g_dryRun = false;
std::string g_lastCommittedPath;

// What a dry run can tell without creating anything: the folder takes new files.
bool FolderTakesNewFiles(const std::string& dir) {
    const std::string folder = dir.empty() ? "/" : dir;
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A directory in the target's place makes the final rename fail.
bool TargetCanBeReplaced(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

void OutputFile::SetDryRun(bool dryRun) {
    g_dryRun = dryRun;
}

bool OutputFile::IsDryRun() {
    return g_dryRun;
}

const std::string& OutputFile::LastCommittedPath() {
    return g_lastCommittedPath;
}

void OutputFile::ForgetLastCommitted() {
    g_lastCommittedPath.clear();
}

bool OutputFile::DryRunApplies() const {
    return g_dryRun && m_dryRun == DryRun::Honoured;
}

bool IsSafeBaseName(std::string_view name) {
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_used = 0;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_openDry = false;
}

bool OutputFile::Open(const std::string& dir, const std::string& baseName,
                      const std::string& extension) {
    Discard();
    m_failed = false;
    m_path = dir + "/" + baseName + extension;
    if (DryRunApplies()) {
        m_openDry = IsSafeBaseName(baseName) && FolderTakesNewFiles(dir);
        if (m_openDry) return true;
    } else if (IsSafeBaseName(baseName)) {
        // The temporary file lies beside the target, so the final rename stays on one file system.
        std::string pattern = dir + "/." + baseName + extension + ".XXXXXX";
        int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::fchmod(fd, NewFileMode());
            m_fd = fd;
            m_tempPath = std::move(pattern);
            if (!m_buffer) m_buffer = std::make_unique<char[]>(kBufferSize);
            m_used = 0;
            return true;
        }
    }
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    return false;
}

void OutputFile::Flush() {
    std::size_t done = 0;
    while (done < m_used && !m_failed) {
        ssize_t n = ::write(m_fd, m_buffer.get() + done, m_used - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            m_failed = true;
    }
    m_used = 0;
}

void OutputFile::Append(const char* data, std::size_t size) {
    if (size > kBufferSize - m_used) {
        Flush();
        if (size > kBufferSize) {
            // A text larger than the buffer goes to the file at once, in the buffer's place.
            std::size_t done = 0;
            while (done < size && !m_failed) {
                ssize_t n = ::write(m_fd, data + done, size - done);
                if (n > 0)
                    done += static_cast<std::size_t>(n);
                else if (!(n < 0 && errno == EINTR))
                    m_failed = true;
            }
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, data, size);
    m_used += size;
}

void OutputFile::Printf(const char* format, ...) {
    if (m_fd < 0) return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // Formatted once, in place, when the line fits in what is left of the buffer.
    const std::size_t room = kBufferSize - m_used;
    const int length = std::vsnprintf(m_buffer.get() + m_used, room, format, args);
    if (length < 0) {
        m_failed = true;
    } else if (static_cast<std::size_t>(length) < room) {
        m_used += static_cast<std::size_t>(length);
    } else {
        std::string text(static_cast<std::size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, again);
        Append(text.data(), text.size());
    }
    va_end(again);
    va_end(args);
}

void OutputFile::Write(std::string_view text) {
    if (m_fd < 0 || text.empty()) return;
    Append(text.data(), text.size());
}

void OutputFile::WriteStripped(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) break;
        Write(text.substr(start, cr - start));
        start = cr + 1;
    }
    Write(text.substr(start));
}

bool OutputFile::Commit() {
    if (m_openDry) {
        m_openDry = false;
        if (!TargetCanBeReplaced(m_path)) {
            theMessages.PushFormat("Cannot write %s", m_path.c_str());
            return false;
        }
        g_lastCommittedPath = m_path;
        return true;
    }
    if (m_fd < 0) return false;
    Flush();
    bool ok = !m_failed;
    int closed = ::close(m_fd);
    m_fd = -1;
    ok = ok && closed == 0 && ::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok) {
        theMessages.PushFormat("Cannot write %s", m_path.c_str());
        Discard();
        return false;
    }
    m_tempPath.clear();
    g_lastCommittedPath = m_path;
    return true;
}
