#pragma once

#include <string>

#include "core/file_types.h"

// How the input files of a run are chosen: one file, the files a list file names, or every file
// of a folder with the extension.
enum class Selection { SingleFile, UseList, AllInDir };

// What one conversion run of the dialog or the command line is asked to do; read once when the
// run starts.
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
    // Area sections the reader does not know are passed over when they are one line long, and
    // an area's own help section is written to a help file of its own.
    bool skipUnknownSections = false;
    // The skill table an area run names its spells by, instead of the one found beside the input
    // (empty: found as usual).
    std::string skillsPath;
};
