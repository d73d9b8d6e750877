#include "driver/migration_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "area/area_probe.h"
#include "core/file_identity.h"
#include "core/file_paths.h"
#include "core/gralm_exception.h"
#include "core/list_files.h"
#include "core/messages.h"
#include "driver/file_kinds.h"
#include "driver/folder_listing.h"
#include "driver/gather_files.h"
#include "driver/installation_walk.h"
#include "driver/run_files.h"

namespace {

bool IsRealFolder(const std::string& path) {
    return LinkType(path) == S_IFDIR;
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
    const std::optional<FileIdentity> asSpelled = IdentityOf(path);
    if (!asSpelled) return true;
    const std::optional<FileIdentity> asLexical = IdentityOf(lexical);
    return !asLexical || *asSpelled != *asLexical;
}

class Planner {
  public:
    explicit Planner(const MigrationSettings& settings)
        : m_settings(settings), m_plan(Rooted(settings)), m_walk(m_plan.oldRoot, m_plan.newRoot) {}

    MigrationPlan Plan() {
        for (const FileKind& part : FileKinds()) PlanPart(part);
        WalkedTree walked = m_walk.Walk();
        m_plan.folders = std::move(walked.folders);
        m_plan.carried = std::move(walked.carried);
        m_plan.failed.insert(m_plan.failed.end(), std::make_move_iterator(walked.failed.begin()),
                             std::make_move_iterator(walked.failed.end()));
        m_plan.newInsideOld = std::move(walked.newInsideOld);
        for (const Pending& pending : m_pendingEntries)
            if (const auto carried = m_walk.CarriedIndex(pending.file))
                m_plan.lists[pending.list].entries[pending.entry].carried = *carried;
        return std::move(m_plan);
    }

  private:
    // The plan as it begins: its roots, and the log's place in the new tree.
    static MigrationPlan Rooted(const MigrationSettings& settings) {
        MigrationPlan plan;
        plan.oldRoot = WithoutTrailingSlashes(settings.oldPath);
        plan.newRoot = WithoutTrailingSlashes(settings.newPath);
        plan.logPath = JoinPath(plan.newRoot, kMigrationLogName);
        return plan;
    }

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
                    if (!LiesInside(NormalisedPath(path), OldRootNormalised())) {
                        entry.noFile = "it lies outside " + m_plan.oldRoot + ": not read";
                        continue;
                    }
                    found.push_back({std::move(path), newFolder, i});
                    found.back().climbsThroughALink =
                        ClimbsThroughALink(entry.text, found.back().path);
                }
                // The old list of a kind that is converted is replaced by the new one.
                std::string spare;
                if (converts) m_walk.Converted(SpelledAsWalked(listPath, spare));
            } else {
                FileList named;
                ScanDirectory(named, folder, extension);
                for (const std::string& path : named) found.push_back({path, newFolder});
            }
        } else if (part.fileName) {
            const std::string path = JoinPath(folder, part.fileName);
            if (LinkType(path)) found.push_back({path, newFolder});
        } else if (part.descends) {
            std::vector<FileBelow> below;
            m_walk.FindBelow(folder, newFolder, extension, below);
            found.reserve(below.size());
            for (FileBelow& file : below)
                found.push_back({std::move(file.path), std::move(file.newFolder), kNoIndex,
                                 file.type, file.converted});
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
                file.climbsThroughALink ? file.path : SpelledAsWalked(file.path, spare);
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
                m_walk.CarriedAmong(spelled, type);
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
                        m_walk.Converted(spelled);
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
            m_walk.Converted(SpelledAsWalked(listPath, spare));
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

    // A folder below which no file of the version asked for lies may hold files of another
    // version the kind reads: the user hears which, to ask for it.
    void NoteOtherVersions(int type, int version, const std::string& folder) {
        for (const FormatVersionName& other : FormatVersions()) {
            const int otherVersion = static_cast<int>(other.version);
            if (otherVersion == version || !KindOf(type).Reads(otherVersion)) continue;
            if (m_walk.CountBelow(folder, GetExtension(type, otherVersion)) > 0) {
                m_plan.otherPlayerFiles = OtherPlayerFiles{otherVersion, folder};
                return;
            }
        }
    }

    const MigrationSettings& m_settings;
    MigrationPlan m_plan;
    InstallationWalk m_walk;
    std::string m_oldRootNormalised;  // once asked for
    std::vector<Pending> m_pendingEntries;
};

}  // namespace

int DefaultPlayerVersion(int installationVersion) {
    return KindOf(kPlayerFiles).Reads(installationVersion) ? installationVersion : kGralm102a;
}

MigrationPlan PlanMigration(const MigrationSettings& settings) {
    return Planner(settings).Plan();
}
