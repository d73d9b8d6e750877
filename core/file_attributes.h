#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a copy of a file keeps of the file it is made from, as `cp -a` keeps it: its owner and
// group, its permission and set-ID bits, its POSIX ACLs and its attributes of the "user." and
// "trusted." namespaces. A capability ("security.capability") is never kept: a copy that could
// run with more rights than its maker meant is not a copy to make unasked.
struct FileAttributes {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;  // the permission and set-ID bits
    // Names and values of the extended attributes kept, the ACLs ("system.posix_acl_access",
    // and for a folder "system.posix_acl_default") among them.
    std::vector<std::pair<std::string, std::string>> extended;
    bool hadCapability = false;

    bool HasExtended(const std::string& name) const;
};

// The attributes of the open file or folder; nothing when it cannot be looked at (errno says
// why).
std::optional<FileAttributes> AttributesOf(int fd);
// The owner and group of the link itself, which is not followed.
std::optional<FileAttributes> LinkAttributesOf(const std::string& path);

// Gives the open file or folder, before it is in its place, the attributes in the order that
// keeps them: its owner, then its group (either clears the set-ID bits), then its ACLs and
// attributes, then its permission bits. Where the process may not give it the owner, the
// set-user-ID bit is dropped; where it may not give it the group, the set-group-ID bit and the
// group's bits are dropped, as they would apply to a group the file never had. Each thing not
// kept is added to notKept as a short text ("owner 1001 not kept"). False when the permission
// bits themselves could not be set: the file is then not what it should be.
bool ApplyAttributes(int fd, const FileAttributes& from, std::vector<std::string>& notKept);

// The owner and group of the link at path (not followed); what is not kept is added to notKept.
void ApplyLinkOwner(const std::string& path, const FileAttributes& from,
                    std::vector<std::string>& notKept);
