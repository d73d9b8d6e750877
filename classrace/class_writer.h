#pragma once

#include <memory>
#include <optional>
#include <string>

#include "classrace/class_records.h"
#include "core/output_file.h"

// Writes the class as "<output folder>/<Name>.class" and logs "Class File Created:" with the
// path. Gives the path only when the file was written whole; given no record it writes nothing.
std::optional<std::string> WriteV2ClassFile(const OutputFolder& folder,
                                            std::unique_ptr<CClassDataV2> record);
