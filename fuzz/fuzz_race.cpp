// Fuzzes the race chain: load, convert and write one file read in memory.
#include "fuzz/fuzz_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return FuzzFileChain(data, size, kRaceFiles, kGralm14, "input.race");
}
