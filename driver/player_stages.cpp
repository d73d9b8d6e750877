#include <memory>

#include "driver/kind_stages.h"
#include "player/player_chain.h"

namespace player_stages {

Loaded Load(const FileWork& file, const RunContext& context) {
    // A migration takes every file below the player folder: scripts and notes lie there too.
    if (context.settings.otherFilesHandedBack && !BeginsAsAPlayerFile(file.input))
        return {Record(), OtherFileResult()};
    return {Record(LoadV1pFile(file.input, file.path)), {}};
}

Record Convert(Record loaded, const RunContext& context) {
    return Record(ConvertPlayerData(loaded.Take<CCharacterV1>(), context.races, context.classes));
}

}  // namespace player_stages
