/*
 * Loads and converts four sample classes while allocations are being counted, and expects the
 * count to be zero. The counter starts before the load, so both steps are covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "classrace/class_chain.h"
#include "core/file_types.h"
#include "tests/support/counting_resource.h"
#include "tests/support/test_files.h"

namespace {

// Reading and converting a class make its name, titles and skills in the class's own arena.
TEST(ClassArena, ReadingAndConvertingTakeNoMemoryOutsideTheClasssArena) {
    for (const char* file : {"mage.class", "cleric.class", "thief.class", "warrior.class"}) {
        SCOPED_TRACE(file);
        MessageScope scope;
        CountingDefaultResource counting;
        std::unique_ptr<CClassDataV2> record =
            LoadV14ClassFile(SourcePath(std::string("examples/classes/") + file));
        ASSERT_NE(record, nullptr) << theMessages.Joined();
        // A record without skills or titles would pass the zero check without proving anything, so
        // the sample must hold both.
        ASSERT_FALSE(record->Skills.empty() || record->Titles[0].First.empty());
        record = ConvertClassData(std::move(record), {});
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(counting.Allocations(), 0);
    }
}

}  // namespace
