#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/file_types.h"
#include "player/player_convert.h"
#include "player/player_reader.h"
#include "tests/player/player_test_support.h"
#include "tests/support/counting_resource.h"
#include "tests/support/test_files.h"

namespace {

// Reading a player file and converting it make every string and list of its records in the
// file's arena, down to its objects' affects, spells and extra descriptions; the converted
// character is made in the same arena, so that what it takes over is moved, not copied.
TEST(PlayerArena, ReadingAndConvertingTakeNoMemoryOutsideTheFilesArena) {
    const struct {
        const char* file;
        int version;
    } cases[] = {{"tests/fixtures/player/brannoc", kGralm102a},
                 {"tests/fixtures/player/velisse", kKestrune1},
                 {"examples/player/i/Ilvara", kGralm102a},
                 {"examples/player/k/Korrin", kGralm102a}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MessageScope scope;
        CountingDefaultResource counting;
        std::unique_ptr<CCharacterV1> old = LoadV1pFile(SourcePath(c.file));
        ASSERT_NE(old, nullptr) << theMessages.Joined();
        const std::shared_ptr<Arena> arena = old->arena;
        std::unique_ptr<CCharacterV2> converted =
            ConvertPlayerData(std::move(old), TestRaces(), TestClasses());
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(converted->arena, arena);
        EXPECT_EQ(counting.Allocations(), 0);
    }
}

}  // namespace
