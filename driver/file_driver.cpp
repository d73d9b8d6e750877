#include "driver/file_driver.h"

#include <exception>
#include <new>

#include "core/gralm_exception.h"

FileResult ConvertFile(const std::string& path, const FileKind& kind, const OutputFolder& output,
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
    try {
        result.chain = kind.chain({path, output, result.areaReferences.get()}, context);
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
    result.said = scope.Take();
    return result;
}
