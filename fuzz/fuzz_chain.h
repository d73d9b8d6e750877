#pragma once

#include <string>

#include "core/log_file.h"
#include "driver/conversion_run.h"
#include "fuzz/fuzz_input.h"

// Answers every box and list dialog without a word, as an automatic run would.
class SilentUI : public UserInterface {
  public:
    void ShowBox(const std::string&) override {}
    std::optional<std::string> EditList(ListKind, const std::string&,
                                        const std::string& listText) override {
        return listText;
    }
};

// A small but valid skill table, so that area runs get past their skill table lookup.
inline constexpr const char* kFuzzSkillTable =
    "#SKILL\nName armor~\nType Spell\nSlot 1\nEnd\n\n"
    "#SKILL\nName bless~\nType Spell\nSlot 3\nEnd\n\n#END\n";

struct FuzzRun {
    int fileType;
    int inputVersion;
    const char* inputName;  // the fuzzed input is written under this name
    Selection selection = Selection::SingleFile;
    const char* extraName = nullptr;  // and, when set, a second file with fixed content
    const char* extraContent = nullptr;
    bool convertsExtra = false;  // the run converts the second file; the fuzzed one lies beside it
};

// Runs a whole conversion (gather, load, convert, write, log) on the fuzzed bytes.
inline int FuzzChain(const uint8_t* data, std::size_t size, const FuzzRun& run) {
    FuzzFolder folder;
    std::string input = folder.Write(run.inputName, data, size);
    if (run.extraName) {
        std::string extra = run.extraContent;
        folder.Write(run.extraName, reinterpret_cast<const uint8_t*>(extra.data()), extra.size());
    }
    if (run.fileType == kAreaFiles) {
        std::string table = kFuzzSkillTable;
        folder.Write("skills.dat", reinterpret_cast<const uint8_t*>(table.data()), table.size());
    }
    theLog.SetFileName(folder.Path() + "/Vantrel.log");

    ConversionSettings settings;
    settings.fileType = run.fileType;
    settings.inputVersion = run.inputVersion;
    settings.outputVersion = kKestrune2;
    settings.inputPath = run.convertsExtra ? folder.Path() + "/" + run.extraName : input;
    settings.outputDirectory = folder.Output();
    settings.inputExtension = GetExtension(run.fileType, run.inputVersion);
    settings.selection = run.selection;
    settings.interactive = false;
    SilentUI ui;
    // An error outside the files ends the run, as it should; what it said is cleared with the
    // folder.
    OnConvert(settings, ui);
    return 0;
}
