/*
 * Builds blocks of log messages from the settings or a failed file and returns them, leaving the
 * writing to the caller.
 */
#include "driver/migration_log.h"

#include <cstddef>
#include <string>

#include "driver/file_kinds.h"

MessageList MigrationOpeningBlock(const MigrationSettings& settings) {
    // The version number is itself the index, so the table must be ordered by version number from
    // 0 and the settings must hold numbers within it.
    const auto versionName = [](int version) {
        return FormatVersions()[static_cast<std::size_t>(version)].name;
    };
    MessageList block;
    block.Push("Migration of " + settings.oldPath + " into " + settings.newPath);
    block.Push(std::string("Installation version: ") + versionName(settings.version) +
               "; player files: " + versionName(settings.playerVersion));
    block.Push("Files converted at once: " + (settings.jobs == 0 ? std::string("one per processor")
                                                                 : std::to_string(settings.jobs)));
    // The std::string makes the + a concatenation: both arms of the choice are plain character
    // pointers, which cannot be added to a literal.
    block.Push(std::string("Unknown area sections: ") +
               (settings.skipUnknownSections ? "passed over" : "fail their area"));
    block.Push("Skill table of the areas: " + (settings.skillsPath.empty()
                                                   ? std::string("the installation's own")
                                                   : settings.skillsPath));
    block.Push(std::string("Interactive: ") + (settings.interactive ? "yes" : "no"));
    block.Push("Report: " +
               (settings.reportPath.empty() ? std::string("none") : settings.reportPath));
    return block;
}

MessageList PlannedFailureBlock(const FailedFile& failed) {
    MessageList block;
    // rfind from position 0 is a prefix test, so a path the reason already opens with is not
    // repeated: "a/b: gone" stays, "gone" becomes "a/b: gone".
    block.Push(failed.reason.rfind(failed.path, 0) == 0 ? failed.reason
                                                        : failed.path + ": " + failed.reason);
    return block;
}
