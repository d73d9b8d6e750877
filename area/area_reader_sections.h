#pragma once

// The pieces of the area reader that its section files share. Each section reader reads up to
// and including its section's closing line; a fault is logged and raised with the section's code.

#include <cstdint>
#include <memory_resource>
#include <vector>

#include "area/area_records.h"
#include "core/number_fields.h"
#include "core/text_reader.h"

void LoadMobiles(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);
void LoadObjects(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);
void LoadResets(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);
void LoadShops(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);
void LoadRepairs(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);
void LoadSpecials(CAreaDataV2& area, TextReader& file, uint32_t& lineCount);

enum class ProgramOwnerKind { Mobile, Object, Room };

// Whose programs a block fills: the kind picks the messages and the code of a fault.
struct ProgramOwner {
    ProgramOwnerKind Kind;
    int32_t Vnum;
    std::pmr::vector<CProgramData>& Programs;
    CBitVector& ProgramTypes;
};

// Reads one block of programs, from its first ">" line (given) up to its "|" line.
void ReadProgramBlock(const ProgramOwner& owner, const char* firstLine, TextReader& file,
                      uint32_t& lineCount);

// A flag set of up to four numbers joined by "&", read into a clear set.
CBitVector ReadFlags(const char*& cursor);
