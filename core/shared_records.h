#pragma once

#include <cstdint>
#include <string>

// One affect on a character or a carried object (an area object holds CAreaAffectData). On
// player file lines the numbers after the type come as duration, modifier, location, bit;
// BitVector is a mask as read and a bit number (or -1) once converted.
// An affect with a Name is written in the "AffectData" form.
struct CAffectData {
    int32_t Type = 0;  // a skill number
    int32_t Duration = 0;
    int32_t Location = 0;
    int32_t Modifier = 0;
    int32_t BitVector = 0;
    std::string Name;

    bool operator==(const CAffectData&) const = default;
};

// One extra description of a carried object (rooms and area objects hold CAreaExtraDescData);
// both texts keep the CR LF line breaks they were read with.
struct CExtraDescData {
    std::string Keyword;
    std::string Description;

    bool operator==(const CExtraDescData&) const = default;
};
