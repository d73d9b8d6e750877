#include "core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "core/messages.h"
#include "core/temporary_files.h"

namespace {

std::atomic<bool> g_namedTemporaries{false};

// Each thread keeps the buffer of its last output file for its next one: freeing a block this
// large makes the allocator tidy up its free lists, which cost a run of many small files more
// than all their other allocations together.
thread_local std::unique_ptr<char[]> t_spareBuffer;

std::unique_ptr<char[]> TakeBuffer() {
    if (t_spareBuffer) return std::move(t_spareBuffer);
    return std::make_unique_for_overwrite<char[]>(OutputFile::kBufferSize);
}

// A hidden name beside the target's for a temporary file, a new one at each call. Its length
// does not grow with the target's, so that any name the folder takes will do.
std::string TemporaryName(const std::string& dir) {
    static std::atomic<uint32_t> next{std::random_device()()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    uint32_t n = next.fetch_add(2654435761u);
    std::string path = dir + "/" + kTemporaryPrefix;
    for (int i = 0; i < 6; ++i, n /= 36) path += kLetters[n % 36];
    return path;
}

// A new temporary file of a hidden name in the folder, its name at the path given back: created
// with the usual permissions (0666 less the umask), and only where nothing is, not even a link.
int CreateTemporary(const std::string& dir, mode_t mode, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = TemporaryName(dir);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A new temporary file without a name in the folder; -1 where the file system has no such files,
// or where the process could not name it later (its descriptor is named through /proc).
int CreateUnnamed(const std::string& dir, mode_t mode) {
    static const bool canBeNamed = ::access("/proc/self/fd", X_OK) == 0;
    if (!canBeNamed || g_namedTemporaries) return -1;
    return ::open(dir.empty() ? "/" : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives the unnamed file open at fd the name path, only where nothing is (EEXIST otherwise).
bool NameUnnamed(int fd, const std::string& path) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, link, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// A name longer than file systems take would only fail at the final rename. (A file system that
// takes fewer bytes still fails there, with "Cannot write".)
bool NameFits(const std::string& name) {
    return name.size() <= NAME_MAX;
}

// A directory in the target's place makes the final rename fail.
bool TargetCanBeReplaced(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

bool IsWritableFolder(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool FolderTakesNewFiles(const std::string& dir, bool madeBeforeWriting) {
    if (!madeBeforeWriting) return IsWritableFolder(dir.empty() ? "/" : dir);
    // A folder still to be made can be made when the nearest one above it that is there takes
    // new entries; anything else in the way (a file of that name) makes it impossible.
    std::filesystem::path folder(dir.empty() ? "/" : dir);
    struct stat info {};
    while (::lstat(folder.c_str(), &info) != 0 && errno == ENOENT) {
        std::filesystem::path above = folder.parent_path();
        if (above.empty()) above = ".";
        if (above == folder) break;
        folder = std::move(above);
    }
    return IsWritableFolder(folder.string());
}

bool IsSafeBaseName(std::string_view name) {
    // An empty or blank name would give a hidden file (".race") that the next such file replaces.
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 32 || byte == 127) return false;
    }
    return true;
}

OutputFile::~OutputFile() {
    Discard();
    if (m_buffer && !t_spareBuffer) t_spareBuffer = std::move(m_buffer);
}

void OutputFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_used = 0;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    temporary_files::Forget(m_tempTicket);
    m_tempTicket = -1;
    m_openDry = false;
}

bool OutputFile::Open(const OutputFolder& folder, const std::string& baseName,
                      const std::string& extension) {
    Discard();
    m_failed = false;
    const std::string& dir = folder.path;
    m_folder = dir;
    m_path = dir + "/" + baseName + extension;
    m_guard = folder.guard;
    m_permissions = folder.permissions;
    const bool nameFits = IsSafeBaseName(baseName) && NameFits(baseName + extension);
    if (folder.checkOnly) {
        m_openDry = nameFits && FolderTakesNewFiles(dir, folder.madeBeforeWriting);
        if (m_openDry) return true;
    } else if (nameFits) {
        // The temporary file lies in the target's folder, so that it takes its place there
        // without being copied. A signal can only remove one that has a name.
        // Made with the bits asked for, of which the umask may take some (given back at Commit).
        const mode_t mode = m_permissions.value_or(0666);
        std::string temporary;
        int fd = CreateUnnamed(dir, mode);
        if (fd < 0) fd = CreateTemporary(dir, mode, temporary);
        if (fd >= 0) {
            m_fd = fd;
            m_tempPath = std::move(temporary);
            if (!m_tempPath.empty()) m_tempTicket = temporary_files::Remember(m_tempPath);
            if (!m_buffer) m_buffer = TakeBuffer();
            m_used = 0;
            return true;
        }
    }
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    theMessages.MarkFailure();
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

void OutputFile::UseNamedTemporaries(bool named) {
    g_namedTemporaries = named;
}

bool OutputFile::Refuse(std::string why) {
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    theMessages.Push(std::move(why));
    theMessages.MarkFailure();
    Discard();
    return false;
}

bool OutputFile::FailWrite() {
    theMessages.PushFormat("Cannot write %s", m_path.c_str());
    theMessages.MarkFailure();
    Discard();
    return false;
}

bool OutputFile::CommitCheck() {
    if (m_guard) {
        if (std::optional<std::string> why = m_guard->AwaitTurn(m_path)) return Refuse(*why);
        if (std::optional<std::string> why = m_guard->Refusal(m_path)) return Refuse(*why);
    }
    m_openDry = false;
    if (!TargetCanBeReplaced(m_path)) return FailWrite();
    if (m_guard) m_guard->Placed(m_path, std::nullopt);
    return true;
}

bool OutputFile::Commit() {
    if (m_openDry) return CommitCheck();
    if (m_fd < 0) return false;
    // The bytes are written before the guard is asked, which may wait for the file's turn: only
    // placing the file has to wait.
    Flush();
    if (m_failed) return FailWrite();
    // The file keeps its inode when it takes its place; the bits asked for are its own before.
    std::optional<FileIdentity> identity;
    if (m_guard || m_permissions) {
        struct stat info {};
        if (::fstat(m_fd, &info) != 0) return FailWrite();
        identity = FileIdentity{info.st_dev, info.st_ino};
        if (m_permissions && (info.st_mode & 07777) != (*m_permissions & 07777) &&
            ::fchmod(m_fd, *m_permissions & 07777) != 0)
            return FailWrite();
    }
    const bool unnamed = m_tempPath.empty();
    if (!unnamed) {
        // A named file is closed first: a close that fails leaves nothing in the target's place.
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0) return FailWrite();
    }
    bool judged = false;
    if (m_guard) {
        if (std::optional<std::string> why = m_guard->AwaitTurn(m_path)) return Refuse(*why);
        if (!unnamed || m_guard->JudgesFreePlaces()) {
            if (std::optional<std::string> why = m_guard->Refusal(m_path)) return Refuse(*why);
            judged = true;
        }
    }
    if (unnamed) {
        if (!PlaceUnnamed(judged)) return false;
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0) {
            // What took the target's place may not be whole.
            ::unlink(m_path.c_str());
            return FailWrite();
        }
    } else if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        return FailWrite();
    }
    m_tempPath.clear();
    temporary_files::Forget(m_tempTicket);
    m_tempTicket = -1;
    if (m_guard) m_guard->Placed(m_path, identity);
    return true;
}

bool OutputFile::PlaceUnnamed(bool judged) {
    if (NameUnnamed(m_fd, m_path)) return true;
    if (errno != EEXIST) return FailWrite();
    // Something is in the target's place. When the guard lets it be replaced, the file gets a
    // hidden name beside it first and is then renamed over it, which no reader sees half done.
    if (m_guard && !judged) {
        if (std::optional<std::string> why = m_guard->Refusal(m_path)) return Refuse(*why);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryName(m_folder);
        if (NameUnnamed(m_fd, temporary)) {
            m_tempPath = std::move(temporary);
            m_tempTicket = temporary_files::Remember(m_tempPath);
            if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) return FailWrite();
            return true;
        }
        if (errno != EEXIST) break;
    }
    return FailWrite();
}
