#include "driver/migration_refusal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/file_access.h"
#include "core/file_identity.h"
#include "core/file_paths.h"
#include "driver/file_kinds.h"
#include "driver/folder_listing.h"
#include "driver/new_tree.h"
#include "driver/run_files.h"

namespace {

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

}  // namespace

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
    if (LiesInside(newNormal, oldNormal))
        return fresh + " lies inside " + old + ", which a migration never writes to";
    if (LiesInside(oldNormal, newNormal))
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
        if (report == oldNormal || LiesInside(report, oldNormal))
            return "the report " + settings.reportPath + " would lie inside " + old +
                   ", which a migration never writes to";
        if (std::optional<std::string> refusal = ReportPlaceRefusal(settings.reportPath))
            return refusal;
    }
    return std::nullopt;
}

std::optional<std::string> PlannedReportRefusal(const MigrationPlan& plan,
                                                const std::string& report, bool checkOnly) {
    const std::string normal = NormalisedPath(report);
    std::vector<std::string> written = {plan.logPath};
    for (const CarryOver& file : plan.carried) written.push_back(file.to);
    for (const PlannedList& list : plan.lists) written.push_back(list.newPath);
    for (const std::string& path : written)
        if (NormalisedPath(path) == normal)
            return "the report " + report + " would replace " + path +
                   ", which the migration writes";
    // Nor a folder it makes, NEW itself among them: once the tree is in place no report could be
    // written there, and the migration would be made for nothing.
    for (const PlannedFolder& folder : plan.folders)
        if (NormalisedPath(folder.to) == normal)
            return "the report " + report + " would replace " + folder.to +
                   ", a folder the migration makes";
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
        if (LiesInside(normal, link) ||
            std::find(spelledParts.begin(), spelledParts.end(), spelled) != spelledParts.end())
            return "the report " + report + " would be written through " + file.to +
                   ", a symbolic link the migration carries over";
    }
    // The report may go into a folder the migration makes, which a check does not.
    if (std::optional<std::string> refusal = ReportFolderRefusal(report)) {
        const std::string folder = NormalisedPath(ReportFolder(report));
        const std::string newRoot = NormalisedPath(plan.newRoot);
        const bool made = folder == newRoot || LiesInside(newRoot, folder) ||
                          std::any_of(plan.folders.begin(), plan.folders.end(),
                                      [&folder](const PlannedFolder& made) {
                                          return NormalisedPath(made.to) == folder;
                                      });
        if (checkOnly || !made) return refusal;
    }
    return std::nullopt;
}
