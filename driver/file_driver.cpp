#include "driver/file_driver.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "core/file_access.h"
#include "core/file_changes.h"
#include "core/gralm_exception.h"
#include "core/text_reader.h"

ChainResult RunChain(const FileKind& kind, const FileWork& file, const KindRun& run) {
    const Reader& reader = *kind.ReaderFor(run.inputVersion);
    Loaded loaded = reader.load(file, run);
    if (!loaded.record) return std::move(loaded.failed);
    if (file.crossFileCheck) file.crossFileCheck->Add(file.path, loaded.record);
    // A kind read but not written in the run's output version is still loaded, for what its
    // loader says, and then passed over.
    const Writer write = kind.WriterFor(run.outputVersion);
    if (!write) return SkippedResult();
    Record converted = reader.convert(std::move(loaded.record), run);
    if (!converted) return {};
    return write(std::move(converted), file, run);
}

FileResult ConvertFile(const std::string& path, OutputFolder output, const KindRun& run) {
    const FileKind& kind = *run.kind;
    FileResult result;
    result.path = path;
    if (!kind.Reads(run.inputVersion)) {
        result.read = false;
        result.chain.outcome = ChainOutcome::Skipped;
        return result;
    }

    if (run.rules.checksAcrossFiles && kind.crossFileCheck)
        result.crossFileCheck = kind.crossFileCheck();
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
        result.chain = RunChain(kind, {path, input, output, result.crossFileCheck.get()}, run);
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
