// Fuzzes the race and class name lists read before a run ("race.lst" beside the input).
#include "fuzz/fuzz_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return FuzzChain(data, size,
                     {kRaceFiles, kGralm14, "race.lst", Selection::SingleFile, "input.race",
                      "Name Human~\nClassRestriction 3\nEnd\n"});
}
