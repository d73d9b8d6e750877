/*
 * Loads a class file, converts it and writes it, ownership of the record moving from step to step;
 * a null or false result ends the chain as NotWritten.
 */
#include "classrace/class_chain.h"

#include <memory>

#include "core/driver/file_chains.h"

ChainOutcome ConvertClassFile(const std::string& path, const RunContext& context) {
    std::unique_ptr<CClassDataV2> loaded = LoadV14ClassFile(path);
    if (!loaded) return ChainOutcome::NotWritten;
    // Tested after loading, so a file that fails to load is NotWritten whatever the output
    // version.
    if (context.settings.outputVersion != kKestrune2) return ChainOutcome::Skipped;
    std::unique_ptr<CClassDataV2> converted =
        ConvertClassData(std::move(loaded), context.settings.inputVersion,
                         context.settings.interactive, context.classes);
    if (!converted) return ChainOutcome::NotWritten;
    bool written = WriteV2ClassFile(context.settings.outputDirectory, std::move(converted));
    return written ? ChainOutcome::Written : ChainOutcome::NotWritten;
}
