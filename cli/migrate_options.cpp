/*
 * Turns the arguments after the word "migrate" into a MigrateCommandLine. It works in the same
 * steps as the ordinary command line: bind options to locals, parse, then translate and test. The
 * version words offered are narrowed to those that some file kind can read, and for players to
 * those the player kind can read. As there, a set exitNow means the settings are not to be used.
 */
#include "cli/migrate_options.h"

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cli/option_words.h"
#include "core/file_access.h"
#include "driver/file_kinds.h"

namespace {

// The versions that some kind, or the given one, reads: an installation's files are of these.
Words<int> VersionsRead(const FileKind* kind = nullptr) {
    // Keeps the order of FormatVersions, so the choices appear in that order in the help. With no
    // kind given a version stays if at least one kind reads it; with a kind, that kind alone
    // decides, so the player list can be shorter than the general one.
    Words<int> words;
    for (const FormatVersionName& version : FormatVersions()) {
        if (kind ? kind->Reads(version.version) : SomeKindReads(version.version))
            words.emplace_back(version.word, version.version);
    }
    return words;
}

// Like its namesake for ordinary runs, but under the name "vantrel migrate", so the user sees
// which command refused the arguments.
MigrateCommandLine UsageError(const std::string& what) {
    MigrateCommandLine line;
    line.exitNow = ReportUsageError("vantrel migrate", what);
    return line;
}

}  // namespace

// Expects argv to begin at the word "migrate", which then stands where the program name otherwise
// would; main shifts the arguments by one for this.
MigrateCommandLine ParseMigrateCommandLine(int argc, char** argv) {
    const Words<int> versions = VersionsRead();
    const Words<int> playerVersions = VersionsRead(&KindOf(kPlayerFiles));
    CLI::App app{
        "Moves a whole game installation to Kestrune 2.xx in one step: converts the "
        "areas, classes, races, players and skill and herb tables of OLD into NEW, writes "
        "new area.lst, class.lst and race.lst naming the converted files, and carries "
        "every other file over unchanged. OLD is never written to; NEW must be empty or "
        "not there yet. What happened goes to NEW/Vantrel.log.",
        "vantrel migrate"};
    app.get_formatter()->column_width(30);

    std::string from = "1.4";
    // Left empty on purpose: the default depends on --from, which is known only after parsing.
    // That is also why the option states its default in its text and does not call
    // capture_default_str.
    std::string playersFrom;
    std::string oldPath;
    std::string newPath;
    bool interactive = false;
    bool check = false;
    unsigned jobs = 0;
    std::string report;
    bool skipUnknownSections = false;
    std::string skills;
    // As with the other locals here, the option writes into this variable during parsing, so it
    // has to outlive ParseOrExit.
    bool force = false;

    app.add_option("--from", from,
                   "Version of the installation: its skill and herb tables are read as such; "
                   "areas, classes and races are converted from 1.4 and carried over unchanged "
                   "from any other")
        ->check(CLI::IsMember(versions).description(""))
        ->type_name(Choices(versions))
        ->capture_default_str();
    app.add_option("--players-from", playersFrom,
                   "Version of the player files [default: 1.02a, or k1 with --from k1]")
        ->check(CLI::IsMember(playerVersions).description(""))
        ->type_name(Choices(playerVersions));
    app.add_flag("--check", check,
                 "Go through the whole migration but write nothing, not even a folder or the "
                 "log; list each file's messages under its path");
    app.add_option("--report", report,
                   "Write a JSON account of the migration to FILE (outside OLD): each file's "
                   "output and messages, the totals of each kind, the files carried over and "
                   "the files that failed")
        ->type_name("FILE");
    app.add_option("--skills", skills,
                   "The Gralm 1.4 skills.dat whose slots name the spells of version-0 areas, read "
                   "instead of OLD/system/skills.dat (which is still converted if it is there)")
        ->type_name("FILE");
    app.add_flag("--skip-unknown-sections", skipUnknownSections,
                 "Areas: pass over a section of one line that the reader does not know (a "
                 "warning each), and write an area's own #HELPS entries to NAME.help.are, named "
                 "in the new area.lst just before NAME.are");
    app.add_flag("--force", force,
                 "Migrate OLD even when the first area its area.lst names is a Kestrune 2.xx "
                 "file already (#VERSION 1000), which is otherwise refused");
    app.add_flag("-i,--interactive", interactive,
                 "Show every file's messages and let the race and class lists be edited");
    AddJobsOption(app, jobs,
                  "Files converted at once in each kind's run; by default one per processor "
                  "(an interactive migration takes one file after the other)");
    app.add_option("OLD", oldPath, "The installation's folder, as it is")->required();
    app.add_option("NEW", newPath, "The folder the new installation goes into")->required();

    MigrateCommandLine line;
    line.exitNow = ParseOrExit(app, argc, argv, "vantrel migrate");
    if (line.exitNow) return line;
    // Being required makes sure that both arguments are present, but a blank one would still get
    // through, so that is tested apart.
    if (IsBlank(oldPath) || IsBlank(newPath)) return UsageError("OLD and NEW must name folders");

    // Kept beside the settings and not in them: RunMigration uses it to decide whether to look for
    // areas already converted, before Migrate is called.
    line.force = force;
    MigrationSettings& settings = line.settings;
    settings.oldPath = oldPath;
    settings.newPath = newPath;
    // Must come before the player version, whose default is derived from it.
    settings.version = ValueOf(versions, from);
    // Looking the word up in the wider list works because a version the player kind reads is one
    // that some kind reads. By the option's help, --from 1.4 alone gives players 1.02a and --from
    // k1 alone gives k1; an explicit --players-from wins over both.
    settings.playerVersion = !playersFrom.empty() ? ValueOf(versions, playersFrom)
                                                  : DefaultPlayerVersion(settings.version);
    settings.checkOnly = check;
    settings.interactive = interactive;
    settings.jobs = jobs;
    settings.skipUnknownSections = skipUnknownSections;
    // There is no file type to compare with here, unlike in an ordinary run, so only the name and
    // the file itself are tested. Without the option skillsPath keeps its default.
    if (app.count("--skills") > 0) {
        if (IsBlank(skills)) return UsageError("--skills must name a file");
        if (const std::string why = WhyNotReadable(skills); !why.empty())
            return UsageError("--skills: cannot read " + skills + ": " + why);
        settings.skillsPath = skills;
    }
    // Counted and not tested for emptiness, so that a blank name is refused instead of quietly
    // giving no report.
    if (app.count("--report") > 0) {
        if (IsBlank(report)) return UsageError("--report must name a file");
        settings.reportPath = report;
    }
    return line;
}
