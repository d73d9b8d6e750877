#pragma once

#include <string>

// Why a file the user named cannot be read or written, in words the user can act on: the
// system's reason ("No such file or directory", "Permission denied"), "is a folder" for a folder,
// and for a path that begins with "~/" and names nothing, that no shell expanded the "~". One
// rule for inputs, outputs and both front ends.

// The reason for the error number met on the path.
std::string FileErrorReason(const std::string& path, int error);

// Why the file at the path cannot be opened for reading as a regular file; empty when it can.
std::string WhyNotReadable(const std::string& path);

// Why a new file could not be made at the path, as far as the place shows it: its folder is not
// there or is no folder, the path is a folder, or the folder may not be written to. Empty when
// the place shows nothing.
std::string WhyNotWritable(const std::string& path);
// The same, and when the place shows nothing, the error number met making the file.
std::string WhyNotWritable(const std::string& path, int error);

// "PATH: REASON" for a file that could not be opened for reading; empty when it can be.
std::string CannotReadText(const std::string& path);

// True when the path begins with "~/" and names nothing: a "~" that no shell expanded.
bool IsUnexpandedHome(const std::string& path);
