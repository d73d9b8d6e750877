/*
 * Checks the text form of a bit set, four 32-bit words joined by "&", and the naming of its bits
 * through tables. Read moves the caller's cursor past what it took and raises on a malformed word;
 * ToString writes the words back as signed numbers.
 */
#include "core/bit_vector.h"

#include <gtest/gtest.h>

#include "core/gralm_exception.h"
#include "core/name_tables.h"
#include "tests/support/test_files.h"

namespace {

TEST(BitVector, ReadAndWriteBack) {
    struct Case {
        const char* text;
        uint32_t words[4];
        const char* rest;
        const char* written;
    };
    // Numbers joined by "|" combine into one word, so "1|2&4" gives 3 and 4. A fifth number stays
    // unread, with the "&" before it already passed. Trailing zero words are dropped in writing,
    // but zeros before a set word stay, as they hold its place.
    const Case cases[] = {
        {"5&6 x", {5, 6, 0, 0}, "x", "5&6"},
        {"1|2&4", {3, 4, 0, 0}, "", "3&4"},
        {"1&2&3&4&5", {1, 2, 3, 4}, "5", "1&2&3&4"},
        {"0&0&7", {0, 0, 7, 0}, "", "0&0&7"},
        {"7&0&0", {7, 0, 0, 0}, "", "7"},
        {"-1", {0xffffffffu, 0, 0, 0}, "", "-1"},
        {"-2147483648&-2147483648&-2147483648&-2147483648",  // the longest text
         {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u},
         "",
         "-2147483648&-2147483648&-2147483648&-2147483648"},
    };
    for (const Case& c : cases) {
        CBitVector bits;
        const char* cursor = c.text;
        bits.Read(cursor);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(bits.Word(i), c.words[i]) << c.text;
        EXPECT_STREQ(cursor, c.rest) << c.text;
        EXPECT_EQ(bits.ToString(), c.written) << c.text;
    }
}

TEST(BitVector, ToStringOfSingleBits) {
    CBitVector empty;
    EXPECT_EQ(empty.ToString(), "0");
    CBitVector high;
    high.SetBit(33);
    // Bit 33 is bit 1 of the second word, hence 2; the empty first word is written as 0.
    EXPECT_EQ(high.ToString(), "0&2");
    CBitVector sign;
    sign.SetBit(31);
    EXPECT_EQ(sign.ToString(), "-2147483648");
    sign.RemoveBit(31);
    EXPECT_FALSE(sign.IsSet(31));
}

TEST(BitVector, MalformedWordRaises) {
    MessageScope scope;
    CBitVector bits;
    const char* cursor = "3&x";
    EXPECT_THROW(bits.Read(cursor), CGralmException);
}

TEST(NameTables, LanguageNames) {
    CBitVector languages;
    EXPECT_EQ(languages.ToNames(LanguageNames, kLanguageCount), "");
    languages.SetBit(1);
    languages.SetBit(6);
    languages.SetBit(40);  // beyond the table: not a language
    EXPECT_EQ(languages.ToNames(LanguageNames, kLanguageCount), "common orcish");
    EXPECT_STREQ(LanguageNames[20], "gith");
}

TEST(NameTables, AntiClassBitsBecomeClassNamesInTableOrder) {
    CBitVector flags;
    for (int bit : {3, 24, 14}) flags.SetBit(bit);
    std::vector<std::string> names;
    AntiClassToClassNames(flags, names);
    EXPECT_EQ(names, (std::vector<std::string>{"Mage", "Druid"}));
    // The bits that gave a name are cleared; bit 3 gave none and stays.
    EXPECT_EQ(flags, CBitVector(1u << 3));
}

}  // namespace
