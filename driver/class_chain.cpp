/*
 * Takes one class file through load, conversion and write, giving an empty result when either of
 * the first two yields null.
 */
#include "classrace/class_chain.h"

#include <memory>

#include "driver/file_chains.h"

ChainResult ConvertClassFile(const FileWork& file, const KindRun& run) {
    std::unique_ptr<CClassDataV2> loaded = LoadV14ClassFile(file.input, file.path);
    if (!loaded) return {};
    // Tested only after the load, so a file that cannot be loaded never counts as skipped.
    if (!file.converts) return SkippedResult();
    std::unique_ptr<CClassDataV2> converted = ConvertClassData(std::move(loaded), *run.classes);
    if (!converted) return {};
    return WriterResult(WriteV2ClassFile(file.output, std::move(converted)));
}
