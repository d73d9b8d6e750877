/*
 * Checks two ways of reading numbers from text: ScanNumbers, which fills an array with plain
 * numbers and returns how many it found, and ReadNumber with its array form, which narrows to the
 * type of the field. In both, a number too large wraps to its low bits instead of failing.
 */
#include "core/number_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ScanNumbers, ReadsWholeNumbersUpToTheFirstOtherTextAndZeroesTheRest) {
    struct Case {
        const char* text;
        std::vector<int32_t> values;  // as many as are asked for
        int read;
    };
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}, 3},
        {"  7\t-8  +9 10", {7, -8, 9}, 3},  // the rest of the text is ignored
        {"1 2", {1, 2, 0, 0}, 2},
        {"5 x 6", {5, 0, 0}, 1},
        {"1|2 3", {1, 0, 0}, 1},  // no sums
        {"12abc 3", {12, 0}, 1},
        {"- 5", {0}, 0},
        {"+-5", {0}, 0},
        {"", {0, 0}, 0},
        {"4294967295 2147483648 -2147483648", {-1, INT32_MIN, INT32_MIN}, 3},
    };
    for (const Case& c : cases) {
        // Filled with 99 so that a zero in the result shows that ScanNumbers wrote it.
        std::vector<int32_t> values(c.values.size(), 99);
        EXPECT_EQ(ScanNumbers(c.text, values.data(), static_cast<int>(values.size())), c.read)
            << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

template <class Field>
Field Read(const char* text) {
    Field field{};
    ReadNumber(text, field);
    return field;
}

TEST(ReadNumber, AFieldKeepsTheLowBitsOfTheNumberRead) {
    EXPECT_EQ(Read<int16_t>("70000"), 4464);
    // One below the smallest 16-bit value: the low 16 bits are 0x7fff, so it wraps to 32767.
    EXPECT_EQ(Read<int16_t>("-32769"), 32767);
    EXPECT_EQ(Read<int16_t>("65536"), 0);
    EXPECT_EQ(Read<uint16_t>("-1"), 65535);
    EXPECT_EQ(Read<int8_t>("300"), 44);
    EXPECT_EQ(Read<uint8_t>("-1"), 255);
    EXPECT_EQ(Read<uint32_t>("-1"), 4294967295u);
    EXPECT_EQ(Read<int32_t>("1|2|4"), 7);
    EXPECT_EQ(Read<int64_t>("4294967295"), -1);  // read as a 32-bit number first
}

TEST(ReadNumber, ArraysTakeOneNumberEachAndLeaveTheCursorAfterThem) {
    int16_t fields[3] = {};
    const char* cursor = "1 70000 -1 rest";
    // The array's length sets how many numbers are read; the blank after the last one is skipped
    // too.
    ReadNumbers(cursor, fields);
    EXPECT_EQ(std::vector<int>(fields, fields + 3), (std::vector<int>{1, 4464, -1}));
    EXPECT_STREQ(cursor, "rest");
}

}  // namespace
