#pragma once

#include <memory>
#include <string>

#include "classrace/class_records.h"

// Writes the class as "<outputDirectory>/<Name>.class" and logs "Class File Created:" with
// the path. True only when the file was written whole; given no record it writes nothing.
bool WriteV2ClassFile(const std::string& outputDirectory, std::unique_ptr<CClassDataV2> record);
