// Fuzzes the file list of a Use List run; the list may name the one class file beside it.
#include "fuzz/fuzz_chain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return FuzzWholeRun(data, size,
                        {kClassFiles, kGralm14, "files.lst", Selection::UseList, "mage.class",
                         "Name Mage~\nSkill 'magic missile' 1 90\nEnd\n"});
}
