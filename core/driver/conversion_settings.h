#pragma once

#include <string>

// File types, in the order the dialog lists them.
enum FileType : int {
    kAreaFiles = 0,
    kClassFiles = 1,
    kPlayerFiles = 2,
    kRaceFiles = 3,
    kSkillFiles = 4,
    kHerbFiles = 5,
};
inline constexpr int kFileTypeCount = 6;

// Format versions, the same list for input and output.
enum FormatVersion : int {
    kGralm102a = 0,
    kGralm14 = 1,
    kKestrune1 = 2,
    kKestrune2 = 3,
};
inline constexpr int kVersionCount = 4;

extern const char* const FileTypeNames[kFileTypeCount];  // "Area Files", ...
extern const char* const VersionNames[kVersionCount];    // "Gralm 1.02a", ...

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
};

// The usual extension of a file type in a format version (".are", ".class", ".dat", ...).
std::string GetExtension(int fileType, int version);
