/*
 * Plans what goes from an old tree to a new one, in two passes over shared listings. FindBelow
 * lists folders, keeps the listings and hands out pointers to a mark for each file found; callers
 * set those marks, or name files through Converted and CarriedAmong. Walk then uses up the
 * listings, skips what is marked or named, and sorts the rest into carried files and failures.
 * Marks, names and CountBelow therefore belong before Walk, CarriedIndex after it.
 */
#include "driver/installation_walk.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/file_paths.h"
#include "core/list_files.h"
#include "driver/gather_files.h"

// The result refers to either path or spare, so both must outlive it. "/old/area/../help/a" is
// resolved into spare as "/old/help/a", while "/old/help/a" comes back as path itself, without a
// copy.
const std::string& SpelledAsWalked(const std::string& path, std::string& spare) {
    bool normal = !path.empty();
    for (std::size_t start = 0; normal && start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "." || part == "..") normal = false;
        // An empty part is only the root's, or a trailing slash's.
        if (part.empty() && start != 0 && end != path.size()) normal = false;
        start = end + 1;
    }
    if (normal) return path;
    spare = std::filesystem::path(path).lexically_normal().string();
    return spare;
}

InstallationWalk::InstallationWalk(std::string oldRoot, std::string newRoot)
    : m_oldRoot(std::move(oldRoot)), m_newRoot(std::move(newRoot)) {
    // Taken once, before the walk. NEW may not be there yet; its identity is then empty and equals
    // no folder's, which leaves the parent's to compare.
    m_newIdentity = IdentityOf(m_newRoot);
    const std::string parent = FolderPart(m_newRoot);
    m_newParentIdentity = IdentityOf(parent.empty() ? "/" : parent);
}

void InstallationWalk::FindBelow(const std::string& folder, const std::string& newFolder,
                                 const std::string& extension, std::vector<FileBelow>& found) {
    int error = 0;
    auto entries = ListFolder(folder, error);
    if (!entries) return;  // the walk lists it as failed
    // A folder already listed for another kind keeps its first listing, because pointers to its
    // marks may be out. They stay valid while the recursion adds folders: the map does not move
    // its elements, and converted is sized only once.
    auto [slot, fresh] = m_listings.try_emplace(folder);
    Listing& listed = slot->second;
    if (fresh) {
        listed.entries = std::move(*entries);
        listed.converted.assign(listed.entries.size(), 0);
    }
    for (std::size_t i = 0; i < listed.entries.size(); ++i) {
        const FolderEntry& entry = listed.entries[i];
        if (entry.type == S_IFDIR)
            FindBelow(JoinPath(folder, entry.name), JoinPath(newFolder, entry.name), extension,
                      found);
        else if (entry.type == S_IFREG && NameTakenFor(entry.name, extension))
            found.push_back(
                {JoinPath(folder, entry.name), newFolder, entry.type, &listed.converted[i]});
    }
}

std::size_t InstallationWalk::CountBelow(const std::string& folder,
                                         const std::string& extension) const {
    // Works from the kept listings without reading the disk. A folder that was not listed counts
    // 0, and so does one the walk has been through, since its listing is gone by then.
    const auto listed = m_listings.find(folder);
    if (listed == m_listings.end()) return 0;
    std::size_t count = 0;
    for (const FolderEntry& entry : listed->second.entries) {
        if (entry.type == S_IFDIR)
            count += CountBelow(JoinPath(folder, entry.name), extension);
        else if (entry.type == S_IFREG && NameTakenFor(entry.name, extension))
            ++count;
    }
    return count;
}

void InstallationWalk::Walk(const std::string& folder, const std::string& newFolder) {
    // Recorded before its contents, so a folder precedes those below it. One that then proves
    // unreadable is in both folders and failed.
    m_walked.folders.push_back({folder, newFolder});
    // NEW, or the folder NEW goes into, may be a folder of the old tree under another name
    // (a bind mount): the new tree would then be written into the old one.
    if (m_walked.newInsideOld.empty())
        if (const std::optional<FileIdentity> identity = LinkIdentityOf(folder))
            if (m_newIdentity == *identity || m_newParentIdentity == *identity)
                m_walked.newInsideOld = folder;
    std::optional<std::vector<FolderEntry>> entries;
    std::vector<char> converted;
    if (auto listed = m_listings.find(folder); listed != m_listings.end()) {
        // Moving the vectors keeps their storage, so marks set earlier are seen here; once this
        // call returns, the pointers FindBelow gave out for this folder are dead.
        entries = std::move(listed->second.entries);
        converted = std::move(listed->second.converted);
        m_listings.erase(listed);
    } else {
        int error = 0;
        entries = ListFolder(folder, error);
        if (!entries) {
            m_walked.failed.push_back(
                {folder, "Cannot read the folder " + folder + ": " + std::strerror(error)});
            return;
        }
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        // The marks are empty for a folder listed just now, hence the check of the size.
        if (i < converted.size() && converted[i]) continue;
        const FolderEntry& entry = (*entries)[i];
        const std::string path = JoinPath(folder, entry.name);
        const mode_t type = entry.type;
        if (type == 0) {
            // Looked at once more, for why it cannot be.
            const int why = LinkType(path) ? EAGAIN : errno;
            m_walked.failed.push_back({path, "Cannot read " + path + ": " + std::strerror(why)});
            continue;
        }
        // Only at the top of the new tree: the same name deeper down is treated like any other.
        if ((type == S_IFDIR || type == S_IFLNK) && newFolder == m_newRoot &&
            entry.name == kMigrationLogName) {
            // The migration's log goes there: never through a link, never into a folder.
            m_walked.failed.push_back(
                {path, std::string(type == S_IFDIR ? "a folder" : "a symbolic link") +
                           " where the migration writes its log: not carried over"});
            continue;
        }
        if (type == S_IFDIR) {
            // Links have a type of their own and never get here, so the recursion cannot run in a
            // circle through them.
            Walk(path, JoinPath(newFolder, entry.name));
            continue;
        }
        if (type != S_IFREG && type != S_IFLNK) {
            m_walked.failed.push_back(
                {path, "neither a file, a folder nor a symbolic link: nothing to carry over"});
            continue;
        }
        std::string spare;
        const std::string& spelled = SpelledAsWalked(path, spare);
        // Only a regular file is passed over by name; a link of that spelling is still carried
        // over as a link.
        if (type == S_IFREG && m_converted.count(spelled) > 0) continue;
        const auto kind = m_kindOf.find(spelled);
        // Taken before the push, when the size is the index the new element will get.
        m_carriedIndex[spelled] = m_walked.carried.size();
        m_walked.carried.push_back({path, JoinPath(newFolder, entry.name), type == S_IFLNK,
                                    kind == m_kindOf.end() ? kOtherFiles : kind->second});
    }
}

WalkedTree InstallationWalk::Walk() {
    // The result is moved out, so an object serves for one walk; m_carriedIndex stays behind and
    // its numbers refer to the returned carried list.
    Walk(m_oldRoot, m_newRoot);
    return std::move(m_walked);
}

std::optional<std::size_t> InstallationWalk::CarriedIndex(const std::string& spelled) const {
    const auto found = m_carriedIndex.find(spelled);
    if (found == m_carriedIndex.end()) return std::nullopt;
    return found->second;
}
