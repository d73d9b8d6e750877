#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "area/area_records.h"
#include "core/run_finding.h"

// A reference an area makes to a mobile, an object or a room by its vnum, and where it is.
struct AreaReference {
    enum class Kind { Mobile, Object, Room };

    Kind kind;
    int32_t vnum;
    std::string file;
    uint32_t line;
    std::string what;  // what makes the reference, e.g. "reset 'O' names object 1203"
};

// One index over every area of a check run: what the areas define and what they refer to, so
// that the references no area of the run defines can be told once every area has been read.
class AreaReferenceIndex {
  public:
    // Takes in the area as read from the file at path, before the conversion moves its resets.
    void Add(const std::string& path, const CAreaDataV2& area);
    // Takes in everything another index holds, after what this one holds.
    void Merge(AreaReferenceIndex&& other);

    // The references that no area added defines, by file in the order they were added and by
    // line within a file, each as the text to show: "%s:%u: %s, which no area of this run
    // defines".
    std::vector<RunFinding> FindDangling() const;

  private:
    bool Defines(AreaReference::Kind kind, int32_t vnum) const;

    std::unordered_set<int32_t> m_mobiles;
    std::unordered_set<int32_t> m_objects;
    std::unordered_set<int32_t> m_rooms;
    std::vector<AreaReference> m_references;
};
