// The skill slot table that area runs load from "skills.dat", read in memory.
#include "core/gralm_exception.h"
#include "core/text_reader.h"
#include "fuzz/fuzz_input.h"
#include "skill/skill_slot_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const MessagesCleared cleared;
    TextReader in;
    in.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    CSkillSlotTable table;
    try {
        LoadSmallSkillTable(in, "skills.dat", table);
    } catch (const CGralmException&) {
    }
    for (int i = 0; i < table.GetSize(); ++i) table.FindSlot(table.GetSlot(i));
    return 0;
}
