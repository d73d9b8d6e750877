/*
 * Loads, converts and writes one race file, stopping with an empty result when a stage yields
 * nothing, or after loading when the file is not to be converted.
 */
#include "classrace/race_chain.h"

#include <memory>

#include "driver/file_chains.h"

ChainResult ConvertRaceFile(const FileWork& file, const KindRun& run) {
    std::unique_ptr<CRaceData> loaded = LoadV14RaceFile(file.input, file.path);
    if (!loaded) return {};
    if (!file.converts) return SkippedResult();
    std::unique_ptr<CRaceData> converted = ConvertRaceData(std::move(loaded), *run.classes);
    if (!converted) return {};
    return WriterResult(WriteV2RaceFile(file.output, std::move(converted)));
}
