#include "driver/file_system_probe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/test_files.h"

namespace {

// The folders the tests write in keep what a migration gives its files.
TEST(FileSystemProbe, AFileSystemThatKeepsEverythingSaysSoAndIsLeftAsItWas) {
    TempDir dir;
    for (const bool check : {false, true}) {
        EXPECT_TRUE(ProbeFileSystem(dir.Path(), check).KeepsAll());
        // A folder that is not there yet is judged by the nearest one that is.
        EXPECT_TRUE(ProbeFileSystem(dir / "new/deeper", check).KeepsAll());
    }
    EXPECT_TRUE(ListDir(dir.Path()).empty());
}

// On a file system that cannot hold owners or bits, a migration of a tree with private or set-ID
// files would open them to all or change them: the first such file is named.
TEST(FileSystemProbe, PrivateAndSetIdFilesAreExposedByWhatIsNotKept) {
    TempDir dir;
    std::filesystem::create_directories(dir / "old/area");
    WriteFile(dir / "old/area/a.are", "x");
    WriteFile(dir / "old/area/b.are", "x");
    const FileSystemLimits keepsAll;
    FileSystemLimits noBits;
    noBits.permissionBits = noBits.setIdBits = noBits.owners = false;
    FileSystemLimits squashed;
    squashed.owners = false;
    struct Case {
        const char* name;
        const char* file;
        unsigned mode;
        const FileSystemLimits& limits;
        std::optional<std::string> exposed;
    };
    const std::string b = dir / "old/area/b.are";
    const Case cases[] = {
        {"readable by all", "old/area/b.are", 0644, noBits, std::nullopt},
        {"private", "old/area/b.are", 0600, noBits, b + ", which not everyone may read,"},
        {"private folder", "old/area", 0700, noBits,
         dir / "old/area" + ", which not everyone may read,"},
        {"set-ID, owners squashed", "old/area/b.are", 04755, squashed, b + ", a set-ID file,"},
        {"private, owners squashed", "old/area/b.are", 0600, squashed, std::nullopt},
        {"set-ID, all kept", "old/area/b.are", 06755, keepsAll, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod((dir / c.file).c_str(), c.mode), 0);
        EXPECT_EQ(ExposedByLimits(c.limits, dir / "old"), c.exposed);
        ::chmod((dir / c.file).c_str(), std::string(c.file) == "old/area" ? 0755 : 0644);
    }
    EXPECT_EQ(noBits.Lacking(), "permission bits, set-ID bits and owners");
    EXPECT_EQ(squashed.Lacking(), "owners");
}

}  // namespace
