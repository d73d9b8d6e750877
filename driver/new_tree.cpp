#include "driver/new_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/file_identity.h"
#include "core/file_paths.h"
#include "core/run_signals.h"
#include "core/temporary_files.h"
#include "driver/folder_listing.h"

namespace {

constexpr const char* kMarker = ".vantrel-incomplete";
constexpr const char* kPartialPrefix = ".vantrel-partial-";
constexpr const char* kLockInside = ".vantrel-lock";

std::function<void(const std::string&)>& StepWatcher() {
    static std::function<void(const std::string&)> watcher;
    return watcher;
}

void Step(const std::string& step) {
    if (StepWatcher()) StepWatcher()(step);
}

std::string Why(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Takes the exclusive lock of the file at path, made when it is not there: false when another
// process holds it. A lock file removed by the process that held it while this one waited for it
// is no lock at all: it is taken again.
bool LockFile(const std::string& path, int& fd, int& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error = errno;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error = errno;
            ::close(fd);
            fd = -1;
            return false;
        }
        const std::optional<FileIdentity> held = IdentityOf(fd);
        if (held && *held == LinkIdentityOf(path)) return true;
        ::close(fd);
    }
    fd = -1;
    error = EAGAIN;
    return false;
}

// Whether the folder is free to be taken (its lock is not held): a folder of a migration that is
// still going on is held by it.
bool FolderFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Whether the folder holds nothing but what a migration leaves in it while it works.
bool EmptyButOurs(const std::string& folder) {
    int error = 0;
    const auto entries = ListFolder(folder, error);
    if (!entries) return false;
    for (const FolderEntry& entry : *entries)
        if (!IsMigrationLeftover(entry.name)) return false;
    return true;
}

bool SyncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

bool IsMigrationLeftover(const std::string& name) {
    return name == kMarker || name == kLockInside || name.starts_with(kPartialPrefix);
}

void NewTree::WatchSteps(std::function<void(const std::string&)> watch) {
    StepWatcher() = std::move(watch);
}

NewTree::~NewTree() {
    if (!m_placed) ThrowAway();
    LetGo();
}

void NewTree::LetGo() {
    if (m_treeFd >= 0) ::close(m_treeFd);
    m_treeFd = -1;
    if (m_lockFd >= 0) {
        // Removed while still held: whoever opened it meanwhile finds it gone and takes a new one.
        ::unlink(m_lockPath.c_str());
        temporary_files::Forget(m_lockTicket);
        m_lockTicket = -1;
        ::close(m_lockFd);
    }
    m_lockFd = -1;
}

void NewTree::RemoveStale(const std::string& folder, const std::string& prefix, bool insideNew) {
    int error = 0;
    const auto entries = ListFolder(folder, error);
    if (!entries) return;
    bool removedPartial = false;
    for (const FolderEntry& entry : *entries) {
        if (entry.type != S_IFDIR || !entry.name.starts_with(prefix)) continue;
        const std::string path = JoinPath(folder, entry.name);
        if (!FolderFree(path)) continue;  // another migration's, still going on
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        m_staleRemoved.push_back(path);
        removedPartial = true;
    }
    if (insideNew && removedPartial) {
        const std::string marker = JoinPath(folder, kMarker);
        if (::unlink(marker.c_str()) == 0) m_staleRemoved.push_back(marker);
    }
}

