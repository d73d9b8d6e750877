// Fuzzes the player chain: load, convert and write one file read in memory, as a Gralm 1.02a player
// and as a Kestrune 1.xx player (the conversion differs by version).
#include "fuzz/fuzz_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzFileChain(data, size, kPlayerFiles, kGralm102a, "input");
    return FuzzFileChain(data, size, kPlayerFiles, kKestrune1, "input");
}
