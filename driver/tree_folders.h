#pragma once

#include <optional>
#include <string>
#include <vector>

// Gives the folder made at `written` (named `shown` to the user) the owner, group, ACLs,
// attributes, permission bits and times of the old tree's folder `from`, once everything in it is
// written; what it could not give is added to notKept. Nothing when it was done (or the folder
// was never made, which is listed as failed already), or the message that says why not.
std::optional<std::string> GiveFolderItsOld(const std::string& from, const std::string& written,
                                            const std::string& shown,
                                            std::vector<std::string>& notKept);
