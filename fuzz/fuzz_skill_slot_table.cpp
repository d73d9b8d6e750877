// The skill slot table that area runs load from "skills.dat".
#include "core/gralm_exception.h"
#include "fuzz/fuzz_input.h"
#include "skill/skill_slot_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzFolder folder;
    std::string path = folder.Write("skills.dat", data, size);
    CSkillSlotTable table;
    try {
        LoadSmallSkillTable(path, table);
    } catch (const CGralmException&) {
    }
    for (int i = 0; i < table.GetSize(); ++i) table.FindSlot(table.GetSlot(i));
    return 0;
}
