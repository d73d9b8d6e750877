#include "driver/carry_over.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "driver/run_files.h"
#include "tests/support/test_files.h"

namespace {

struct Seen {
    unsigned bits = ~0u;
    uid_t owner = 0;
    gid_t group = 0;
};

Seen SeenAt(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {static_cast<unsigned>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

// Notes the owner, group and permission bits each file has at the moment it takes its place in
// the new tree.
class WatchingGuard : public PlacedAtOnceGuard {
  public:
    WatchingGuard() : PlacedAtOnceGuard(m_files) {}
    void Placed(const std::string& path) override {
        whenPlaced[path] = SeenAt(path);
        PlacedAtOnceGuard::Placed(path);
    }
    std::map<std::string, Seen> whenPlaced;

  private:
    RunFiles m_files = RunFiles::IntoNewTree(false);
};

FileAttributes AttributesAt(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<FileAttributes> attributes = fd >= 0 ? AttributesOf(fd) : std::nullopt;
    if (fd >= 0) ::close(fd);
    return attributes.value_or(FileAttributes{});
}

// A file carried over or written new has its bits before anyone can see it in the new tree,
// whatever the umask would give a new file: a private file is never open to all, not even for
// a moment, and a file that could not get its bits never takes its place.
TEST(CarryOver, FilesHaveTheirBitsBeforeTheyTakeTheirPlace) {
    TempDir dir;
    const mode_t umask = ::umask(022);
    for (const unsigned mode : {0600u, 0640u, 0444u, 0750u, 0666u}) {
        SCOPED_TRACE(mode);
        const std::string from = dir / ("old-" + std::to_string(mode));
        const std::string carried = dir / ("carried-" + std::to_string(mode));
        const std::string written = dir / ("written-" + std::to_string(mode));
        WriteFile(from, "some bytes\n");
        ASSERT_EQ(::chmod(from.c_str(), mode), 0);
        WatchingGuard guard;
        HardLinks links;
        std::vector<std::string> notKept;

        EXPECT_EQ(CarryOverFile(from, carried, guard, false, links, notKept), std::nullopt);
        EXPECT_EQ(WriteNewFile(written, "a list\n", AttributesAt(from), guard, false, notKept),
                  std::nullopt);

        EXPECT_EQ(guard.whenPlaced[carried].bits, mode);
        EXPECT_EQ(guard.whenPlaced[written].bits, mode);
        EXPECT_EQ(SeenAt(carried).bits, mode);
        EXPECT_EQ(SeenAt(written).bits, mode);
        EXPECT_EQ(ReadFile(carried), "some bytes\n");
        EXPECT_TRUE(notKept.empty());
    }
    ::umask(umask);
}

// Run as root, a copy keeps another user's file that user's, set-ID bits and all, from before it
// is seen. Run as a user who may not give it that owner or group, the bits that would then apply
// to someone else are dropped: a set-user-ID program of one user never becomes another's.
TEST(CarryOver, OwnerGroupAndSetIdBitsAreKeptOrDroppedTogether) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files of other users";
    constexpr uid_t kUser = 4321;
    constexpr gid_t kGroup = 4322;
    struct Case {
        const char* name;
        unsigned mode;
        uid_t runAs;        // the process's user while it carries the file over (0: root)
        unsigned expected;  // the copy's bits
        std::vector<std::string> notKept;
    };
    const Case cases[] = {
        {"setuid", 04755, 0, 04755, {}},
        {"setgid", 02750, 0, 02750, {}},
        {"private", 0600, 0, 0600, {}},
        // A user with no right to the owner or the group: the set-ID and group bits go.
        {"setuid-user", 04755, 5555, 0705, {"owner 4321 not kept", "group 4322 not kept"}},
        {"setgid-user", 02775, 5555, 0705, {"owner 4321 not kept", "group 4322 not kept"}},
    };
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string from = dir / (std::string("old-") + c.name);
        const std::string to = dir / (std::string("new-") + c.name);
        WriteFile(from, "#!/bin/sh\n");
        ASSERT_EQ(::chown(from.c_str(), kUser, kGroup), 0);
        ASSERT_EQ(::chmod(from.c_str(), c.mode), 0);
        WatchingGuard guard;
        HardLinks links;
        std::vector<std::string> notKept;
        if (c.runAs != 0) {
            ASSERT_EQ(::seteuid(c.runAs), 0);
        }
        const std::optional<std::string> why =
            CarryOverFile(from, to, guard, false, links, notKept);
        if (c.runAs != 0) {
            ASSERT_EQ(::seteuid(0), 0);
        }

        EXPECT_EQ(why, std::nullopt);
        const Seen placed = guard.whenPlaced[to];
        EXPECT_EQ(placed.bits, c.expected);
        EXPECT_EQ(placed.owner, c.runAs != 0 ? c.runAs : kUser);
        EXPECT_EQ(placed.group, c.runAs != 0 ? 0u : kGroup);
        EXPECT_EQ(notKept, c.notKept);
    }
}

// The raw form of the ACL user::rw- user:4321:r-- group::--- mask::r-- other::---.
std::string AclGivingAUserRead() {
    std::string acl;
    auto put = [&acl](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);  // version
    const struct {
        uint16_t tag, perm;
        uint32_t id;
    } entries[] = {{0x01, 6, ~0u}, {0x02, 4, 4321}, {0x04, 0, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.perm, 2);
        put(entry.id, 4);
    }
    return acl;
}

std::optional<std::string> XattrOf(const std::string& path, const char* name) {
    char value[1024];
    const ssize_t size = ::lgetxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

// A copy has the ACL and the user attributes of its file and no other: not one that the folder
// it is made in would give new files, and never a capability. A file of two names in the old
// tree is one file of two names in the new.
TEST(CarryOver, AclsAttributesAndHardLinksAreKeptCapabilitiesAreNot) {
    TempDir dir;
    const std::string acl = AclGivingAUserRead();
    const std::string from = dir / "old";
    const std::string second = dir / "old-second-name";
    const std::string plain = dir / "old-plain";
    WriteFile(from, "bytes\n");
    WriteFile(plain, "plain\n");
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    ASSERT_EQ(::link(from.c_str(), second.c_str()), 0);
    if (::setxattr(from.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << dir.Path() << " keeps no ACLs";
    ASSERT_EQ(::setxattr(from.c_str(), "user.origin", "harbor", 6, 0), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Revision 2, CAP_NET_BIND_SERVICE permitted.
        const char capability[20] = {0, 0, 0, 2, 0, 4};
        ASSERT_EQ(::setxattr(from.c_str(), "security.capability", capability, 20, 0), 0);
    }

    // New files of this folder would be readable by user 4321.
    const std::string folder = dir / "new";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);

    WatchingGuard guard;
    HardLinks links;
    std::vector<std::string> notKept;
    EXPECT_EQ(CarryOverFile(from, folder + "/a", guard, false, links, notKept), std::nullopt);
    EXPECT_EQ(CarryOverFile(second, folder + "/b", guard, false, links, notKept), std::nullopt);
    EXPECT_EQ(CarryOverFile(plain, folder + "/c", guard, false, links, notKept), std::nullopt);

    EXPECT_EQ(XattrOf(folder + "/a", "system.posix_acl_access"), acl);
    EXPECT_EQ(XattrOf(folder + "/a", "user.origin"), "harbor");
    EXPECT_EQ(XattrOf(folder + "/a", "security.capability"), std::nullopt);
    EXPECT_EQ(XattrOf(folder + "/c", "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(SeenAt(folder + "/c").bits, 0640u);
    struct stat a {};
    struct stat b {};
    ASSERT_EQ(::stat((folder + "/a").c_str(), &a), 0);
    ASSERT_EQ(::stat((folder + "/b").c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    EXPECT_EQ(notKept, root ? std::vector<std::string>{"security.capability not carried"}
                            : std::vector<std::string>{});
}

// A file that a running server saves while it is carried over is read again until it holds
// still, and the copy is of the last reading; one that never does fails with a message that
// says so, and no copy of it, whole or half, takes its place.
TEST(CarryOver, AFileThatChangesWhileItIsReadIsReadAgainUntilItHoldsStill) {
    struct Case {
        int changes;  // how many of its readings the file changes during
        bool carried;
        int readings;
    };
    for (const Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{3, true, 4}, Case{4, false, 4},
                         Case{10, false, 4}}) {
        SCOPED_TRACE(c.changes);
        TempDir dir;
        const std::string from = dir / "Korrin";
        const std::string to = dir / "new-Korrin";
        WriteFile(from, "Name Korrin~\n");
        int readings = 0;
        SetCarryOverReadHookForTest([&](const std::string& path) {
            ++readings;
            if (readings <= c.changes) WriteFile(path, ReadFile(path) + "Gold 1\n");
        });
        RunFiles files = RunFiles::IntoNewTree(false);
        PlacedAtOnceGuard guard(files);
        HardLinks links;
        std::vector<std::string> notKept;
        const std::optional<std::string> why =
            CarryOverFile(from, to, guard, false, links, notKept);
        SetCarryOverReadHookForTest(nullptr);
        EXPECT_EQ(readings, c.readings);
        if (c.carried) {
            EXPECT_EQ(why, std::nullopt);
            EXPECT_EQ(ReadFile(to), ReadFile(from));
        } else {
            EXPECT_EQ(why, from +
                               " changed while it was read, each time it was read: stop the "
                               "server that writes it first, then run again.");
            EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"Korrin"});
        }
    }
}

}  // namespace
