#pragma once

#include <string>

// The first area that the installation's area list names (files of help texts before it passed
// over), when it is a Kestrune 2.xx area already: its "#VERSION" line, the first or the second,
// gives 1000. A migration of such an installation would only convert its areas again, with
// warnings. Empty when the list names no area, or its first area is of another version or
// cannot be read.
std::string AreasAlreadyKestrune2(const std::string& oldPath);

// Why a migration of the installation is not begun without being forced, on one line, naming
// the first area of its list (AreasAlreadyKestrune2).
std::string AreasAlreadyKestrune2Reason(const std::string& oldPath, const std::string& area);
