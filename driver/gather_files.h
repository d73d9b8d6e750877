#pragma once

#include <string>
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
