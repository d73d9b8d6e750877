/*
 * Reads a folder in one pass, taking each entry's type from the listing itself and falling back to
 * lstat for those the file system leaves untyped, then sorts the result by name.
 */
#include "driver/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/file_paths.h"
#include "driver/sort_by_name.h"

namespace {

// The type a listing gives, or 0 when the file system does not say (the entry is then looked
// at on its own).
mode_t TypeOfListed(unsigned char type) {
    switch (type) {
        case DT_REG:
            return S_IFREG;
        case DT_DIR:
            return S_IFDIR;
        case DT_LNK:
            return S_IFLNK;
        case DT_FIFO:
            return S_IFIFO;
        case DT_SOCK:
            return S_IFSOCK;
        case DT_CHR:
            return S_IFCHR;
        case DT_BLK:
            return S_IFBLK;
        default:
            return 0;
    }
}

}  // namespace

std::optional<mode_t> LinkType(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    // The permission bits are masked off, so the result compares directly with S_IFREG and its
    // like.
    return info.st_mode & S_IFMT;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder, int& error,
                                                   const FolderNameFilter& keep) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        // Written only when the folder cannot be opened; otherwise error keeps what the caller put
        // there.
        error = errno;
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // Filtered before missing types are looked up, so a dropped name costs no lstat.
        if (keep && !keep(entry->d_name)) continue;
        entries.push_back({entry->d_name, TypeOfListed(entry->d_type)});
    }
    ::closedir(listing);
    for (FolderEntry& entry : entries)
        if (entry.type == 0) entry.type = LinkType(JoinPath(folder, entry.name)).value_or(0);
    // The spelled-out return type hands over the name itself; without it the lambda would return a
    // copy.
    SortByName(entries, [](const FolderEntry& entry) -> const std::string& { return entry.name; });
    return entries;
}
