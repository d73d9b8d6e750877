#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "area/area_records.h"
#include "core/message_list.h"

class TextReader;

// Reads a Gralm 1.4 area file whole; nullptr when it cannot be opened, is not a version 0 or 1
// area, or any section fails (the reasons are in theMessages). A fault in the header lines
// themselves (the end of the file, a missing number) is raised to the caller.
std::unique_ptr<CAreaDataV2> LoadV14AreaFile(const std::string& path);
// The same from a reader already opened on path; one that could not open it gives no record,
// as a path that cannot be opened does. With skipUnknownSections a one-line section the reader
// does not know is passed over, and the area's help entries are kept (CAreaDataV2::Load).
std::unique_ptr<CAreaDataV2> LoadV14AreaFile(TextReader& file, const std::string& path,
                                             bool skipUnknownSections = false);

// Why an area file that did not load is of a format this reader does not read, when its first
// lines show it: a keyed area file of a later server line ("#AREADATA" after a first "#" line
// other than "#AREA"), a Kestrune 2.xx area ("#VERSION 1000"), or a later version. Read again
// from the start; empty when they show nothing of the kind. May say why it could not read on.
std::string ForeignAreaHeader(TextReader& file);

// Why an area file that did not load is of another format, when what reading it said shows it
// (resets kept inside its rooms); empty otherwise.
std::string ForeignAreaFailure(const MessageList& said);

// The code of a program type name (case-sensitive): -1 for an unknown name, -2 for
// "in_file_prog", which the converter cannot handle.
int32_t ProgramTypeCode(std::string_view name);
