#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_attributes.h"
#include "core/file_identity.h"
#include "core/output_file.h"

// The files of the old tree that have more than one name, each with the first of its names in the
// new tree: the next of its names is made a link to that one, as in the old tree.
using HardLinks = std::map<FileIdentity, std::string>;

// Each of these puts one file of a migration into the new tree, whole or not at all and never in
// the place of another (the guard says where it may go); in a check it only judges whether it
// could, the folders of the new tree counting as made. Nothing when it was done, or else the
// message that says why not. What the new file could not be given of the old one's owner, group and
// attributes is added to notKept.

// A copy of the file with its attributes (see FileAttributes) and its access and modification
// times; a file with another name already carried over becomes a second name of that copy. A file
// that changes while it is read is read again, up to three times, until it holds still; then it
// fails.
std::optional<std::string> CarryOverFile(const std::string& from, const std::string& to,
                                         OutputGuard& guard, bool checkOnly, HardLinks& links,
                                         std::vector<std::string>& notKept);
// For tests: called with the file's path each time a file carried over has been read, before
// it is looked at again to tell whether it changed meanwhile (nothing: no call).
void SetCarryOverReadHookForTest(std::function<void(const std::string& from)> hook);
// A symbolic link with the same target (never followed), owner and modification time.
std::optional<std::string> CarryOverLink(const std::string& from, const std::string& to,
                                         OutputGuard& guard, bool checkOnly,
                                         std::vector<std::string>& notKept);
// A new file of the text, with the attributes given.
std::optional<std::string> WriteNewFile(const std::string& path, std::string_view text,
                                        const FileAttributes& attributes, OutputGuard& guard,
                                        bool checkOnly, std::vector<std::string>& notKept);
