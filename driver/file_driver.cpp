#include "driver/file_driver.h"

#include <exception>
#include <new>

#include "core/file_access.h"
#include "core/gralm_exception.h"
#include "core/text_reader.h"

FileResult ConvertFile(const std::string& path, const FileKind& kind, OutputFolder output,
                       const RunContext& context) {
    FileResult result;
    result.path = path;
    if (!kind.Reads(context.settings.inputVersion)) {
        result.read = false;
        result.chain.outcome = ChainOutcome::Skipped;
        return result;
    }

    if (context.collectAreaReferences)
        result.areaReferences = std::make_unique<AreaReferenceIndex>();
    FileMessageScope scope;
    // Opened here rather than by the chain's loader, so that the one look at the open file also
    // gives the bits its output keeps. A file that does not open fails in the loader.
    TextReader input;
    const bool opened = input.Open(path);
    if (opened && context.settings.outputsKeepInputPermissions)
        output.permissions = input.Permissions();
    try {
        result.chain = kind.chain({path, input, output, result.areaReferences.get()}, context);
    } catch (const CGralmException&) {
        result.endedInError = true;
    } catch (const std::bad_alloc&) {
        theMessages.PushFormat("Not enough memory to convert %s", path.c_str());
        theMessages.MarkFailure();
        result.endedInError = true;
    } catch (const std::exception& error) {
        theMessages.PushFormat("Unable to convert %s: %s", path.c_str(), error.what());
        theMessages.MarkFailure();
        result.endedInError = true;
    }
    // A file that does not open says so with the system's reason; its loader's message stays in
    // the log.
    if (!opened) result.chain.reason = CannotReadText(path);
    result.said = scope.Take();
    return result;
}
