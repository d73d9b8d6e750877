#include "core/unplaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "core/file_access.h"
#include "core/messages.h"
#include "core/system_reason.h"
#include "core/temporary_files.h"

namespace {

std::atomic<bool> g_namedTemporaries{false};
std::atomic<bool> g_namedThroughProc{false};

// How this process gives unnamed files a name: by their descriptor (linkat with AT_EMPTY_PATH,
// which Linux allows the process that opened the file from 6.10 on, and before that only with
// CAP_DAC_READ_SEARCH), through /proc, or not at all.
enum class Naming { Unknown, ByDescriptor, ThroughProc, Impossible };
std::atomic<Naming> g_naming{Naming::Unknown};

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
// only where nothing is, not even a link.
int CreateNamed(const std::string& dir, mode_t mode, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = TemporaryName(dir);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int OpenUnnamed(const std::string& dir, mode_t mode) {
    return ::open(dir.empty() ? "/" : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// Gives the unnamed file open at fd the name path, one way or the other, only where nothing is
// (EEXIST otherwise). By its descriptor the kernel finds the file at once; through /proc it
// walks a path of four parts first.
bool NameUnnamedBy(Naming way, int fd, const std::string& path) {
    if (way == Naming::ByDescriptor)
        return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, link, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool NameUnnamed(int fd, const std::string& path) {
    return NameUnnamedBy(g_naming, fd, path);
}

// An older kernel may not let the process name a file by its descriptor, and a container may
// leave out or hide /proc: before the first output is written unnamed, one such file is made in
// its folder and named the first way that works.
Naming NamingIn(const std::string& dir) {
    const int fd = OpenUnnamed(dir, 0600);
    if (fd < 0) return Naming::Impossible;
    Naming found = Naming::Impossible;
    for (const Naming way : {Naming::ByDescriptor, Naming::ThroughProc}) {
        if (way == Naming::ByDescriptor && g_namedThroughProc) continue;
        const std::string probe = TemporaryName(dir);
        if (NameUnnamedBy(way, fd, probe)) {
            ::unlink(probe.c_str());
            found = way;
            break;
        }
    }
    ::close(fd);
    return found;
}

// A new temporary file without a name in the folder; -1 where the file system has no such files,
// or where the process cannot name them.
int CreateUnnamed(const std::string& dir, mode_t mode) {
    if (g_namedTemporaries || g_naming == Naming::Impossible) return -1;
    const int fd = OpenUnnamed(dir, mode);
    if (fd < 0) return -1;
    // Decided on a folder that takes unnamed files, whatever folder comes first. Two threads may
    // both try: they find the same.
    if (g_naming == Naming::Unknown) g_naming = NamingIn(dir);
    if (g_naming != Naming::Impossible) return fd;
    ::close(fd);
    return -1;
}

// A directory in the target's place makes the final rename fail.
bool TargetCanBeReplaced(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

void UnplacedFile::UseNamedTemporaries(bool named) {
    g_namedTemporaries = named;
}

void UnplacedFile::NameThroughProc(bool throughProc) {
    g_namedThroughProc = throughProc;
    g_naming = Naming::Unknown;  // found again by the next unnamed file
}

UnplacedFile& UnplacedFile::operator=(UnplacedFile&& other) noexcept {
    if (this == &other) return *this;
    Discard();
    m_folder = std::move(other.m_folder);
    m_path = std::move(other.m_path);
    m_tempPath = std::exchange(other.m_tempPath, {});
    m_tempTicket = std::exchange(other.m_tempTicket, -1);
    m_fd = std::exchange(other.m_fd, -1);
    m_dry = std::exchange(other.m_dry, false);
    m_finished = std::exchange(other.m_finished, false);
    return *this;
}

bool UnplacedFile::Create(const std::string& folder, const std::string& path, mode_t mode) {
    Discard();
    m_folder = folder;
    m_path = path;
    // The temporary file lies in the target's folder, so that it takes its place there without
    // being copied. A signal can only remove one that has a name.
    int fd = CreateUnnamed(folder, mode);
    if (fd < 0) fd = CreateNamed(folder, mode, m_tempPath);
    if (fd < 0) {
        m_tempPath.clear();
        return false;
    }
    m_fd = fd;
    if (!m_tempPath.empty()) m_tempTicket = temporary_files::Remember(m_tempPath);
    return true;
}

void UnplacedFile::CreateDry(const std::string& path) {
    Discard();
    m_path = path;
    m_dry = true;
}

void UnplacedFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    temporary_files::Forget(m_tempTicket);
    m_tempTicket = -1;
    m_dry = false;
    m_finished = false;
}

bool UnplacedFile::Finish(const FileAttributes* attributes, std::vector<std::string>* notKept) {
    if (m_dry) return true;
    if (m_fd < 0) return false;
    // The file keeps its inode when it takes its place: what it is to have it has before.
    if (attributes) {
        std::vector<std::string> spare;
        if (!ApplyAttributes(m_fd, *attributes, notKept ? *notKept : spare)) return false;
    }
    m_finished = true;
    if (m_tempPath.empty()) return true;
    // A named file is closed now: a close that fails leaves nothing in the target's place.
    const int closed = ::close(m_fd);
    m_fd = -1;
    return closed == 0;
}

bool UnplacedFile::Refuse(std::string why) {
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    theMessages.Push(std::move(why));
    theMessages.MarkFailure();
    Discard();
    return false;
}

bool UnplacedFile::CannotTakePlace(int error) {
    // Every byte was written, but the system would not let the file take the target's place (a
    // folder stands there, say): as an open that fails, with the system's reason after it. The
    // first line says why the file failed, since the reason alone names no file.
    theMessages.PushFormat("Cannot open %s for writing", m_path.c_str());
    theMessages.MarkFailure();
    theMessages.SetFailureReason("Cannot open " + m_path +
                                 " for writing: " + WhyNotWritable(m_path, error));
    theMessages.Push(SystemReason(error));
    Discard();
    return false;
}

bool UnplacedFile::Fail(int error) {
    theMessages.PushFormat("Cannot write %s", m_path.c_str());
    theMessages.MarkFailure();
    if (error != 0)
        theMessages.SetFailureReason("Cannot write " + m_path + ": " + SystemReason(error));
    Discard();
    return false;
}

void UnplacedFile::Placed(OutputGuard* guard) {
    m_tempPath.clear();
    temporary_files::Forget(m_tempTicket);
    m_tempTicket = -1;
    if (guard) guard->Placed(m_path);
    m_dry = false;
    m_finished = false;
}

bool UnplacedFile::Place(OutputGuard* guard) {
    if (!IsMade() || (!m_dry && !m_finished)) return Fail();
    const bool unnamed = !m_dry && m_tempPath.empty();
    bool judged = false;
    if (guard && (!unnamed || guard->JudgesFreePlaces())) {
        if (std::optional<std::string> why = guard->Refusal(m_path)) return Refuse(*why);
        judged = true;
    }
    if (m_dry) {
        if (!TargetCanBeReplaced(m_path)) return CannotTakePlace(EISDIR);
    } else if (unnamed) {
        if (!PlaceUnnamed(guard, judged)) return false;
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0) {
            // What took the target's place may not be whole.
            ::unlink(m_path.c_str());
            return Fail();
        }
    } else if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        return CannotTakePlace(errno);
    }
    Placed(guard);
    return true;
}

bool UnplacedFile::PlaceUnnamed(OutputGuard* guard, bool judged) {
    if (NameUnnamed(m_fd, m_path)) return true;
    if (errno != EEXIST) return CannotTakePlace(errno);
    // Something is in the target's place. When the guard lets it be replaced, the file gets a
    // hidden name beside it first and is then renamed over it, which no reader sees half done.
    if (guard && !judged) {
        if (std::optional<std::string> why = guard->Refusal(m_path)) return Refuse(*why);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryName(m_folder);
        if (NameUnnamed(m_fd, temporary)) {
            m_tempPath = std::move(temporary);
            m_tempTicket = temporary_files::Remember(m_tempPath);
            if (::rename(m_tempPath.c_str(), m_path.c_str()) != 0) return CannotTakePlace(errno);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return Fail();
}
