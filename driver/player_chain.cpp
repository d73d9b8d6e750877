#include "player/player_chain.h"

#include <memory>

#include "driver/file_chains.h"

// Only a player file written whole counts, whatever was reached before.
ChainResult ConvertPlayerFile(const FileWork& file, const RunContext& context) {
    // A migration takes every file below the player folder: scripts and notes lie there too.
    if (context.settings.otherFilesHandedBack && !BeginsAsAPlayerFile(file.input))
        return OtherFileResult();
    std::unique_ptr<CCharacterV1> loaded = LoadV1pFile(file.input, file.path);
    if (!loaded) return {};
    if (!file.converts) return SkippedResult();
    std::unique_ptr<CCharacterV2> converted =
        ConvertPlayerData(std::move(loaded), context.races, context.classes);
    if (!converted) return {};
    return WriterResult(WriteV2PlayerFile(file.output, std::move(converted)));
}
