#include "area/area_reader.h"

#include <cstring>
#include <exception>

#include "area/area_reader_sections.h"
#include "area/area_split_reader.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"

CBitVector ReadFlags(const char*& cursor) {
    CBitVector flags;
    flags.Read(cursor);
    return flags;
}

bool CAreaDataV2::Load(TextReader& file, uint32_t& lineCount) {
    return ReadSections(*this, file, lineCount, nullptr);
}

namespace {

// Whether a reading between two sections has arrived where its walk stops.
bool AtStop(SectionWalk& walk, TextReader& file) {
    const uint64_t here = file.Tell();
    uint64_t stopAt = walk.stopAt.load();
    if (stopAt == SectionWalk::kUndecided && here >= walk.decidedBefore) {
        walk.stopAt.wait(SectionWalk::kUndecided);
        stopAt = walk.stopAt.load();
    }
    walk.stopped = here == stopAt && !file.HasPushedBack();
    return walk.stopped;
}

}  // namespace

bool ReadSections(CAreaDataV2& area, TextReader& file, uint32_t& lineCount, SectionWalk* walk) {
    try {
        for (;;) {
            if (walk && AtStop(*walk, file)) return true;
            const char* line = file.ReadLine(lineCount, true);
            if (*line != '#') {
                theMessages.Push("CAreaDataV2::Load: # character not found.");
                ThrowGralmException(100);
            }
            const char* cursor = line + 1;
            const char* word = file.ParseWord(cursor);
            if (*word == '$') return true;

            // Sections that set the area's own fields, as against adding records to its lists.
            auto setsFields = [walk] {
                if (walk) walk->setAreaFields = true;
            };
            if (std::strcmp(word, "AUTHOR") == 0) {
                setsFields();
                area.Author = file.ParseString(cursor, lineCount);
            } else if (std::strcmp(word, "FLAGS") == 0) {
                setsFields();
                int32_t numbers[2];
                ScanNumbers(file.ReadLine(lineCount, true), numbers, 2);
                area.Flags = numbers[0];
                area.ResetFrequency = static_cast<int16_t>(numbers[1]);
            } else if (std::strcmp(word, "RANGES") == 0) {
                setsFields();
                for (;;) {
                    const char* range = file.ReadLine(lineCount, true);
                    if (*range == '$') break;
                    int32_t numbers[4];
                    ScanNumbers(range, numbers, 4);
                    area.Range1Low = numbers[0];
                    area.Range1High = numbers[1];
                    area.Range2Low = numbers[2];
                    area.Range2High = numbers[3];
                }
            } else if (std::strcmp(word, "ECONOMY") == 0) {
                setsFields();
                area.Economy1 = ParseNumber(cursor);
                area.Economy2 = ParseNumber(cursor);
            } else if (std::strcmp(word, "RESETMSG") == 0) {
                setsFields();
                area.ResetMessage = file.ParseString(cursor, lineCount);
            } else if (std::strcmp(word, "MOBILES") == 0) {
                LoadMobiles(area, file, lineCount);
            } else if (std::strcmp(word, "OBJECTS") == 0) {
                LoadObjects(area, file, lineCount);
            } else if (std::strcmp(word, "RESETS") == 0) {
                LoadResets(area, file, lineCount);
            } else if (std::strcmp(word, "ROOMS") == 0) {
                area.LoadRooms(file, lineCount);
            } else if (std::strcmp(word, "SHOPS") == 0) {
                LoadShops(area, file, lineCount);
            } else if (std::strcmp(word, "REPAIRS") == 0) {
                LoadRepairs(area, file, lineCount);
            } else if (std::strcmp(word, "SPECIALS") == 0) {
                LoadSpecials(area, file, lineCount);
            } else if (std::strcmp(word, "CLIMATE") == 0) {
                setsFields();
                // The raw rest of the line, with the blank that ended the word.
                area.Climate = cursor;
            } else {
                theMessages.PushFormat("Bad section name: %s.", word);
                ThrowGralmException(100);
            }
        }
    } catch (const std::exception&) {
        // Whatever gave up the file (a fault of ours or running out of memory) ends it here.
        theMessages.PushFormat("Unable to load Area file %s", area.Name.c_str());
        theMessages.PushFormat("Error at line #%d", static_cast<int>(lineCount));
        return false;
    }
}

std::unique_ptr<CAreaDataV2> LoadV14AreaFile(const std::string& path, uint64_t readInHalvesFrom) {
    TextReader file;  // closed on every way out, a raised fault included
    if (!file.Open(path)) {
        theMessages.PushFormat("LoadV14AreaFile: Can not open: %s", path.c_str());
        return nullptr;
    }
    uint32_t lineCount = 0;

    const char* cursor = file.ReadLine(lineCount, true);
    if (std::strcmp(file.ParseWord(cursor), "#AREA") != 0) {
        theMessages.PushFormat("%s: No Area name Found.", path.c_str());
        return nullptr;
    }
    std::string name = file.ParseString(cursor, lineCount);

    // Without a "#VERSION" line the line read here is the first section's: read it again.
    const uint64_t sectionStart = file.Tell();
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
    if (version >= 2) {
        theMessages.PushFormat("%s: Not A Gralm V1.4 Area.", path.c_str());
        return nullptr;
    }

    auto area = std::make_unique<CAreaDataV2>(std::move(name), version);
    if (!ReadAreaSections(*area, file, lineCount, path, readInHalvesFrom)) return nullptr;
    return area;
}
