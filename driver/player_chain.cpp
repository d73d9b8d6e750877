#include "player/player_chain.h"

#include <memory>

#include "driver/file_chains.h"

// Only a player file written whole counts, whatever was reached before.
ChainResult ConvertPlayerFile(const FileWork& file, const KindRun& run) {
    // A migration takes every file below the player folder: scripts and notes lie there too.
    if (run.rules.otherFilesHandedBack && !BeginsAsAPlayerFile(file.input))
        return OtherFileResult();
    std::unique_ptr<CCharacterV1> loaded = LoadV1pFile(file.input, file.path);
    if (!loaded) return {};
    if (!file.converts) return SkippedResult();
    std::unique_ptr<CCharacterV2> converted =
        ConvertPlayerData(std::move(loaded), *run.races, *run.classes);
    if (!converted) return {};
    return WriterResult(WriteV2PlayerFile(file.output, std::move(converted)));
}
