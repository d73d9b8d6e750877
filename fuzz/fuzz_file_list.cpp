// Fuzzes a file list, read from its bytes in memory: the entries a Use List run takes, and the
// lines a migration keeps when it writes the list anew. Both read the list the same way, so they
// must name the same entries in the same order and give up on the same inputs.
#include <cstdlib>
#include <string_view>

#include "driver/gather_files.h"
#include "fuzz/fuzz_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const MessagesCleared cleared;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FileList files;
    ListFileLines lines;
    bool filesRaised = false;
    bool linesRaised = false;
    {
        const FileMessageScope scope;
        try {
            ReadFileListBytes(files, bytes, "zones/area.lst");
        } catch (const CGralmException&) {
            filesRaised = true;
        }
    }
    {
        const FileMessageScope scope;
        try {
            ReadListFileLinesBytes(lines, bytes);
        } catch (const CGralmException&) {
            linesRaised = true;
        }
    }
    if (filesRaised != linesRaised) std::abort();
    if (filesRaised) return 0;
    std::size_t next = 0;
    for (const ListFileLine& line : lines.lines) {
        if (!line.entry) continue;
        if (next >= files.size() || files[next] != "zones/" + line.name) std::abort();
        ++next;
    }
    if (next != files.size()) std::abort();
    return 0;
}
