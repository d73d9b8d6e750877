#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/conversion_settings.h"

using FileList = std::vector<std::string>;

// The input files of a run, by its selection. False when nothing was gathered (a list file
// that cannot be opened or names no file, a directory without a matching name, no file given).
bool GatherFiles(FileList& files, const ConversionSettings& settings);

// The files a list file names, each relative to the list file's folder: one name per line,
// "*" lines are comments, "$" (or the end of the file) ends the list, and a line without a
// "." after its first character names no file.
bool ReadFileList(FileList& files, const std::string& listPath);
// The same of a list's bytes in memory, read exactly as the file at listPath holding them would
// be; the entries lie in that file's folder. The bytes need not outlive the call.
bool ReadFileListBytes(FileList& files, std::string_view bytes, const std::string& listPath);

// A list file line by line, as a list that replaces it keeps it: each entry (as ReadFileList
// takes it) with its own line end, and everything else as the file has it, byte for byte.
struct ListFileLine {
    // An entry's name; for a line that is no entry for want of a ".", the name it would give.
    std::string name;
    bool entry = false;
    // An entry's line end ("\n", "\r\n", or "" at the end of the file); for anything else, its
    // bytes, line ends included: comments, blank lines, the "$" and whatever follows it.
    std::string bytes;
};

struct ListFileLines {
    std::vector<ListFileLine> lines;
    bool ended = false;          // the list has its "$"
    std::string lineEnd = "\n";  // the list's first line end
};

// The lines of the list file, for a new list to keep what is no entry in its place. False when
// it cannot be opened; a fault while reading it raises, as ReadFileList does.
bool ReadListFileLines(ListFileLines& list, const std::string& listPath);
// The same of a list's bytes in memory, read exactly as a file holding them would be.
void ReadListFileLinesBytes(ListFileLines& list, std::string_view bytes);

// The names in the directory that a folder run takes for the extension (NameTakenFor). Sorted
// by name.
bool ScanDirectory(FileList& files, const std::string& directory, const std::string& extension);

// The extension text of an extension (".are" or "are"): what follows its first ".".
std::string ExtensionText(const std::string& extension);

// Whether a folder run for the extension takes the file name: its extension (after its last
// ".") equals the extension text (after the first "." of extension) without regard to case; an
// empty extension text takes the names without any ".". Names beginning with "." are passed
// over.
bool NameTakenFor(const std::string& name, const std::string& extension);