NewTree::Start NewTree::Begin(const std::string& newPath, std::string& why) {
    m_shown = WithoutTrailingSlashes(newPath);
    // A NEW right below the root has the root for its parent.
    const std::string parent = FolderPart(m_shown);
    m_parent = parent.empty() ? std::string("/") : parent;
    m_name = NamePart(m_shown);

    std::error_code parentError;
    std::filesystem::create_directories(m_parent, parentError);
    if (parentError) {
        why = "cannot make the folder " + m_parent + ": " + parentError.message();
        return Start::Failed;
    }
    struct stat info {};
    m_newExisted = ::lstat(m_shown.c_str(), &info) == 0;
    m_lockPath = m_newExisted ? JoinPath(m_shown, kLockInside)
                              : JoinPath(m_parent, "." + m_name + ".vantrel-lock");
    int error = 0;
    bool locked = false;
    // A signal that ends the program at once takes the lock file with it.
    temporary_files::MakeWhileNothingIsRemoved([&] {
        locked = LockFile(m_lockPath, m_lockFd, error);
        if (locked) m_lockTicket = temporary_files::Remember(m_lockPath);
    });
    if (!locked) {
        if (error == EWOULDBLOCK || error == EAGAIN) {
            why = m_shown + " is being migrated into by another run";
            return Start::Refused;
        }
        why = Why("cannot lock " + m_lockPath, error);
        return Start::Failed;
    }

    // Looked at again under the lock: another migration may have put its tree in place since.
    const std::string hiddenPrefix = "." + m_name + ".vantrel-";
    if (m_newExisted) {
        RemoveStale(m_shown, kPartialPrefix, true);
        if (!EmptyButOurs(m_shown)) {
            why = m_shown + " is not empty: a migration writes only into an empty or new folder";
            if (::lstat(JoinPath(m_shown, kMarker).c_str(), &info) == 0)
                why +=
                    " (" + JoinPath(m_shown, kMarker) + " says a migration into it did not finish)";
            return Start::Refused;
        }
    } else {
        if (::lstat(m_shown.c_str(), &info) == 0) {
            why = m_shown + " is not empty: a migration writes only into an empty or new folder";
            return Start::Refused;
        }
        RemoveStale(m_parent, hiddenPrefix, false);
    }

    std::string folder = m_newExisted ? JoinPath(m_shown, std::string(kPartialPrefix) + "XXXXXX")
                                      : JoinPath(m_parent, hiddenPrefix + "XXXXXX");
    // A bare NEW is spelled bare beside it too.
    if (!m_newExisted && m_shown.find('/') == std::string::npos) folder = hiddenPrefix + "XXXXXX";
    // A second signal ends the program at once: what was built goes with it.
    bool made = false;
    temporary_files::MakeWhileNothingIsRemoved([&] {
        made = ::mkdtemp(folder.data()) != nullptr;
        if (made) m_folderTicket = temporary_files::RememberFolder(folder);
    });
    if (!made) {
        why = Why("cannot make a folder in " + (m_newExisted ? m_shown : m_parent), errno);
        return Start::Failed;
    }
    m_written = folder;
    m_treeFd = ::open(m_written.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_treeFd < 0 || ::flock(m_treeFd, LOCK_EX | LOCK_NB) != 0) {
        why = Why("cannot lock " + m_written, errno);
        return Start::Failed;
    }
    if (m_newExisted) {
        m_marker = JoinPath(m_shown, kMarker);
        int marker = -1;
        temporary_files::MakeWhileNothingIsRemoved([&] {
            marker = ::open(m_marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (marker >= 0) m_markerTicket = temporary_files::Remember(m_marker);
        });
        if (marker < 0) {
            why = Why("cannot make " + m_marker, errno);
            return Start::Failed;
        }
        ::close(marker);
    }
    return Start::Begun;
}

std::string NewTree::Written(const std::string& shownPath) const {
    return Rerooted(shownPath, m_shown, m_written);
}

std::string NewTree::Shown(std::string text) const {
    if (m_written.empty()) return text;
    for (std::size_t at = text.find(m_written); at != std::string::npos;
         at = text.find(m_written, at + m_shown.size()))
        text.replace(at, m_written.size(), m_shown);
    return text;
}

void NewTree::ShowAsNamed(MessageList& texts) const {
    if (!m_written.empty()) texts.ReplaceAll(m_written, m_shown);
}

std::optional<std::string> NewTree::MoveEntriesUp() {
    int error = 0;
    const auto entries = ListFolder(m_written, error);
    if (!entries) return Why("cannot read the folder " + m_written, error);
    for (const FolderEntry& entry : *entries) {
        const std::string from = JoinPath(m_written, entry.name);
        const std::string to = JoinPath(m_shown, entry.name);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
            return Why("cannot move " + entry.name + " into " + m_shown, errno);
    }
    if (::rmdir(m_written.c_str()) != 0) return Why("cannot remove " + m_written, errno);
    return std::nullopt;
}

std::optional<std::string> NewTree::PutInPlace() {
    if (m_written.empty()) return std::nullopt;
    // Every byte of the tree is on the disk before the tree has its name: after a power cut NEW
    // is the whole tree or not there.
    Step("syncfs");
    if (::syncfs(m_treeFd) != 0) return Why("cannot sync " + m_written, errno);
    // A stop asked for while the tree went to the disk still finds NEW as it was.
    if (run_signals::StopRequested())
        return std::string("stopped by ") + run_signals::SignalName(run_signals::StopSignal());
    Step("rename");
    // From here on NEW holds the tree, or part of it: nothing of it is removed by a signal, and
    // the marker stays until every entry is in place.
    temporary_files::ForgetFolder(m_folderTicket);
    temporary_files::Forget(m_markerTicket);
    m_folderTicket = m_markerTicket = -1;
    if (m_newExisted) {
        if (std::optional<std::string> why = MoveEntriesUp()) {
            m_marker.clear();  // NEW holds part of the tree: the marker stays to say so
            return why;
        }
        ::unlink(m_marker.c_str());
        Step("fsync");
        SyncFolder(m_shown);
    } else {
        if (::renameat2(AT_FDCWD, m_written.c_str(), AT_FDCWD, m_shown.c_str(), RENAME_NOREPLACE) !=
            0)
            return Why("cannot put the new tree in the place of " + m_shown, errno);
        Step("fsync");
        SyncFolder(m_parent);
    }
    m_placed = true;
    return std::nullopt;
}

void NewTree::ThrowAway() {
    if (m_written.empty() || m_placed) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_written, ignored);
    if (!m_marker.empty()) ::unlink(m_marker.c_str());
    m_written.clear();
    temporary_files::ForgetFolder(m_folderTicket);
    temporary_files::Forget(m_markerTicket);
    m_folderTicket = m_markerTicket = -1;
}
