#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>

#include "core/arena.h"

// The records of a player file are held in the arena of the file (see player_records.h): each
// takes the arena as its allocator, and has the constructors a std::pmr list asks of it. One made
// on its own, as tests do, uses the ordinary heap.

// One affect on a character or a carried object (an area object holds CAreaAffectData). On
// player file lines the numbers after the type come as duration, modifier, location, bit;
// BitVector is a mask as read and a bit number (or -1) once converted.
// An affect with a Name is written in the "AffectData" form.
struct CAffectData {
    using allocator_type = ArenaAllocator;

    CAffectData() : CAffectData(allocator_type()) {}
    explicit CAffectData(const allocator_type& arena) : Name(arena) {}
    CAffectData(int32_t type, int32_t duration, int32_t location, int32_t modifier,
                int32_t bitVector, std::string_view name, const allocator_type& arena = {})
        : Type(type),
          Duration(duration),
          Location(location),
          Modifier(modifier),
          BitVector(bitVector),
          Name(name, arena) {}
    CAffectData(const CAffectData& other, const allocator_type& arena) : CAffectData(arena) {
        *this = other;
    }
    CAffectData(CAffectData&& other, const allocator_type& arena) : CAffectData(arena) {
        *this = std::move(other);
    }
    CAffectData(const CAffectData&) = default;
    CAffectData(CAffectData&&) = default;
    CAffectData& operator=(const CAffectData&) = default;
    CAffectData& operator=(CAffectData&&) = default;

    int32_t Type = 0;  // a skill number
    int32_t Duration = 0;
    int32_t Location = 0;
    int32_t Modifier = 0;
    int32_t BitVector = 0;
    std::pmr::string Name;

    bool operator==(const CAffectData&) const = default;
};

// One extra description of a carried object (rooms and area objects hold CAreaExtraDescData);
// both texts keep the CR LF line breaks they were read with.
struct CExtraDescData {
    using allocator_type = ArenaAllocator;

    CExtraDescData() : CExtraDescData(allocator_type()) {}
    explicit CExtraDescData(const allocator_type& arena) : Keyword(arena), Description(arena) {}
    CExtraDescData(std::string_view keyword, std::string_view description,
                   const allocator_type& arena = {})
        : Keyword(keyword, arena), Description(description, arena) {}
    CExtraDescData(const CExtraDescData& other, const allocator_type& arena)
        : CExtraDescData(arena) {
        *this = other;
    }
    CExtraDescData(CExtraDescData&& other, const allocator_type& arena) : CExtraDescData(arena) {
        *this = std::move(other);
    }
    CExtraDescData(const CExtraDescData&) = default;
    CExtraDescData(CExtraDescData&&) = default;
    CExtraDescData& operator=(const CExtraDescData&) = default;
    CExtraDescData& operator=(CExtraDescData&&) = default;

    std::pmr::string Keyword;
    std::pmr::string Description;

    bool operator==(const CExtraDescData&) const = default;
};
