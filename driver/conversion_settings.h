#pragma once

#include <span>
#include <string>

#include "core/file_types.h"

// How the input files of a run are chosen: one file, the files a list file names, every file
// of a folder with the extension, or files the caller gives with a folder for each one's output.
enum class Selection { SingleFile, UseList, AllInDir, Given };

// One input file of a run and the folder its output goes to.
struct FileJob {
    std::string input;
    std::string outputDirectory;
};

// What one conversion run is asked to do; read once when the run starts.
struct ConversionSettings {
    int fileType = kAreaFiles;
    int inputVersion = kGralm14;
    int outputVersion = kKestrune2;
    std::string inputPath;                // a file, a list file or a directory, by the selection
    std::string outputDirectory;          // where the writers put the new files
    std::string inputExtension = ".are";  // the directory scan takes names with this extension
    Selection selection = Selection::SingleFile;
    bool interactive = true;
    // A check: the run goes as usual, but no output file is created or replaced, nothing is
    // added to the log, and an area run looks for references no area of the run defines.
    bool checkOnly = false;
    // Where the caller writes its account of the run once it is over (empty: nowhere). It may not
    // name an input of the run or the log, and no output of the run may take its place.
    std::string reportPath;
    // An area run also looks for references no area of the run defines (a check always does).
    bool checkReferences = false;
    // How many files are converted at once: 0 for one per processor. An interactive run takes one
    // file at a time.
    unsigned jobs = 1;
    // The files of a Given run, in the run's order, kept by the caller for as long as the run
    // lasts: a migration's runs take tens of thousands of files each. The name lists and the
    // skill table are looked for beside inputPath all the same.
    std::span<const FileJob> givenFiles;
    // The output folders are made before the run writes into them (a migration's new tree): a
    // check judges a folder that is not there yet as the folder the real run would make.
    bool outputFoldersMadeFirst = false;
    // Each output gets the owner, group, permission bits, ACLs and attributes of its input (a
    // migration), as far as the process may give them.
    bool outputsKeepInputAttributes = false;
    // The outputs go below writtenRoot in place of shownRoot (a migration's tree, built aside until
    // it is whole): what the user reads names shownRoot, as the user named it. Empty: as they are.
    std::string writtenRoot;
    std::string shownRoot;
    // The block of a file that was not converted begins with a line naming the file ("PATH: not
    // converted"): a migration's log is read without the run that wrote it at hand.
    bool logNamesFailedFiles = false;
    // A file that its first line shows to be none of the kind is handed back, to be carried over
    // as it is, rather than failed (a migration, which gathers every file of a folder).
    bool otherFilesHandedBack = false;
    // Area sections the reader does not know are passed over when they are one line long, and
    // an area's own help section is written to a help file of its own.
    bool skipUnknownSections = false;
    // The skill table an area run names its spells by, instead of the one found beside the input
    // (empty: found as usual).
    std::string skillsPath;
};
