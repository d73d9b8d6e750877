#pragma once

#include <string>

#include "core/file_types.h"

enum class Selection { SingleFile, UseList, AllInDir };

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
};
