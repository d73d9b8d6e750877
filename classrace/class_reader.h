#pragma once

#include <memory>
#include <string>

#include "classrace/class_records.h"

class TextReader;

// Reads one Gralm 1.4 class file. Gives no record when the file cannot be opened; a format
// fault raises CGralmException after the file is closed and the half-read record freed.
std::unique_ptr<CClassDataV2> LoadV14ClassFile(const std::string& path);
// The same from a reader already opened on path; one that could not open it gives no record,
// as a path that cannot be opened does.
std::unique_ptr<CClassDataV2> LoadV14ClassFile(TextReader& reader, const std::string& path);
