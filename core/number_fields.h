#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "core/text_reader.h"

// Numbers of the data files go into record fields of many widths. Every number is read as a
// signed 32-bit value; a narrower field keeps its low bits (70000 in a 16-bit field is 4464),
// an unsigned one the same bits read without a sign.
template <class Field>
concept IntegerField = std::integral<Field> && !std::same_as<Field, bool>;

// The bits of a 32-bit number that a field of type Field holds.
template <IntegerField Field>
constexpr Field LowBits(int32_t number) {
    return static_cast<Field>(number);  // conversions to integer types are modular
}

// A number at the cursor (ParseNumber, "|" sums included) into a field of any integer width.
template <IntegerField Field>
void ReadNumber(const char*& cursor, Field& field) {
    field = LowBits<Field>(ParseNumber(cursor));
}

// As many numbers as the fields hold, one after the other.
template <IntegerField Field, std::size_t N>
void ReadNumbers(const char*& cursor, Field (&fields)[N]) {
    for (Field& field : fields) ReadNumber(cursor, field);
}

// Up to `count` whole numbers separated by blanks, as a scan of "%d %d ..." takes them: an
// optional sign and digits, no "|" sums, wrapping in 32 bits as ParseNumber does. The scan stops
// at the first text that is no such number and ignores the rest of the text; the values it did
// not reach are 0. Gives how many numbers were read, for formats where a missing number means
// something else.
int ScanNumbers(const char* text, int32_t* values, int count);
