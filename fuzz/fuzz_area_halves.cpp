// Fuzzes reading an area file in two halves at once against reading it in one: the records,
// the messages and the outcome must be the same, whatever the input.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "area/area_reader.h"
#include "core/gralm_exception.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/area_dump.h"

namespace {

std::pair<std::string, std::vector<std::string>> Read(const std::string& path,
                                                      uint64_t readInHalvesFrom) {
    theMessages.Clear();
    std::string area = "no area";
    try {
        if (std::unique_ptr<CAreaDataV2> loaded = LoadV14AreaFile(path, readInHalvesFrom))
            area = DumpArea(*loaded);
    } catch (const CGralmException&) {
        area = "raised";
    }
    return {area, theMessages.Texts()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzFolder folder;
    const std::string path = folder.Write("input.are", data, size);
    if (Read(path, UINT64_MAX) != Read(path, 0)) std::abort();
    return 0;
}
