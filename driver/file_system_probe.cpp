/*
 * Works out which attributes a folder's file system keeps, and what in an old tree would suffer
 * where some are lost. ProbeFileSystem climbs to an existing folder, settles FAT and exFAT by
 * their type, and otherwise sets modes and an owner on a nameless file and reads them back.
 * ExposedByLimits judges a tree against the resulting FileSystemLimits, and Lacking puts them into
 * words.
 */
#include "driver/file_system_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// File systems known to keep no owners and no permission bits of their own.
constexpr long kMsdosMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;

std::string NearestFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::absolute(path);
    struct stat info {};
    // Climbs until a folder is there: with only /srv present, /srv/new/area gives /srv. The root
    // is its own parent, which ends the loop even if no stat succeeds.
    while (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return folder.string();
}

bool Holds(int fd, mode_t mode) {
    struct stat info {};
    // Read back because a file system may accept a mode change and yet keep something else:
    // fchmod's success alone proves nothing.
    return ::fchmod(fd, mode) == 0 && ::fstat(fd, &info) == 0 && (info.st_mode & 07777) == mode;
}

}  // namespace

std::string FileSystemLimits::Lacking() const {
    std::vector<const char*> lacking;
    if (!permissionBits) lacking.push_back("permission bits");
    if (!setIdBits) lacking.push_back("set-ID bits");
    if (!owners) lacking.push_back("owners");
    std::string text;
    for (std::size_t i = 0; i < lacking.size(); ++i) {
        // With all three lacking this gives "permission bits, set-ID bits and owners".
        if (i > 0) text += i + 1 == lacking.size() ? " and " : ", ";
        text += lacking[i];
    }
    return text;
}

FileSystemLimits ProbeFileSystem(const std::string& path, bool checkOnly) {
    FileSystemLimits limits;
    const std::string folder = NearestFolder(path);
    struct statfs kind {};
    if (::statfs(folder.c_str(), &kind) == 0 &&
        (kind.f_type == kMsdosMagic || kind.f_type == kExfatMagic)) {
        limits.permissionBits = limits.setIdBits = limits.owners = false;
        return limits;
    }
    if (checkOnly) return limits;

    // A file without a name leaves nothing behind; where there are none, a hidden one is made and
    // removed at once.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = folder + "/.vantrel-probe-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return limits;  // nothing can be made: the migration says so when it begins
        ::unlink(name.c_str());
    }
    // Two modes, since a file system that shows one fixed mode for its files can match one of them
    // but not both.
    limits.permissionBits = Holds(fd, 0600) && Holds(fd, 0640);
    limits.setIdBits = Holds(fd, 04700) && Holds(fd, 02700);
    // Giving a file away takes root, so for another user owners stays true, untested.
    if (::geteuid() == 0) {
        struct stat info {};
        limits.owners = ::fchown(fd, 1, 1) == 0 && ::fstat(fd, &info) == 0 && info.st_uid == 1 &&
                        info.st_gid == 1;
    }
    ::close(fd);
    return limits;
}

std::optional<std::string> ExposedByLimits(const FileSystemLimits& limits,
                                           const std::string& oldRoot) {
    if (limits.KeepsAll()) return std::nullopt;
    std::error_code error;
    auto judge = [&](const std::string& path) -> std::optional<std::string> {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return std::nullopt;
        // A folder needs search as well as read permission for everyone: 0755 passes, 0750 is
        // reported. For a file, 0644 passes and 0640 is reported.
        const mode_t everyone = S_ISDIR(info.st_mode) ? (S_IROTH | S_IXOTH) : S_IROTH;
        if (!limits.permissionBits && (info.st_mode & everyone) != everyone)
            return path + ", which not everyone may read,";
        if ((!limits.setIdBits || !limits.owners || !limits.permissionBits) &&
            (info.st_mode & (S_ISUID | S_ISGID)) != 0 && !S_ISDIR(info.st_mode))
            return path + ", a set-ID file,";
        return std::nullopt;
    };
    // The iterator yields only what is below its start, so the root itself is judged first.
    if (std::optional<std::string> exposed = judge(oldRoot)) return exposed;
    for (std::filesystem::recursive_directory_iterator walk(oldRoot, error), end;
         !error && walk != end; walk.increment(error)) {
        if (std::optional<std::string> exposed = judge(walk->path().string())) return exposed;
    }
    return std::nullopt;
}
