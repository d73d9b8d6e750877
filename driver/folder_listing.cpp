#include "driver/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/file_paths.h"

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

// The first eight bytes of a name as a number that orders as the bytes do (zeros after a shorter
// name, which orders first as it should).
uint64_t OrderKey(const std::string& name) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

// The entries in byte order of their names. A folder of thousands of player files is sorted
// before a migration starts converting: its names are told apart by their first eight bytes
// nearly always, compared as one number, and the entries are moved once.
void SortByName(std::vector<FolderEntry>& entries) {
    struct Place {
        uint64_t key;
        std::size_t index;
    };
    std::vector<Place> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = {OrderKey(entries[i].name), i};
    std::sort(order.begin(), order.end(), [&entries](const Place& a, const Place& b) {
        if (a.key != b.key) return a.key < b.key;
        return entries[a.index].name < entries[b.index].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Place& place : order) sorted.push_back(std::move(entries[place.index]));
    entries = std::move(sorted);
}

}  // namespace

std::optional<mode_t> LinkType(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return info.st_mode & S_IFMT;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder, int& error) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        error = errno;
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        entries.push_back({entry->d_name, TypeOfListed(entry->d_type)});
    }
    ::closedir(listing);
    for (FolderEntry& entry : entries)
        if (entry.type == 0) entry.type = LinkType(JoinPath(folder, entry.name)).value_or(0);
    SortByName(entries);
    return entries;
}
