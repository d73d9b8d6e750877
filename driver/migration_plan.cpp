#include "driver/migration_plan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/file_access.h"
#include "core/file_paths.h"
#include "core/gralm_exception.h"
#include "core/list_files.h"
#include "core/messages.h"
#include "driver/file_kinds.h"
#include "driver/folder_listing.h"
#include "driver/gather_files.h"
#include "driver/new_tree.h"
#include "driver/run_files.h"

namespace {

// The migration's log, at the top of the new tree.
constexpr char kLogName[] = "Vantrel.log";

// Paths of the old tree are compared as their "." and ".." parts resolve: the tree's own folders
// are never links (links are not followed), so two spellings of one file resolve alike, and two
// hard links to one file stay two files. Paths the walk builds are already in that form, and are
// given back as they are; only what a list names may not be, and is resolved into `spare`.
const std::string& Spelled(const std::string& path, std::string& spare) {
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

bool IsRealFolder(const std::string& path) {
    return LinkType(path) == S_IFDIR;
}

// "area, classes, player, races and system": the folders a game installation keeps its kinds in.
std::string InstallationFolderNames() {
    std::vector<std::string> names;
    for (const FileKind& part : FileKinds())
        if (std::find(names.begin(), names.end(), part.folder) == names.end())
            names.emplace_back(part.folder);
    std::sort(names.begin(), names.end());
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

bool Inside(const std::string& path, const std::string& folder) {
    const std::string prefix = folder == "/" ? folder : folder + "/";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// A file of a kind, found through the kind's list, its folder or its fixed name, and the folder
// its output goes to.
struct Found {
    std::string path;
    std::string outputFolder;
    std::size_t entry = kNoIndex;     // the list entry naming it
    mode_t type = 0;                  // as its folder's listing gave it; 0: still to be looked at
    char* converted = nullptr;        // its mark in its folder's listing, when it was found there
    bool climbsThroughALink = false;  // named by a list through a link and "..": see below
};

// A list entry that climbs with ".." out of a link leads where the link leads, not back up the
// path as it is spelled. Its lexical form stands for it only where both name the same file;
// otherwise it keeps its own spelling, which no path of the walk has, so that the file its
// lexical form names is still carried over.
bool ClimbsThroughALink(const std::string& entry, const std::string& path) {
    const std::filesystem::path parts(entry);
    if (std::none_of(parts.begin(), parts.end(), [](const auto& part) { return part == ".."; }))
        return false;
    const std::string lexical = std::filesystem::path(path).lexically_normal().string();
    struct stat asSpelled {};
    struct stat asLexical {};
    return ::stat(path.c_str(), &asSpelled) != 0 || ::stat(lexical.c_str(), &asLexical) != 0 ||
           asSpelled.st_dev != asLexical.st_dev || asSpelled.st_ino != asLexical.st_ino;
}

// A folder as listed while the files of a kind were looked for, kept for the walk, with a mark
// on every entry a run converts: the walk passes those over without looking them up.
struct Listing {
    std::vector<FolderEntry> entries;
    std::vector<char> converted;
};

class Planner {
  public:
    explicit Planner(const MigrationSettings& settings) : m_settings(settings) {
        m_plan.oldRoot = WithoutTrailingSlashes(settings.oldPath);
        m_plan.newRoot = WithoutTrailingSlashes(settings.newPath);
        m_plan.logPath = JoinPath(m_plan.newRoot, kLogName);
        struct stat info {};
        if (::stat(m_plan.newRoot.c_str(), &info) == 0)
            m_newIdentity = FileIdentity{info.st_dev, info.st_ino};
        const std::string parent = FolderPart(m_plan.newRoot);
        if (::stat(parent.empty() ? "/" : parent.c_str(), &info) == 0)
            m_newParentIdentity = FileIdentity{info.st_dev, info.st_ino};
    }

    MigrationPlan Plan() {
        for (const FileKind& part : FileKinds()) PlanPart(part);
        Walk(m_plan.oldRoot, m_plan.newRoot);
        for (const Pending& pending : m_pendingEntries) {
            const auto found = m_carriedIndex.find(pending.file);
            if (found != m_carriedIndex.end())
                m_plan.lists[pending.list].entries[pending.entry].carried = found->second;
        }
        return std::move(m_plan);
    }

  private:
    const std::string& OldRootNormalised() {
        if (m_oldRootNormalised.empty()) m_oldRootNormalised = NormalisedPath(m_plan.oldRoot);
        return m_oldRootNormalised;
    }

    // A list entry whose file is carried over, resolved once the walk has placed the file.
    struct Pending {
        std::size_t list;
        std::size_t entry;
        std::string file;
    };

    void PlanPart(const FileKind& part) {
        const int type = part.type;
        const int version = type == kPlayerFiles ? m_settings.playerVersion : m_settings.version;
        const bool converts = part.Reads(version);
        m_plan.versions[type] = version;
        m_plan.converts[type] = converts;

        // A link in the folder's place is carried over as a link, its files with it.
        const std::string folder = JoinPath(m_plan.oldRoot, part.folder);
        if (!IsRealFolder(folder)) return;
        const std::string newFolder = JoinPath(m_plan.newRoot, part.folder);
        const std::string extension = GetExtension(type, version);

        std::vector<Found> found;
        std::optional<PlannedList> list;
        if (part.listFile) {
            const std::string listPath = JoinPath(folder, part.listFile);
            // A list that is a link is carried over as one: the kind's files are then taken from
            // its folder.
            if (LinkType(listPath) == S_IFREG)
                list = ReadList(type, listPath, JoinPath(newFolder, part.listFile));
            if (list) {
                for (std::size_t i = 0; i < list->entries.size(); ++i) {
                    ListEntry& entry = list->entries[i];
                    std::string path = JoinPath(folder, entry.text);
                    // A list names the installation's own files: one elsewhere (through ".." or
                    // a link) is never read, whoever runs the migration, so that no file of the
                    // machine is quoted into the log or the report.
                    if (!Inside(NormalisedPath(path), OldRootNormalised())) {
                        entry.noFile = "it lies outside " + m_plan.oldRoot + ": not read";
                        continue;
                    }
                    found.push_back({std::move(path), newFolder, i});
                    found.back().climbsThroughALink =
                        ClimbsThroughALink(entry.text, found.back().path);
                }
                // The old list of a kind that is converted is replaced by the new one.
                std::string spare;
                if (converts) m_converted.insert(Spelled(listPath, spare));
            } else {
                FileList named;
                ScanDirectory(named, folder, extension);
                for (const std::string& path : named) found.push_back({path, newFolder});
            }
        } else if (part.fileName) {
            const std::string path = JoinPath(folder, part.fileName);
            if (LinkType(path)) found.push_back({path, newFolder});
        } else if (part.descends) {
            FindBelow(folder, newFolder, extension, found);
            if (found.empty() && converts) NoteOtherVersions(type, version, folder);
        }

        const std::size_t listIndex = m_plan.lists.size();
        PlannedRun run{type, version, folder, {}};
        run.files.reserve(found.size());
        // Only a list can name one file twice: its folder's listing names each file once.
        std::unordered_map<std::string, std::size_t> jobOf;
        for (Found& file : found) {
            std::string spare;
            const std::string& spelled =
                file.climbsThroughALink ? file.path : Spelled(file.path, spare);
            const mode_t fileType = file.type != 0 ? file.type : LinkType(file.path).value_or(0);
            // Only files and links are a kind's: a folder is walked, anything else fails once
            // among the other files, and a file that is not there is not found at all.
            if (fileType != S_IFREG && fileType != S_IFLNK) {
                if (list && file.entry != kNoIndex)
                    list->entries[file.entry].noFile = fileType == 0
                                                           ? "there is no such file"
                                                           : "neither a file nor a symbolic link";
                continue;
            }
            const bool carried =
                !converts || fileType == S_IFLNK ||
                (part.listNamesHelpFiles && fileType == S_IFREG && IsHelpFile(file.path));
            std::size_t job = kNoIndex;
            if (carried) {
                m_kindOf[spelled] = type;
            } else {
                const auto known = list ? jobOf.find(spelled) : jobOf.end();
                if (known != jobOf.end()) {
                    job = known->second;
                } else {
                    job = run.files.size();
                    if (list) jobOf.emplace(spelled, job);
                    if (file.converted)
                        *file.converted = 1;
                    else
                        m_converted.insert(spelled);
                    // `spelled` may be the path itself: it is not looked at after this.
                    run.files.push_back({std::move(file.path), std::move(file.outputFolder)});
                }
            }
            if (list && converts && file.entry != kNoIndex) {
                list->entries[file.entry].job = job;
                if (carried) m_pendingEntries.push_back({listIndex, file.entry, spelled});
            }
        }
        if (list && converts) m_plan.lists.push_back(std::move(*list));
        if (!run.files.empty()) m_plan.runs.push_back(std::move(run));
    }

    // The entries of a list as it names them; nothing when it cannot be read (it is then listed
    // as failed, and the kind's files are taken from its folder).
    std::optional<PlannedList> ReadList(int type, const std::string& listPath,
                                        const std::string& newPath) {
        std::ifstream probe(listPath);
        ListFileLines lines;
        bool read = static_cast<bool>(probe);
        std::string why = "Cannot read " + listPath;
        if (read) {
            FileMessageScope scope;  // a fault inside the list says why it gives up
            try {
                read = ReadListFileLines(lines, listPath);
            } catch (const CGralmException&) {
                read = false;
                why = scope.Take().messages.FailureText().value_or(why);
            }
        }
        if (!read) {
            m_plan.failed.push_back({listPath, why});
            std::string spare;
            m_converted.insert(Spelled(listPath, spare));
            return std::nullopt;
        }
        PlannedList list{type, listPath, newPath, {}, std::move(lines)};
        const std::string folder = GetDirectory(listPath);
        for (const ListFileLine& line : list.old.lines) {
            if (line.entry) {
                list.entries.push_back({line.name, kNoIndex, kNoIndex, {}});
            } else if (!line.name.empty() && m_plan.converts[type]) {
                // A file named without its extension is no entry: it goes over as it is, and the
                // user, who may have meant it as one, hears of it.
                const std::string path = JoinPath(folder, line.name);
                if (LinkType(path) == S_IFREG)
                    m_plan.notConverted.push_back(
                        {path, "named without an extension: not converted"});
            }
        }
        return list;
    }

    // The files below the folder, at any depth, that a folder run for the extension takes, each
    // with the new tree's folder at the same place. A link found there may lead to a file or a
    // folder alike: it is carried over among the other files.
    void FindBelow(const std::string& folder, const std::string& newFolder,
                   const std::string& extension, std::vector<Found>& found) {
        int error = 0;
        auto entries = ListFolder(folder, error);
        if (!entries) return;  // the walk lists it as failed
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
                found.push_back({JoinPath(folder, entry.name), newFolder, kNoIndex, entry.type,
                                 &listed.converted[i]});
        }
    }

    // A folder below which no file of the version asked for lies may hold files of another
    // version the kind reads: the user hears which, to ask for it.
    void NoteOtherVersions(int type, int version, const std::string& folder) {
        for (const FormatVersionName& other : FormatVersions()) {
            const int otherVersion = static_cast<int>(other.version);
            if (otherVersion == version || !KindOf(type).Reads(otherVersion)) continue;
            if (CountBelow(folder, GetExtension(type, otherVersion)) > 0) {
                m_plan.otherPlayerFiles = OtherPlayerFiles{otherVersion, folder};
                return;
            }
        }
    }

    // The files a folder run for the extension would take below the folder, as FindBelow listed it.
    std::size_t CountBelow(const std::string& folder, const std::string& extension) const {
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

    // Every folder of the old tree is made in the new one, and every file that no run converts
    // and no new list replaces is carried over to the same place.
    void Walk(const std::string& folder, const std::string& newFolder) {
        m_plan.folders.push_back({folder, newFolder});
        // NEW, or the folder NEW goes into, may be a folder of the old tree under another name
        // (a bind mount): the new tree would then be written into the old one.
        struct stat info {};
        if (m_plan.newInsideOld.empty() && ::lstat(folder.c_str(), &info) == 0 &&
            (m_newIdentity == FileIdentity{info.st_dev, info.st_ino} ||
             m_newParentIdentity == FileIdentity{info.st_dev, info.st_ino}))
            m_plan.newInsideOld = folder;
        std::optional<std::vector<FolderEntry>> entries;
        std::vector<char> converted;
        if (auto listed = m_listings.find(folder); listed != m_listings.end()) {
            entries = std::move(listed->second.entries);
            converted = std::move(listed->second.converted);
            m_listings.erase(listed);
        } else {
            int error = 0;
            entries = ListFolder(folder, error);
            if (!entries) {
                m_plan.failed.push_back(
                    {folder, "Cannot read the folder " + folder + ": " + std::strerror(error)});
                return;
            }
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            if (i < converted.size() && converted[i]) continue;
            const FolderEntry& entry = (*entries)[i];
            const std::string path = JoinPath(folder, entry.name);
            const mode_t type = entry.type;
            if (type == 0) {
                // Looked at once more, for why it cannot be.
                const int why = LinkType(path) ? EAGAIN : errno;
                m_plan.failed.push_back({path, "Cannot read " + path + ": " + std::strerror(why)});
                continue;
            }
            if ((type == S_IFDIR || type == S_IFLNK) && newFolder == m_plan.newRoot &&
                entry.name == kLogName) {
                // The migration's log goes there: never through a link, never into a folder.
                m_plan.failed.push_back(
                    {path, std::string(type == S_IFDIR ? "a folder" : "a symbolic link") +
                               " where the migration writes its log: not carried over"});
                continue;
            }
            if (type == S_IFDIR) {
                Walk(path, JoinPath(newFolder, entry.name));
                continue;
            }
            if (type != S_IFREG && type != S_IFLNK) {
                m_plan.failed.push_back(
                    {path, "neither a file, a folder nor a symbolic link: nothing to carry over"});
                continue;
            }
            std::string spare;
            const std::string& spelled = Spelled(path, spare);
            if (type == S_IFREG && m_converted.count(spelled) > 0) continue;
            const auto kind = m_kindOf.find(spelled);
            m_carriedIndex[spelled] = m_plan.carried.size();
            m_plan.carried.push_back({path, JoinPath(newFolder, entry.name), type == S_IFLNK,
                                      kind == m_kindOf.end() ? kOtherFiles : kind->second});
        }
    }

    const MigrationSettings& m_settings;
    MigrationPlan m_plan;
    std::string m_oldRootNormalised;  // once asked for
    // NEW and the folder it goes into, as the system tells folders apart (none: not there).
    std::optional<FileIdentity> m_newIdentity;
    std::optional<FileIdentity> m_newParentIdentity;
    std::unordered_set<std::string> m_converted;    // through a run, or replaced by a new list
    std::unordered_map<std::string, int> m_kindOf;  // carried over among a kind's files
    std::unordered_map<std::string, std::size_t> m_carriedIndex;
    std::vector<Pending> m_pendingEntries;
    // The folders a kind's files were found in, as listed then, their converted files marked:
    // the walk goes through them again, and a folder of thousands of player files is read once.
    std::unordered_map<std::string, Listing> m_listings;
};

}  // namespace

bool IsHelpFile(const std::string& path) {
    // Only the start is read: the planner asks this of every area an area list names.
    char start[4096];
    ssize_t length = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        do {
            length = ::read(fd, start, sizeof start);
        } while (length < 0 && errno == EINTR);
        ::close(fd);
    }
    const std::string_view text(start, length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view section = text.substr(first);
    constexpr std::string_view kHelps = "#HELPS";
    if (section.substr(0, kHelps.size()) != kHelps) return false;
    return section.size() == kHelps.size() ||
           std::strchr(" \t\r\n", section[kHelps.size()]) != nullptr;
}

int DefaultPlayerVersion(int installationVersion) {
    return KindOf(kPlayerFiles).Reads(installationVersion) ? installationVersion : kGralm102a;
}

std::optional<std::string> MigrationRefusal(const MigrationSettings& settings) {
    const std::string& old = settings.oldPath;
    const std::string& fresh = settings.newPath;
    struct stat info {};
    if (::stat(old.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "there is no folder " + old +
               (IsUnexpandedHome(old) ? " (the shell did not expand ~)" : "");
    bool installation = false;
    for (const FileKind& part : FileKinds())
        installation = installation || LinkType(JoinPath(old, part.folder)).has_value();
    if (!installation)
        return old + " is not a game installation: it holds none of the folders " +
               InstallationFolderNames();

    const std::string oldNormal = NormalisedPath(old);
    const std::string newNormal = NormalisedPath(fresh);
    if (SameFile(old, fresh) || oldNormal == newNormal)
        return fresh + " is " + old + " itself: the new installation needs a folder of its own";
    if (Inside(newNormal, oldNormal))
        return fresh + " lies inside " + old + ", which a migration never writes to";
    if (Inside(oldNormal, newNormal))
        return fresh + " holds " + old + ": the new installation needs a folder of its own";
    if (LinkType(fresh)) {
        if (::stat(fresh.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return fresh + " is not a folder";
        int error = 0;
        const auto entries = ListFolder(fresh, error);
        if (!entries) return "cannot read the folder " + fresh + ": " + std::strerror(error);
        // What a migration into it leaves while it works is judged when its lock is looked at.
        if (!std::all_of(entries->begin(), entries->end(),
                         [](const FolderEntry& entry) { return IsMigrationLeftover(entry.name); }))
            return fresh + " is not empty: a migration writes only into an empty or new folder";
    }
    if (!settings.reportPath.empty()) {
        const std::string report = NormalisedPath(settings.reportPath);
        if (report == oldNormal || Inside(report, oldNormal))
            return "the report " + settings.reportPath + " would lie inside " + old +
                   ", which a migration never writes to";
        if (std::string refusal = ReportPlaceRefusal(settings.reportPath); !refusal.empty())
            return refusal;
    }
    return std::nullopt;
}

MigrationPlan PlanMigration(const MigrationSettings& settings) {
    return Planner(settings).Plan();
}

std::optional<std::string> ReportRefusal(const MigrationPlan& plan, const std::string& report,
                                         bool checkOnly) {
    const std::string normal = NormalisedPath(report);
    std::vector<std::string> written = {plan.logPath};
    for (const CarryOver& file : plan.carried) written.push_back(file.to);
    for (const PlannedList& list : plan.lists) written.push_back(list.newPath);
    for (const std::string& path : written)
        if (NormalisedPath(path) == normal)
            return "the report " + report + " would replace " + path +
                   ", which the migration writes";
    // A link the migration makes may lead anywhere, the old tree too: no report goes through it,
    // neither as the path resolves nor as it is spelled (a link followed by ".." climbs out of
    // wherever the link leads).
    std::vector<std::string> spelledParts;
    for (std::filesystem::path part = std::filesystem::absolute(report).parent_path();
         part.has_relative_path(); part = part.parent_path())
        spelledParts.push_back(part.lexically_normal().string());
    for (const CarryOver& file : plan.carried) {
        if (!file.link) continue;
        const std::string link = NormalisedPath(file.to);
        const std::string spelled = std::filesystem::absolute(file.to).lexically_normal().string();
        if (Inside(normal, link) ||
            std::find(spelledParts.begin(), spelledParts.end(), spelled) != spelledParts.end())
            return "the report " + report + " would be written through " + file.to +
                   ", a symbolic link the migration carries over";
    }
    // The report may go into a folder the migration makes, which a check does not.
    if (std::string refusal = ReportFolderRefusal(report); !refusal.empty()) {
        const std::string folder = NormalisedPath(ReportFolder(report));
        const std::string newRoot = NormalisedPath(plan.newRoot);
        const bool made = folder == newRoot || Inside(newRoot, folder) ||
                          std::any_of(plan.folders.begin(), plan.folders.end(),
                                      [&folder](const PlannedFolder& made) {
                                          return NormalisedPath(made.to) == folder;
                                      });
        if (checkOnly || !made) return refusal;
    }
    return std::nullopt;
}
