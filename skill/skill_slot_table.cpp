/*
 * Keeps skill entries in one sorted vector and fills it from the "#SKILL" sections of a text file.
 * The loader reads a section's name, type and optional slot in that order and hands the entry to
 * Insert, which finds its place, so that FindSlot can settle a shared slot by taking the first
 * match. Errors inside a section go through FailLoad, which leaves no partial table behind.
 */
#include "skill/skill_slot_table.h"

#include <algorithm>
#include <cstring>

#include "core/gralm_exception.h"
#include "core/messages.h"
#include "core/text_reader.h"

int CSkillSlotTable::FindSlot(int32_t slot) const {
    // A linear scan, since the order is by type and name, not by slot. Slot 0 finds the first
    // skill that has no slot of its own.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Slot == slot) return static_cast<int>(i);
    return -1;
}

void CSkillSlotTable::Insert(CSkillSlotEntry entry) {
    // Before the first entry that sorts after the new one: equal keys keep file order.
    auto sortsAfter = [](const CSkillSlotEntry& added, const CSkillSlotEntry& existing) {
        if (existing.Type != added.Type) return existing.Type > added.Type;
        return existing.Name.compare(added.Name) > 0;
    };
    // Lands past entries with an equal key. With "armor" and "fireball" of type 1 held, "cure
    // light" of type 1 goes to index 1.
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry,
                               [&](const CSkillSlotEntry& added, const CSkillSlotEntry& existing) {
                                   return sortsAfter(added, existing);
                               });
    m_entries.insert(at, std::move(entry));
}

int32_t SkillTypeFromName(const std::string& word) {
    static const char* const kNames[] = {"Spell", "Skill", "Weapon", "Tongue", "Herb", "Race"};
    for (int i = 0; i < 6; ++i)
        if (word == kNames[i]) return i + 1;
    return 0;
}

namespace {

[[noreturn]] void FailLoad(CSkillSlotTable& table, const char* message) {
    theMessages.Push(message);
    // Emptied before the throw, so whoever catches the exception sees no half-filled table.
    table.DeleteAll();
    ThrowGralmException(103);
}

}  // namespace

void LoadSmallSkillTable(const std::string& path, CSkillSlotTable& table) {
    TextReader in;
    in.Open(path);
    LoadSmallSkillTable(in, path, table);
}

void LoadSmallSkillTable(TextReader& in, const std::string& path, CSkillSlotTable& table) {
    if (!in.IsOpen()) {
        theMessages.PushFormat("LoadSmallSkillTable: Can not open: %s", path.c_str());
        return;
    }
    uint32_t lineCount = 0;
    for (;;) {
        const char* cursor = in.ReadLine(lineCount, true);
        std::string word = in.ParseWord(cursor);
        if (word == "#END") return;
        if (word != "#SKILL") continue;

        CSkillSlotEntry entry;
        cursor = in.ReadLine(lineCount, true);
        if (std::strcmp(in.ParseWord(cursor), "Name") != 0)
            FailLoad(table, "LoadSmallSkillTable: Error: 'Name' not found.");
        entry.Name = in.ParseString(cursor, lineCount);

        cursor = in.ReadLine(lineCount, true);
        if (std::strcmp(in.ParseWord(cursor), "Type") != 0)
            FailLoad(table, "LoadSmallSkillTable: Error: 'Type' not found.");
        entry.Type = SkillTypeFromName(in.ParseWord(cursor));

        // Stopping at "Slot" leaves the rest of the section to the outer loop, which ignores lines
        // that are neither "#SKILL" nor "#END".
        for (;;) {
            cursor = in.ReadLine(lineCount, true);
            word = in.ParseWord(cursor);
            if (word == "Slot") {
                entry.Slot = ParseNumber(cursor);
                break;
            }
            if (word == "End") break;
        }
        table.Insert(std::move(entry));
    }
}
