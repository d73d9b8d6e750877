/*
 * Runs whole player files through reading, conversion and writing, and checks what lands in an
 * empty temporary directory. The golden cases compare the written file byte for byte with a stored
 * one and check the messages of the run, keeping the password hash out of the test's own output.
 * The example players are checked more loosely: object count, output name, two messages and no
 * warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/file_types.h"
#include "player/player_convert.h"
#include "player/player_reader.h"
#include "player/player_writer.h"
#include "tests/player/player_test_support.h"
#include "tests/support/test_files.h"

namespace {

// The output name serves twice: as the only file expected in the temporary directory and as the
// name of the golden file to compare with. The password is the hash text expected in the written
// file.
struct GoldenCase {
    const char* fixture;
    int inputVersion;
    const char* outputName;
    const char* password;
};

class PlayerGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PlayerGolden, ConvertsByteForByte) {
    const GoldenCase& c = GetParam();
    MessageScope messages;
    TempDir out;

    auto old = LoadV1pFile(SourcePath(std::string("tests/fixtures/player/") + c.fixture));
    ASSERT_NE(old, nullptr);
    auto converted = ConvertPlayerData(std::move(old), TestRaces(), TestClasses());
    ASSERT_NE(converted, nullptr);
    ASSERT_TRUE(WriteV2PlayerFile(out.Path(), std::move(converted)));

    // The whole listing is compared, so a leftover or second file fails the test as much as a
    // missing one.
    EXPECT_EQ(ListDir(out.Path()), std::vector<std::string>{c.outputName});
    const std::string written = ReadFile(out / c.outputName);
    const std::string golden =
        ReadFile(SourcePath(std::string("tests/golden/player/") + c.outputName));
    // EXPECT_TRUE prints no operands when it fails, while EXPECT_EQ would print both files with
    // the hash in them.
    EXPECT_TRUE(written == golden);
    // Shows where the files part without showing the password.
    EXPECT_EQ(MaskPasswords(written), MaskPasswords(golden));

    ASSERT_EQ(theMessages.Texts().size(), 2u);
    // The message names the character without the extension: "Brannoc.dat" is cut at its first dot
    // to "Brannoc".
    const std::string name =
        std::string(c.outputName).substr(0, std::string(c.outputName).find('.'));
    EXPECT_EQ(theMessages.Texts()[0], "Player File for " + name + " Created:");
    EXPECT_EQ(theMessages.Texts()[1], out / c.outputName);
    EXPECT_EQ(g_nWarnings, 0u);
    // The password hash goes into the file and nowhere else.
    EXPECT_NE(written.find(c.password), std::string::npos);
    EXPECT_EQ(theMessages.Joined().find(c.password), std::string::npos);
}

// The fixture name becomes the last part of the test's name, as in
// MortalAndImmortal/PlayerGolden.ConvertsByteForByte/brannoc. Fixture names must therefore be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MortalAndImmortal, PlayerGolden,
    ::testing::Values(GoldenCase{"brannoc", kGralm102a, "Brannoc.dat", "Xb7k2QmPz9aL1"},
                      GoldenCase{"velisse", kKestrune1, "Velisse.dat", "$1$Qv9$Hr7.kLm2Wp"}),
    [](const auto& info) { return std::string(info.param.fixture); });

}  // namespace

namespace {

// The sample players, Gralm 1.02a files in their letter folders, convert without a word of
// complaint.
TEST(PlayerExamples, ConvertCleanly) {
    const struct {
        const char* file;
        const char* output;
        std::size_t objects;
    } cases[] = {{"i/Ilvara", "Ilvara.dat", 1},
                 {"k/Korrin", "Korrin.dat", 6},
                 {"m/Mirela", "Mirela.dat", 1}};
    for (const auto& c : cases) {
        MessageScope messages;
        // A directory for each player, so that the listing below can expect exactly one file.
        TempDir out;
        auto old = LoadV1pFile(SourcePath(std::string("examples/player/") + c.file));
        ASSERT_NE(old, nullptr) << c.file;
        // Counted before the conversion, because old is null once it has been moved from.
        EXPECT_EQ(old->ObjectList.size(), c.objects) << c.file;
        auto converted = ConvertPlayerData(std::move(old), TestRaces(), TestClasses());
        ASSERT_TRUE(WriteV2PlayerFile(out.Path(), std::move(converted))) << c.file;
        EXPECT_EQ(ListDir(out.Path()), std::vector<std::string>{c.output}) << c.file;
        EXPECT_EQ(theMessages.Texts().size(), 2u) << c.file;
        EXPECT_EQ(g_nWarnings, 0u) << c.file;
    }
}

}  // namespace
