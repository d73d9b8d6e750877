#pragma once

// The pieces of the area reader that its section files share. Each section reader reads up to
// and including its section's closing line; a fault is logged and raised with the section's code.

#include <atomic>
#include <cstdint>
#include <vector>

#include "area/area_records.h"
#include "core/number_fields.h"
#include "core/text_reader.h"

// How far a reading of the sections goes, and what it met; for reading a large file in two
// halves (area_split_reader.h).
struct SectionWalk {
    static constexpr uint64_t kNoStop = UINT64_MAX;
    static constexpr uint64_t kUndecided = UINT64_MAX - 1;

    // The reading stops before a section that starts here, as if the file ended with "#$"
    // there. Another thread may decide it while the reading goes on: while it is undecided, a
    // reading that arrives between two sections at `decidedBefore` or later waits for it.
    std::atomic<uint64_t> stopAt{kNoStop};
    uint64_t decidedBefore = kNoStop;
    bool stopped = false;
    bool setAreaFields = false;  // met a section that sets the area's own fields (AUTHOR, ...)
};

// The loop of CAreaDataV2::Load: reads sections up to "#$" (true), or with a walk up to its stop,
// into the area; false, logged, when a section gives up the file.
bool ReadSections(CAreaDataV2& area, TextReader& file, uint32_t& lineCount, SectionWalk* walk);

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
    std::vector<CProgramData>& Programs;
    CBitVector& ProgramTypes;
};

// Reads one block of programs, from its first ">" line (given) up to its "|" line.
void ReadProgramBlock(const ProgramOwner& owner, const char* firstLine, TextReader& file,
                      uint32_t& lineCount);

// A flag set of up to four numbers joined by "&", read into a clear set.
CBitVector ReadFlags(const char*& cursor);
