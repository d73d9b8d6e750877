#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextReader;

// One skill of "skills.dat" as the area conversion needs it.
struct CSkillSlotEntry {
    std::string Name;
    int32_t Type = 0;
    int32_t Slot = 0;  // 0 when the skill has no "Slot" line
};

// Names, types and slots of every skill, sorted by type and then by name in byte order;
// entries with equal type and name keep file order. A slot lookup takes the first match in
// that order, so the lowest type and then the smallest name wins.
class CSkillSlotTable {
  public:
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    const CSkillSlotEntry& GetEntry(int index) const {
        return m_entries[static_cast<std::size_t>(index)];
    }
    int32_t GetSlot(int index) const { return GetEntry(index).Slot; }
    // Index of the first entry carrying the slot, or -1.
    int FindSlot(int32_t slot) const;
    void Insert(CSkillSlotEntry entry);
    void DeleteAll() { m_entries.clear(); }

  private:
    std::vector<CSkillSlotEntry> m_entries;
};

// "Spell" 1, "Skill" 2, "Weapon" 3, "Tongue" 4, "Herb" 5, "Race" 6, anything else 0
// (compared case-sensitively).
int32_t SkillTypeFromName(const std::string& word);

// Adds every "#SKILL" section of the file to the (empty) table. A file that cannot be opened
// leaves the table empty; a section without its "Name" or "Type" line empties it and raises
// code 103.
void LoadSmallSkillTable(const std::string& path, CSkillSlotTable& table);
// The same from a reader already opened (a file that did not open gives the message with path).
void LoadSmallSkillTable(TextReader& in, const std::string& path, CSkillSlotTable& table);
