/*
 * Holds the display names, indexed by the file type and version enums, and picks a file extension
 * from the two values.
 */
#include "core/driver/conversion_settings.h"

// The order must follow FileType: index 2, kPlayerFiles, gives "Player Files".
const char* const FileTypeNames[kFileTypeCount] = {
    "Area Files", "Class Files", "Player Files", "Race Files", "Skill Files", "Herb Files",
};

const char* const VersionNames[kVersionCount] = {
    "Gralm 1.02a",
    "Gralm 1.4",
    "Kestrune 1.xx",
    "Kestrune 2.xx",
};

std::string GetExtension(int fileType, int version) {
    switch (fileType) {
        case kAreaFiles:
            return ".are";
        case kClassFiles:
            return ".class";
        // Older player files have no extension of their own.
        case kPlayerFiles:
            return version == kKestrune1 || version == kKestrune2 ? ".dat" : "";
        case kRaceFiles:
            return version == kGralm14 || version == kKestrune2 ? ".race" : "";
        case kSkillFiles:
        case kHerbFiles:
            return ".dat";
    }
    // Reached only by a number outside the six file types, which gets no extension.
    return "";
}
