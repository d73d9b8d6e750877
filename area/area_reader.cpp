/*
 * Turns the text of an area file into one CAreaDataV2 record. The header comes first: a "#AREA"
 * line with the name, then an optional "#VERSION" line. After it, Load takes the sections in
 * whatever order the file has them and hands the larger ones to their own readers. One lineCount
 * runs through all the calls, so that a failure can report its line. Faults inside the sections
 * are raised as exceptions and end in Load, which logs them and answers false; faults in the
 * header lines pass through to the caller.
 */
#include "area/area_reader.h"

#include <cstring>
#include <exception>

#include "area/area_reader_sections.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"

// The cursor is the caller's own and moves past the flags, so the next field of the same line can
// be read straight after.
CBitVector ReadFlags(const char*& cursor) {
    CBitVector flags;
    flags.Read(cursor);
    return flags;
}

// Each round handles one "#" heading. Success has a single way out, the "#$" line; a file that
// ends without it fails, because reading past the end raises a fault.
bool CAreaDataV2::Load(TextReader& file, uint32_t& lineCount) {
    std::pmr::memory_resource* const arena = m_arena.get();
    try {
        for (;;) {
            const char* line = file.ReadLine(lineCount, true);
            if (*line != '#') {
                theMessages.Push("CAreaDataV2::Load: # character not found.");
                ThrowGralmException(100);
            }
            const char* cursor = line + 1;
            const char* word = file.ParseWord(cursor);
            if (*word == '$') return true;

            if (std::strcmp(word, "AUTHOR") == 0) {
                Author = file.ParseString(cursor, lineCount, arena);
            } else if (std::strcmp(word, "FLAGS") == 0) {
                int32_t numbers[2];
                // The numbers stand on the line after the heading, unlike those of ECONOMY, which
                // follow the word on its own line.
                ScanNumbers(file.ReadLine(lineCount, true), numbers, 2);
                Flags = numbers[0];
                ResetFrequency = static_cast<int16_t>(numbers[1]);
            } else if (std::strcmp(word, "RANGES") == 0) {
                for (;;) {
                    const char* range = file.ReadLine(lineCount, true);
                    if (*range == '$') break;
                    int32_t numbers[4];
                    ScanNumbers(range, numbers, 4);
                    // Each line overwrites the same four limits, so the last one before "$" is the
                    // one kept.
                    Range1Low = numbers[0];
                    Range1High = numbers[1];
                    Range2Low = numbers[2];
                    Range2High = numbers[3];
                }
            } else if (std::strcmp(word, "ECONOMY") == 0) {
                Economy1 = ParseNumber(cursor);
                Economy2 = ParseNumber(cursor);
            } else if (std::strcmp(word, "RESETMSG") == 0) {
                ResetMessage = file.ParseString(cursor, lineCount, arena);
            } else if (std::strcmp(word, "MOBILES") == 0) {
                // A section reader consumes its own end mark, such as the "#0" line after the
                // mobiles, so the next line read by this loop is a heading again.
                LoadMobiles(*this, file, lineCount);
            } else if (std::strcmp(word, "OBJECTS") == 0) {
                LoadObjects(*this, file, lineCount);
            } else if (std::strcmp(word, "RESETS") == 0) {
                LoadResets(*this, file, lineCount);
            } else if (std::strcmp(word, "ROOMS") == 0) {
                LoadRooms(file, lineCount);
            } else if (std::strcmp(word, "SHOPS") == 0) {
                LoadShops(*this, file, lineCount);
            } else if (std::strcmp(word, "REPAIRS") == 0) {
                LoadRepairs(*this, file, lineCount);
            } else if (std::strcmp(word, "SPECIALS") == 0) {
                LoadSpecials(*this, file, lineCount);
            } else if (std::strcmp(word, "CLIMATE") == 0) {
                Climate = cursor;  // the raw rest of the line, with the blank that ended the word
            } else {
                theMessages.PushFormat("Bad section name: %s.", word);
                ThrowGralmException(100);
            }
        }
    } catch (const std::exception&) {
        // Whatever gave up the file (a fault of ours or running out of memory) ends it here.
        theMessages.PushFormat("Unable to load Area file %s", Name.c_str());
        theMessages.PushFormat("Error at line #%d", static_cast<int>(lineCount));
        // What was read so far stays in the record; LoadV14AreaFile then drops the whole area.
        return false;
    }
}

// A failed open is not tested here: the overload below asks IsOpen and logs the path.
std::unique_ptr<CAreaDataV2> LoadV14AreaFile(const std::string& path) {
    TextReader file;  // closed on every way out, a raised fault included
    file.Open(path);
    return LoadV14AreaFile(file, path);
}

std::unique_ptr<CAreaDataV2> LoadV14AreaFile(TextReader& file, const std::string& path) {
    if (!file.IsOpen()) {
        theMessages.PushFormat("LoadV14AreaFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    uint32_t lineCount = 0;

    const char* cursor = file.ReadLine(lineCount, true);
    if (std::strcmp(file.ParseWord(cursor), "#AREA") != 0) {
        theMessages.PushFormat("%s: No Area name Found.", path.c_str());
        return nullptr;
    }
    // The area and its arena do not exist yet, so the name is held in an ordinary string first.
    std::string name = file.ParseString(cursor, lineCount);

    // Without a "#VERSION" line the line read here is the first section's: read it again.
    const uint64_t sectionStart = file.Tell();
    // Saved together with the position: without it the heading that is read again would be counted
    // twice, and every later line number in the messages would be too high.
    const uint32_t sectionLineCount = lineCount;
    int32_t version = 0;
    cursor = file.ReadLine(lineCount, true);
    if (std::strcmp(file.ParseWord(cursor), "#VERSION") == 0) {
        version = ParseNumber(cursor);
    } else {
        theMessages.PushFormat("%s: No Version Found, Assuming Ver 0.", path.c_str());
        file.Seek(sectionStart);
        lineCount = sectionLineCount;
    }
    // Versions 0 and 1 share one format but for the spell line of some objects, which
    // ReadObjectLines tells apart by area.Version.
    if (version >= 2) {
        theMessages.PushFormat("%s: Not A Gralm V1.4 Area.", path.c_str());
        return nullptr;
    }

    auto area = std::make_unique<CAreaDataV2>(name, version);
    if (!area->Load(file, lineCount)) return nullptr;
    return area;
}
