#include "driver/installation_version.h"

#include <cstdint>
#include <cstring>

#include "core/file_paths.h"
#include "core/file_types.h"
#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"
#include "driver/file_kinds.h"
#include "driver/gather_files.h"

namespace {

constexpr int32_t kKestrune2Version = 1000;
constexpr int32_t kHelpFile = -2;

// The number of the area's "#VERSION" line, where a Kestrune 2.xx area has it (its first line)
// or an area of an older format does (after its "#AREA" or "#AREADATA" line); -1 when neither of
// its first two lines is one, kHelpFile for a file of help texts, which any version reads alike.
int32_t HeaderVersion(TextReader& file) {
    uint32_t lineCount = 0;
    for (int line = 0; line < 2; ++line) {
        const char* cursor = file.ReadLineOrEnd(lineCount, true);
        if (!cursor) return -1;
        const char* word = file.ParseWord(cursor);
        if (std::strcmp(word, "#VERSION") == 0) return ParseNumber(cursor);
        if (line == 0 && std::strcmp(word, "#HELPS") == 0) return kHelpFile;
    }
    return -1;
}

}  // namespace

std::string AreasAlreadyKestrune2(const std::string& oldPath) {
    const FileKind& part = KindOf(kAreaFiles);
    // What the reader says of a line it cannot read is no message of the migration.
    const FileMessageScope scratch;
    FileList names;
    try {
        if (!ReadFileList(names, JoinPath(JoinPath(oldPath, part.folder), part.listFile)))
            return "";
        // The list may name files of help texts before its first area.
        for (const std::string& name : names) {
            TextReader file;
            // A first area that cannot be read says nothing of the installation's version: the
            // migration itself tells of it.
            if (!file.Open(name)) return "";
            const int32_t version = HeaderVersion(file);
            if (version == kHelpFile) continue;
            return version == kKestrune2Version ? name : "";
        }
    } catch (const CGralmException&) {
    }
    return "";
}

std::string AreasAlreadyKestrune2Reason(const std::string& oldPath, const std::string& area) {
    return "the areas of " + oldPath + " are Kestrune 2.xx files already (" + area +
           " holds #VERSION 1000): migrating them again converts them with warnings; "
           "--force migrates all the same";
}
