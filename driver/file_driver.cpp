#include "driver/file_driver.h"

#include <exception>
#include <new>
#include <optional>

#include "core/file_access.h"
#include "core/file_changes.h"
#include "core/gralm_exception.h"
#include "core/text_reader.h"

FileResult ConvertFile(const std::string& path, OutputFolder output, const KindRun& run) {
    FileResult result;
    result.path = path;
    const FileKind& kind = *run.kind;
    const FileChain chain = kind.ChainFor(run.inputVersion);
    if (!chain) {
        result.read = false;
        result.chain.outcome = ChainOutcome::Skipped;
        return result;
    }

    // A kind read but not written in the run's output version is still loaded, for what its
    // loader says, and then passed over by its chain.
    const bool converts = kind.Writes(run.outputVersion);
    if (run.rules.checksAcrossFiles && kind.type == kAreaFiles)
        result.areaReferences = std::make_unique<AreaReferenceIndex>();
    FileMessageScope scope;
    // Opened here rather than by the chain's loader, so that the open file also gives the
    // attributes its output keeps. A file that does not open fails in the loader.
    TextReader input;
    const bool opened = input.Open(path);
    std::optional<FileAttributes> attributes;
    if (opened && run.rules.outputsKeepInputAttributes) {
        attributes = AttributesOf(input.Descriptor());
        if (attributes) {
            output.attributes = &*attributes;
            output.notKept = &result.notKept;
        }
    }
    try {
        result.chain = chain({path, input, output, result.areaReferences.get(), converts}, run);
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
    result.changedWhileRead = input.ChangedSinceOpened();
    result.said = scope.Take();
    return result;
}

FileResult NeverHeldStill(const std::string& path) {
    FileResult result;
    result.path = path;
    FileMessageScope scope;
    theMessages.Push(ChangedWhileReadMessage(path));
    theMessages.MarkFailure();
    result.endedInError = true;
    result.said = scope.Take();
    return result;
}
