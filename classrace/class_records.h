#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arena.h"
#include "core/arena_record.h"

class OutputFile;
class TextReader;

// One skill a class can learn: the name as written in the file, without quotes, and the two
// numbers that follow it, carried unchanged.
struct CClassSkillFields {
    explicit CClassSkillFields(const ArenaAllocator& arena) : Name(arena) {}
    CClassSkillFields(std::string_view name, int32_t value1, int32_t value2,
                      const ArenaAllocator& arena = {})
        : Name(name, arena), Value1(value1), Value2(value2) {}

    std::pmr::string Name;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
};
struct CClassSkill : ArenaRecord<CClassSkillFields> {
    using ArenaRecord::ArenaRecord;
};

// The two titles of one "Title" key.
struct CClassTitleFields {
    explicit CClassTitleFields(const ArenaAllocator& arena) : First(arena), Second(arena) {}

    std::pmr::string First;
    std::pmr::string Second;
};
struct CClassTitle : ArenaRecord<CClassTitleFields> {
    using ArenaRecord::ArenaRecord;
};

inline constexpr std::size_t kClassTitlePairs = 66;

// One character class. The same record holds a class before and after conversion: the old and
// the new class files share their keys. Its strings and lists are held in an arena of its own,
// as a player file's are, and it travels by std::unique_ptr.
class CClassDataV2 {
  public:
    CClassDataV2()
        : Name(Allocator()), Titles(kClassTitlePairs, Allocator()), Skills(Allocator()) {}
    CClassDataV2(const CClassDataV2&) = delete;
    CClassDataV2& operator=(const CClassDataV2&) = delete;

  private:
    // First: made before the fields that take their memory from it, and dropped after them.
    Arena m_arena;
    ArenaAllocator Allocator() { return ArenaAllocator(&m_arena); }

  public:
    int32_t AttrPrime = 0;
    int32_t Weapon = 0;
    int32_t Guild = 0;
    int32_t Skilladept = 0;
    int32_t Thac0 = 0;
    int32_t Thac32 = 0;
    int32_t HpMin = 0;
    int32_t HpMax = 0;
    int32_t Mana = 0;
    int32_t ExpBase = 0;
    int32_t ShoveDrag = 0;                 // 0: the file set none, the conversion picks a default
    std::pmr::string Name;                 // also the output file's base name
    std::pmr::vector<CClassTitle> Titles;  // kClassTitlePairs pairs; those never read stay empty
    std::pmr::vector<CClassSkill> Skills;  // in file order

    // Fills the record from a Gralm 1.4 class file (class_reader.cpp).
    void Read(TextReader& reader);
    // Writes the Kestrune V2 class file and empties Skills (class_writer.cpp).
    void Write(OutputFile& out);
};
