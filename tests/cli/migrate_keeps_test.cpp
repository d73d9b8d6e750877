// What a migration keeps of every file (owner, group, bits, times) and what it never reads, run
// as root on a server as most migrations are, and as a user without root's rights.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/command_test.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Owned {
    uid_t owner;
    gid_t group;
    unsigned mode;
    long long modified;

    bool operator==(const Owned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Owned& o) {
    return out << o.owner << ":" << o.group << " " << std::oct << o.mode << std::dec << " "
               << o.modified;
}

Owned OwnedOf(const std::string& path, bool withTime = false) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {~0u, ~0u, ~0u, -1};
    return {info.st_uid, info.st_gid, info.st_mode & 07777u,
            withTime ? info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec : 0};
}

class MigrationKeeps : public CommandTest {
  protected:
    void SetUp() override {
        fs::copy(SourcePath("examples"), dir / "old", fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(dir / "old"))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }
    std::string Old(const std::string& path) const { return dir / ("old/" + path); }
    std::string New(const std::string& path) const { return dir / ("new/" + path); }
};

// Run as root, every file, link and folder of the new tree has its old counterpart's owner,
// group and bits; folders have their times too. A private folder stays private and a set-ID
// program stays its owner's. The log and the report, which quote the players' files, are the
// user's alone.
TEST_F(MigrationKeeps, OwnersGroupsBitsAndTimesAsRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files of other users";
    struct Case {
        const char* old;
        const char* made;  // its place in the new tree
        uid_t owner;
        gid_t group;
        unsigned mode;
    };
    const Case cases[] = {
        {"player", "player", 4321, 4322, 0700},
        {"player/k", "player/k", 4321, 4322, 0750},
        {"player/k/Korrin", "player/k/Korrin.dat", 4321, 4322, 0600},
        {"gods", "gods", 4321, 100, 02770},
        {"gods/Thalric", "gods/Thalric", 4321, 4322, 04755},
        {"classes/mage.class", "classes/Mage.class", 4400, 4401, 0640},
        {"area/area.lst", "area/area.lst", 4321, 4322, 0640},
        {"system", "system", 4500, 4500, 0711},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::chown(Old(c.old).c_str(), c.owner, c.group), 0) << c.old;
        ASSERT_EQ(::chmod(Old(c.old).c_str(), c.mode), 0) << c.old;
    }
    fs::create_symlink("Thalric", Old("gods/link"));
    ASSERT_EQ(::lchown(Old("gods/link").c_str(), 4321, 4322), 0);
    const timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Old("gods").c_str(), times, 0), 0);

    RunResult result = Run({"migrate", "--report", "report.json", "old", "new"});
    EXPECT_EQ(result.status, 1) << result.out;  // the sample's broken area
    EXPECT_EQ(result.out.find("not kept"), std::string::npos) << result.out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        EXPECT_EQ(OwnedOf(New(c.made)), (Owned{c.owner, c.group, c.mode, 0}));
    }
    EXPECT_EQ(OwnedOf(New("gods/link")).owner, 4321u);
    EXPECT_EQ(OwnedOf(New("gods/link")).group, 4322u);
    EXPECT_EQ(OwnedOf(New("gods"), true), OwnedOf(Old("gods"), true));
    EXPECT_EQ(OwnedOf(New("Vantrel.log")).mode, 0600u);
    EXPECT_EQ(OwnedOf(dir / "report.json").mode, 0600u);
}

// A user who may not give the copies their owners keeps the rest, drops the set-ID and group bits
// that would then apply to someone else, and is told which files lack what.
TEST_F(MigrationKeeps, WhatAUserMayNotKeepIsDroppedAndListed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user";
    constexpr unsigned kUser = 5555;
    ASSERT_EQ(::chown(Old("").c_str(), kUser, kUser), 0);
    for (const auto& entry : fs::recursive_directory_iterator(dir / "old"))
        ASSERT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown(Old("gods/Thalric").c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod(Old("gods/Thalric").c_str(), 06755), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    options.user = kUser;

    RunResult result = Run({"migrate", "--report", "report.json", "old", "new"});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("Owners, groups and attributes not kept:\n"
                              "    new/gods/Thalric: owner 4321 not kept, group 4322 not kept\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(OwnedOf(New("gods/Thalric")), (Owned{kUser, kUser, 0705, 0}));
    EXPECT_EQ(OwnedOf(New("player/k/Korrin.dat")), (Owned{kUser, kUser, 0644, 0}));
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "report.json"));
    EXPECT_EQ(report["notKept"], nlohmann::json::parse(R"([{"path": "new/gods/Thalric",
        "notKept": "owner 4321 not kept, group 4322 not kept"}])"));
}

// A list names the installation's own files. An entry that leads out of it, through ".." or a
// link, is never opened, whoever runs the migration: it is left out of the new list with why,
// and nothing of the file it names reaches the log, the report or the new tree.
TEST_F(MigrationKeeps, ListEntriesOutsideTheInstallationAreNeverRead) {
    fs::create_directories(dir / "secrets");
    WriteFile(dir / "secrets/shadow.are", "root:$6$salt$hash:19000:0:99999:7:::\n");
    fs::create_symlink("../../secrets/shadow.are", Old("area/shadow.are"));
    fs::create_directory_symlink("../../secrets", Old("area/vault"));
    WriteFile(
        Old("classes/class.lst"),
        "mage.class\n../../secrets/shadow.are\nthief.class\ncleric.class\nwarrior.class\n$\n");
    WriteFile(Old("area/area.lst"),
              "help.are\nmillbrook.are\nshadow.are\nvault/shadow.are\n"
              "../../secrets/shadow.are\nharbor.are\n$\n");

    RunResult result = Run({"migrate", "--report", "report.json", "old", "new"});
    EXPECT_EQ(result.status, 1);
    for (const char* entry : {"shadow.are", "vault/shadow.are", "../../secrets/shadow.are"})
        EXPECT_NE(
            result.out.find(std::string("    ") + entry + ": it lies outside old: not read\n"),
            std::string::npos)
            << entry << "\n"
            << result.out;
    EXPECT_NE(result.out.find("Left out of new/classes/class.lst:\n"
                              "    ../../secrets/shadow.are: it lies outside old: not read\n"),
              std::string::npos)
        << result.out;
    for (const std::string& written :
         {ReadFile(New("Vantrel.log")), ReadFile(dir / "report.json"), result.out}) {
        EXPECT_EQ(written.find("$6$salt"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(New("area/area.lst")), "help.are\nMillbrook.are\nSaltmarsh Harbor.are\n$\n");
    // The links themselves are files of the tree, carried over as links.
    EXPECT_TRUE(fs::is_symlink(New("area/shadow.are")));
    EXPECT_TRUE(fs::is_symlink(New("area/vault")));
}

}  // namespace
