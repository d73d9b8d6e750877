// Fuzzes the race list read before a run ("race.lst" beside the race file the run converts);
// the class list is read by the same code.
#include "fuzz/fuzz_chain.h"

namespace {

const char* const kHumanRace =
    "Race        0\n"
    "Name        Human~\n"
    "Classes     0\n"
    "Language    1\n"
    "Str_Plus    0\n"
    "Min_Align   -1000\n"
    "Max_Align   1000\n"
    "Exp_Mult    100\n"
    "Height      66\n"
    "Weight      160\n"
    "WhereName   <used as light>     ~\n"
    "Skill  'swimming'    1 50\n"
    "End\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return FuzzWholeRun(
        data, size,
        {kRaceFiles, kGralm14, "race.lst", Selection::SingleFile, "human.race", kHumanRace, true});
}
