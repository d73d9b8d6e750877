/*
 * Takes one race file through load, conversion and writing, each step taking over the record from
 * the one before.
 */
#include "classrace/race_chain.h"

#include <memory>

#include "core/driver/file_chains.h"

ChainOutcome ConvertRaceFile(const std::string& path, const RunContext& context) {
    std::unique_ptr<CRaceData> loaded = LoadV14RaceFile(path);
    if (!loaded) return ChainOutcome::NotWritten;
    // Tested after the load, so a file that cannot be loaded counts as NotWritten, not Skipped,
    // whatever the output version.
    if (context.settings.outputVersion != kKestrune2) return ChainOutcome::Skipped;
    std::unique_ptr<CRaceData> converted =
        ConvertRaceData(std::move(loaded), context.settings.inputVersion,
                        context.settings.interactive, context.classes);
    if (!converted) return ChainOutcome::NotWritten;
    bool written = WriteV2RaceFile(context.settings.outputDirectory, std::move(converted));
    return written ? ChainOutcome::Written : ChainOutcome::NotWritten;
}
