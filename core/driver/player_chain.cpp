/*
 * Takes a player file through load, conversion and write, each step taking over the record the one
 * before returned; the conversion also reads the run's race and class lists.
 */
#include "player/player_chain.h"

#include <memory>

#include "core/driver/file_chains.h"

// Only a player file written whole counts, whatever was reached before.
ChainOutcome ConvertPlayerFile(const std::string& path, const RunContext& context) {
    std::unique_ptr<CCharacterV1> loaded = LoadV1pFile(path);
    if (!loaded) return ChainOutcome::NotWritten;
    if (context.settings.outputVersion != kKestrune2) return ChainOutcome::Skipped;
    // The loader is not told the input version; of the three steps only this one receives it.
    std::unique_ptr<CCharacterV2> converted =
        ConvertPlayerData(std::move(loaded), context.settings.inputVersion,
                          context.settings.interactive, context.races, context.classes);
    if (!converted) return ChainOutcome::NotWritten;
    bool written = WriteV2PlayerFile(context.settings.outputDirectory, std::move(converted));
    return written ? ChainOutcome::Written : ChainOutcome::NotWritten;
}
