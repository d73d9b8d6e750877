#pragma once

#include <cstdint>
#include <string>

// Writers of the other files of a synthetic game: the skill table, classes, races and
// players, each well-formed for its reader. Every function throws std::runtime_error when a
// file cannot be written and returns the number of bytes it wrote.

// A Gralm 1.4 skill table of `skills` entries (at least kGeneratedSpellSlots spells, whose
// slots 1 to kGeneratedSpellSlots the version 0 areas name), with a few herbs among them.
uint64_t GenerateSkillTable(const std::string& path, uint32_t skills);

// Class number `n`: a Gralm 1.4 class file with `skills` skills (about 1.2 kB with the usual
// 16), titles and comments.
uint64_t GenerateClassFile(const std::string& path, uint32_t n, uint32_t skills = 16);

// Race number `n`: a Gralm 1.4 race file; its class bits stay within `classCount` classes.
uint64_t GenerateRaceFile(const std::string& path, uint32_t n, uint32_t classCount);

// What one player file holds beyond its fixed lines.
struct PlayerShape {
    std::string Name;
    uint32_t Level = 1;
    uint32_t Class = 0;  // numbers in the game's class and race lists
    uint32_t Race = 0;
    uint32_t Skills = 8;  // skill and spell lines, drawn from the first `SkillTable` skills
    uint32_t SkillTable = 200;
    uint32_t Objects = 4;  // carried objects; every fourth is a container holding the next two
};

// Player number `n`: a version-1 player file (as Gralm 1.02a and Kestrune 1.xx write them) with
// skills, affects and nested objects, about 2.6 kB.
uint64_t GeneratePlayerFile(const std::string& path, uint32_t n);
// The same with the name, numbers, skills and objects of the shape.
uint64_t GeneratePlayerFile(const std::string& path, uint32_t n, const PlayerShape& shape);

// The name of skill number `n` of a generated skill table.
std::string SkillName(uint32_t n);

// The name of class, race or player number `n`, unique for every n.
std::string ClassName(uint32_t n);
std::string RaceName(uint32_t n);
std::string PlayerName(uint32_t n);

// How much of each kind a corpus holds.
struct CorpusSize {
    uint32_t Areas = 4;
    uint64_t AreaBytes = 250 * 1000;
    uint32_t Classes = 8;
    uint32_t Races = 11;
    uint32_t Players = 20;
    uint32_t Skills = 200;
};

// Writes a whole game under `root`, laid out as a game installation: area/ with the area
// files, system/skills.dat (found by area runs), classes/ with class.lst, races/ with
// race.lst, player/ with the player files, and the skill table again as a herb table
// system/herbs.dat. Areas alternate between version 0 and 1 and have their resets in random
// room order. Returns the number of bytes written.
uint64_t GenerateCorpus(const std::string& root, const CorpusSize& size);
