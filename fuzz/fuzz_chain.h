#pragma once

#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "core/gralm_exception.h"
#include "core/list_files.h"
#include "core/log_file.h"
#include "core/text_reader.h"
#include "driver/conversion_run.h"
#include "driver/file_driver.h"
#include "driver/file_kinds.h"
#include "fuzz/fuzz_input.h"
#include "skill/skill_slot_table.h"

// Answers every box and list dialog without a word, as an automatic run would.
class SilentUI : public UserInterface {
  public:
    void ShowBox(const std::string&) override {}
    std::optional<std::string> EditList(ListKind, const std::string&,
                                        const std::string& listText) override {
        return listText;
    }
};

// A small but valid skill table, so that areas get past their skill table lookup.
inline constexpr std::string_view kFuzzSkillTable =
    "#SKILL\nName armor~\nType Spell\nSlot 1\nEnd\n\n"
    "#SKILL\nName bless~\nType Spell\nSlot 3\nEnd\n\n#END\n";

// Loads, converts and writes the fuzzed bytes through the chain of their kind, as a run converts
// one file, with the built-in race and class names and the small skill table. The bytes are read
// in memory, where the reader reads them exactly as a file; only the writer's output goes to a
// file, in a private folder.
inline int FuzzFileChain(const uint8_t* data, std::size_t size, int fileType, int inputVersion,
                         const char* inputName) {
    FuzzFolder folder;
    ConversionSettings settings;
    settings.fileType = fileType;
    settings.inputVersion = inputVersion;
    settings.outputVersion = kKestrune2;
    settings.inputPath = folder.Path() + "/" + inputName;
    settings.outputDirectory = folder.Output();
    settings.inputExtension = GetExtension(fileType, inputVersion);
    settings.selection = Selection::SingleFile;
    settings.interactive = false;
    const FileKind& kind = KindOf(fileType);
    if (!kind.Reads(inputVersion)) return 0;

    NameList races(std::begin(DefaultRaces), std::end(DefaultRaces));
    NameList classes(std::begin(DefaultClasses), std::end(DefaultClasses));
    CSkillSlotTable skills;
    if (kind.usesSkillTable) {
        TextReader table;
        table.OpenBytes(kFuzzSkillTable);
        LoadSmallSkillTable(table, "skills.dat", skills);
    }
    const bool checks = kind.crossFileCheck != nullptr;
    const RunContext context{settings, races, classes, kind.usesSkillTable ? &skills : nullptr,
                             checks};
    const std::unique_ptr<CrossFileCheck> check = checks ? kind.crossFileCheck() : nullptr;

    TextReader input;
    input.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const FileMessageScope scope;
    // A fault that gives up the file ends it, as in a run.
    try {
        RunChain(kind, {settings.inputPath, input, OutputFolder(folder.Output()), check.get()},
                 context);
    } catch (const CGralmException&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception&) {
    }
    if (check) check->Findings();
    return 0;
}

// What a whole run on disk is given: the fuzzed file, and a second file beside it.
struct FuzzRun {
    int fileType;
    int inputVersion;
    const char* inputName;  // the fuzzed input is written under this name
    Selection selection = Selection::SingleFile;
    const char* extraName = nullptr;  // and, when set, a second file with fixed content
    const char* extraContent = nullptr;
    bool convertsExtra = false;  // the run converts the second file; the fuzzed one lies beside it
};

// Runs a whole conversion (gather, name lists, load, convert, write, log) on the fuzzed bytes
// written to a file: for the files a run finds by their paths, the lists.
inline int FuzzWholeRun(const uint8_t* data, std::size_t size, const FuzzRun& run) {
    FuzzFolder folder;
    std::string input = folder.Write(run.inputName, data, size);
    if (run.extraName) {
        std::string extra = run.extraContent;
        folder.Write(run.extraName, reinterpret_cast<const uint8_t*>(extra.data()), extra.size());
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
