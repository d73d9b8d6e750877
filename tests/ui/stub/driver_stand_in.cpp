// Stands in for the conversion driver while the dialogs are built without it: the names and
// extensions the dialog shows, and a run that does nothing (tests give the dialog their own).
#include "core/driver/conversion_run.h"
#include "core/driver/conversion_settings.h"

const char* const FileTypeNames[kFileTypeCount] = {"Area Files", "Class Files", "Player Files",
                                                   "Race Files", "Skill Files", "Herb Files"};
const char* const VersionNames[kVersionCount] = {"Gralm 1.02a", "Gralm 1.4", "Kestrune 1.xx",
                                                 "Kestrune 2.xx"};

std::string GetExtension(int fileType, int version) {
    switch (fileType) {
        case kAreaFiles:
            return ".are";
        case kClassFiles:
            return ".class";
        case kPlayerFiles:
            return version == kKestrune1 || version == kKestrune2 ? ".dat" : "";
        case kRaceFiles:
            return version == kGralm14 || version == kKestrune2 ? ".race" : "";
        default:
            return ".dat";
    }
}

RunOutcome OnConvert(const ConversionSettings&, UserInterface&) {
    return {};
}
