#include "player/player_chain.h"

#include <memory>

#include "driver/file_chains.h"

// Only a player file written whole counts, whatever was reached before.
ChainResult ConvertPlayerFile(const std::string& path, const OutputFolder& output,
                              const RunContext& context) {
    std::unique_ptr<CCharacterV1> loaded = LoadV1pFile(path);
    if (!loaded) return {};
    if (context.settings.outputVersion != kKestrune2) return {ChainOutcome::Skipped, {}};
    std::unique_ptr<CCharacterV2> converted =
        ConvertPlayerData(std::move(loaded), context.settings.inputVersion,
                          context.settings.interactive, context.races, context.classes);
    if (!converted) return {};
    return WriterResult(WriteV2PlayerFile(output, std::move(converted)));
}
