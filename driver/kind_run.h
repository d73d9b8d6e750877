#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/name_list.h"

class CSkillSlotTable;
struct FileKind;

// One input file of a run and the folder its output goes to.
struct FileJob {
    std::string input;
    std::string outputDirectory;
};

// How the files of a run are converted, handled and told: the same for every file of it. A run
// of the dialog or the command line keeps the first ones as the user chose; a migration sets
// the others too.
struct RunRules {
    // A check: the run goes as usual, but no output file is created or replaced and nothing is
    // added to the log.
    bool checkOnly = false;
    bool interactive = true;
    // How many files are converted at once: 0 for one per processor. An interactive run takes one
    // file at a time.
    unsigned jobs = 1;
    // The run looks for what its files refer to that none of them defines (the references no
    // area defines), and tells the user at its end unless its caller tells it in its own account.
    bool checksAcrossFiles = false;
    bool findingsToldByCaller = false;
    // Area sections the reader does not know are passed over when they are one line long, and
    // an area's own help section is written to a help file of its own.
    bool skipUnknownSections = false;
    // The skill table the user named for the areas (empty: the one found beside the input); the
    // summary names it back.
    std::string skillsPath;
    // The summary counts the areas that failed only on sections skipUnknownSections passes
    // over; a migration says it once, for all its areas.
    bool summaryNamesUnknownSections = true;

    // Only a migration's runs set these.
    // The output folders are made before the run writes into them: a check judges a folder that
    // is not there yet as the folder the real run would make.
    bool outputFoldersMadeFirst = false;
    // Each output gets the owner, group, permission bits, ACLs and attributes of its input, as
    // far as the process may give them.
    bool outputsKeepInputAttributes = false;
    // The block of a file that was not converted begins with a line naming the file ("PATH: not
    // converted"): the log is read without the run that wrote it at hand.
    bool logNamesFailedFiles = false;
    // A file that its first line shows to be none of the kind is handed back, to be carried over
    // as it is, rather than failed: every file of a folder is taken.
    bool otherFilesHandedBack = false;
    // The outputs go below writtenRoot in place of shownRoot (a tree built aside until it is
    // whole): what the user reads names shownRoot, as the user named it. Empty: as they are.
    std::string writtenRoot;
    std::string shownRoot;
};

// One kind's run as planned: its files, in the run's order, each with its output folder as the
// user will find it, and everything read once for all of them. A run of one file, a list or a
// folder is a plan of one such run; a migration plans one per kind. The files, the lists and the
// table are the planner's, kept for as long as the run lasts.
struct KindRun {
    const FileKind* kind = nullptr;
    int inputVersion = 0;
    int outputVersion = 0;
    // The file, list or folder the run was given (a migration's: the kind's folder in the old
    // tree); its heading names it.
    std::string inputPath;
    std::span<const FileJob> files;
    const NameList* races = nullptr;
    const NameList* classes = nullptr;
    const CSkillSlotTable* skillTable = nullptr;  // a kind that names its spells by one
    // The warnings the run gave before its first file (a list that cannot be read): its summary
    // counts them with its files'.
    uint32_t warningsBeforeFiles = 0;
    RunRules rules;
};
