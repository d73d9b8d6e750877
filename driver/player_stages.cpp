#include <memory>

#include "driver/kind_stages.h"
#include "player/player_chain.h"

namespace player_stages {

Loaded Load(const FileWork& file, const KindRun& run) {
    // A migration takes every file below the player folder: scripts and notes lie there too.
    if (run.rules.otherFilesHandedBack && !BeginsAsAPlayerFile(file.input))
        return {Record(), OtherFileResult()};
    return {Record(LoadV1pFile(file.input, file.path)), {}};
}

Record Convert(Record loaded, const KindRun& run) {
    return Record(ConvertPlayerData(loaded.Take<CCharacterV1>(), *run.races, *run.classes));
}

}  // namespace player_stages
