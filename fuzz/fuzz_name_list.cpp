// Fuzzes the race list read before a run (the class list is read by the same code): its names
// are read from the bytes in memory, the built-in ones taken when it gives none, as a run takes
// them, and a race file is then converted with them.
#include <iterator>
#include <string_view>

#include "fuzz/fuzz_chain.h"

namespace {

constexpr std::string_view kHumanRace =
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
    NameList races;
    {
        const MessagesCleared cleared;
        const FileMessageScope scope;
        // A fault inside the list ends the run before any file is converted.
        try {
            if (!ReadListFileBytes(races,
                                   std::string_view(reinterpret_cast<const char*>(data), size)))
                races.assign(std::begin(DefaultRaces), std::end(DefaultRaces));
        } catch (const CGralmException&) {
            return 0;
        }
    }
    return FuzzFileChain(reinterpret_cast<const uint8_t*>(kHumanRace.data()), kHumanRace.size(),
                         kRaceFiles, kGralm14, "human.race", &races);
}
