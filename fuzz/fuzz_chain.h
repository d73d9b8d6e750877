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

// A small but valid skill table, so that areas get past their skill table lookup.
inline constexpr std::string_view kFuzzSkillTable =
    "#SKILL\nName armor~\nType Spell\nSlot 1\nEnd\n\n"
    "#SKILL\nName bless~\nType Spell\nSlot 3\nEnd\n\n#END\n";

// Loads, converts and writes the fuzzed bytes through the chain of their kind, as a run converts
// one file, with the race names given (or the built-in ones), the built-in class names and the
// small skill table. The bytes are read in memory, where the reader reads them exactly as a file;
// only the writer's output goes to a file, in a private folder.
inline int FuzzFileChain(const uint8_t* data, std::size_t size, int fileType, int inputVersion,
                         const char* inputName, const NameList* raceNames = nullptr) {
    FuzzFolder folder;
    const FileKind& kind = KindOf(fileType);
    if (!kind.Reads(inputVersion)) return 0;

    NameList races =
        raceNames ? *raceNames : NameList(std::begin(DefaultRaces), std::end(DefaultRaces));
    NameList classes(std::begin(DefaultClasses), std::end(DefaultClasses));
    CSkillSlotTable skills;
    if (kind.usesSkillTable) {
        TextReader table;
        table.OpenBytes(kFuzzSkillTable);
        LoadSmallSkillTable(table, "skills.dat", skills);
    }
    const bool checks = kind.crossFileCheck != nullptr;
    KindRun run;
    run.kind = &kind;
    run.inputVersion = inputVersion;
    run.outputVersion = kKestrune2;
    run.inputPath = folder.Path() + "/" + inputName;
    run.races = &races;
    run.classes = &classes;
    run.skillTable = kind.usesSkillTable ? &skills : nullptr;
    run.rules.interactive = false;
    run.rules.checksAcrossFiles = checks;
    const std::unique_ptr<CrossFileCheck> check = checks ? kind.crossFileCheck() : nullptr;

    TextReader input;
    input.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const FileMessageScope scope;
    // A fault that gives up the file ends it, as in a run.
    try {
        RunChain(kind, {run.inputPath, input, OutputFolder(folder.Output()), check.get()}, run);
    } catch (const CGralmException&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception&) {
    }
    if (check) check->Findings();
    return 0;
}
