#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class OutputFile;
class TextReader;

// One skill a class can learn: the name as written in the file, without quotes, and the two
// numbers that follow it, carried unchanged.
struct CClassSkill {
    std::string Name;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
};

// The two titles of one "Title" key.
struct CClassTitle {
    std::string First;
    std::string Second;
};

inline constexpr std::size_t kClassTitlePairs = 66;

// One character class. The same record holds a class before and after conversion: the old and
// the new class files share their keys.
class CClassDataV2 {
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
    int32_t ShoveDrag = 0;  // 0: the file set none, the conversion picks a default
    std::string Name;       // also the output file's base name
    std::array<CClassTitle, kClassTitlePairs> Titles;  // pairs never read stay empty
    std::vector<CClassSkill> Skills;                   // in file order

    // Fills the record from a Gralm 1.4 class file (class_reader.cpp).
    void Read(TextReader& reader);
    // Writes the Kestrune V2 class file and empties Skills (class_writer.cpp).
    void Write(OutputFile& out);
};
