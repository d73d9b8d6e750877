/*
 * Turns the arguments of an ordinary conversion run into a CommandLine. The options are first
 * bound to local variables, then parsed, and at last the words are translated into
 * ConversionSettings and the optional paths are tested. Whenever the run must not start, exitNow
 * is set, and the caller has to look at it before using the settings. Nothing is converted here.
 */
#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cli/option_words.h"
#include "core/file_access.h"
#include "driver/file_kinds.h"

namespace {

// The words --select accepts and the values they stand for; the same table serves the check, the
// help text and the later ValueOf lookup, so a new row reaches all three.
const Words<Selection> kSelections = {
    {"file", Selection::SingleFile},
    {"list", Selection::UseList},
    {"dir", Selection::AllInDir},
};

// Prints the message and gives a new CommandLine that carries just the exit status; settings
// filled in before the error are dropped with the caller's own line.
CommandLine UsageError(const std::string& what) {
    CommandLine line;
    line.exitNow = ReportUsageError("vantrel", what);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    const Words<int> types = TypeWords();
    const Words<int> versions = VersionWords();
    CLI::App app{"Converts Gralm 1.02a, Gralm 1.4 and Kestrune 1.xx data files to Kestrune 2.xx.",
                 "vantrel"};
    app.get_formatter()->column_width(30);
    app.footer(
        "To move a whole game installation in one step: vantrel migrate [options] OLD NEW\n"
        "(see vantrel migrate --help).");

    // CLI11 keeps references to these variables and fills them during parsing, so they must live
    // until ParseOrExit returns. Their initial values are the defaults, and capture_default_str
    // copies them into the help text when an option is added, so they must be set before that. The
    // check is not run on a default: those of type, from, to and select must be words of their
    // tables.
    std::string type = "area";
    std::string from = "1.4";
    std::string to = "k2";
    std::string select = "file";
    std::string extension;
    std::string output = ".";
    std::string input;
    bool interactive = false;
    bool check = false;
    // Stays 0 when no job count is given, which the help text describes as one per processor.
    unsigned jobs = 0;
    std::string report;
    bool skipUnknownSections = false;
    std::string skills;
    std::string log;

    app.add_option("-t,--type", type, "Kind of the input files")
        ->check(CLI::IsMember(types).description(""))
        ->type_name(Choices(types))
        ->capture_default_str();
    app.add_option("-f,--from", from, "Format version of the input files")
        ->check(CLI::IsMember(versions).description(""))
        ->type_name(Choices(versions))
        ->capture_default_str();
    app.add_option("--to", to,
                   "Format version to write (only k2 is written; others read the files only)")
        ->check(CLI::IsMember(versions).description(""))
        ->type_name(Choices(versions))
        ->capture_default_str();
    app.add_option("-s,--select", select,
                   "INPUT is one file, a list file naming files, or a directory")
        ->check(CLI::IsMember(kSelections).description(""))
        ->type_name(Choices(kSelections))
        ->capture_default_str();
    app.add_option("-e,--ext", extension,
                   "Extension of the files a directory run takes; \"\" takes names without "
                   "a dot [default: the type's usual one: area .are, class .class, race .race, "
                   "player .dat (k1, k2), skill and herb .dat]")
        ->type_name("EXT");
    app.add_option("-o,--output", output, "Directory the converted files are written to")
        ->type_name("DIR")
        ->capture_default_str();
    app.add_flag("-i,--interactive", interactive,
                 "Show every file's messages and let the race and class lists be edited");
    AddJobsOption(app, jobs,
                  "Files converted at once; by default one per processor; -j 1 takes one "
                  "file after the other (an interactive run always does)");
    app.add_flag("--check", check,
                 "Run as usual but write no file and nothing to Vantrel.log; list each file's "
                 "messages under its path and, for areas, what no area of the run defines");
    app.add_option("--report", report,
                   "Write a JSON account of the run to FILE: each file's output, warnings and "
                   "messages, and the totals")
        ->type_name("FILE");
    app.add_option(
           "--skills", skills,
           "Areas: the Gralm 1.4 skills.dat whose slots name the spells of version-0 areas, "
           "read instead of the one beside INPUT or in the system folder beside it")
        ->type_name("FILE");
    app.add_flag("--skip-unknown-sections", skipUnknownSections,
                 "Areas: pass over a section of one line that the reader does not know (a "
                 "warning each), and write an area's own #HELPS entries to NAME.help.are beside "
                 "NAME.are");
    app.add_option("--log", log,
                   "Append the log to FILE instead of Vantrel.log in the working folder")
        ->type_name("FILE");
    app.set_version_flag("--version", std::string("Vantrel 1.00"), "Print the version and exit");
    app.add_option("INPUT", input, "The input file, list file or directory")->required();

    CommandLine line;
    line.exitNow = ParseOrExit(app, argc, argv, "vantrel");
    // Covers --help, --version and parse errors alike; the settings still hold their defaults at
    // this point.
    if (line.exitNow) return line;
    // An empty folder name would put the files into the root folder.
    if (IsBlank(output)) return UsageError("--output must name a folder");

    ConversionSettings& settings = line.settings;
    // These lookups find their word because the checks above let through no word outside the same
    // tables.
    settings.fileType = ValueOf(types, type);
    settings.inputVersion = ValueOf(versions, from);
    settings.outputVersion = ValueOf(versions, to);
    settings.selection = ValueOf(kSelections, select);
    settings.inputPath = input;
    settings.outputDirectory = output;
    // Counting the option tells an extension given as "" from one not given, though the variable
    // is empty in both cases: the first is taken as it is, the second gets the usual extension of
    // the type and input version. This needs fileType and inputVersion to be set already.
    settings.inputExtension =
        app.count("--ext") > 0 ? extension : GetExtension(settings.fileType, settings.inputVersion);
    settings.interactive = interactive;
    settings.checkOnly = check;
    settings.jobs = jobs;
    settings.skipUnknownSections = skipUnknownSections;
    if (app.count("--skills") > 0) {
        // The option is the area row's own: the message names the kind that takes it.
        if (!KindOf(settings.fileType).options.skillsPath)
            return UsageError("--skills names the skill table of an area run (-t area)");
        if (IsBlank(skills)) return UsageError("--skills must name a file");
        // Tested before the run starts, so a mistyped path ends in a usage error and not in the
        // middle of a conversion. An empty answer means the file can be read.
        if (const std::string why = WhyNotReadable(skills); !why.empty())
            return UsageError("--skills: cannot read " + skills + ": " + why);
        settings.skillsPath = skills;
    }
    // An option given with a blank value is an error here, while one not given leaves logPath
    // empty, which RunCommand takes as leave the log's name alone.
    if (app.count("--log") > 0) {
        if (IsBlank(log)) return UsageError("--log must name a file");
        line.logPath = log;
    }
    // The path is merely noted; the report is written after the run, and also with --check.
    if (app.count("--report") > 0) {
        if (IsBlank(report)) return UsageError("--report must name a file");
        settings.reportPath = report;
    }
    return line;
}
