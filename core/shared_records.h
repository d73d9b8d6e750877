#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>

#include "core/arena.h"
#include "core/arena_record.h"

// The records of a player file are held in the arena of the file (see player_records.h): each
// takes the arena as its allocator, and has the constructors a std::pmr list asks of it (it is an
// ArenaRecord). One made on its own, as tests do, uses the ordinary heap.

// One affect on a character or a carried object (an area object holds CAreaAffectData). On
// player file lines the numbers after the type come as duration, modifier, location, bit;
// BitVector is a mask as read and a bit number (or -1) once converted.
// An affect with a Name is written in the "AffectData" form.
struct CAffectDataFields {
    explicit CAffectDataFields(const ArenaAllocator& arena) : Name(arena) {}
    CAffectDataFields(int32_t type, int32_t duration, int32_t location, int32_t modifier,
                      int32_t bitVector, std::string_view name, const ArenaAllocator& arena = {})
        : Type(type),
          Duration(duration),
          Location(location),
          Modifier(modifier),
          BitVector(bitVector),
          Name(name, arena) {}

    int32_t Type = 0;  // a skill number
    int32_t Duration = 0;
    int32_t Location = 0;
    int32_t Modifier = 0;
    int32_t BitVector = 0;
    std::pmr::string Name;

    bool operator==(const CAffectDataFields&) const = default;
};
struct CAffectData : ArenaRecord<CAffectDataFields> {
    using ArenaRecord::ArenaRecord;
};

// One extra description of a carried object (rooms and area objects hold CAreaExtraDescData);
// both texts keep the CR LF line breaks they were read with.
struct CExtraDescDataFields {
    explicit CExtraDescDataFields(const ArenaAllocator& arena)
        : Keyword(arena), Description(arena) {}
    CExtraDescDataFields(std::string_view keyword, std::string_view description,
                         const ArenaAllocator& arena = {})
        : Keyword(keyword, arena), Description(description, arena) {}

    std::pmr::string Keyword;
    std::pmr::string Description;

    bool operator==(const CExtraDescDataFields&) const = default;
};
struct CExtraDescData : ArenaRecord<CExtraDescDataFields> {
    using ArenaRecord::ArenaRecord;
};
