#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/output_file.h"

// Keeps a migration from replacing anything in the new tree: what is there already (a converted
// file, in a check one that would be) keeps its place, and the file that wants it fails.
class NewTreeGuard : public OutputGuard {
  public:
    explicit NewTreeGuard(bool checkOnly) : m_checkOnly(checkOnly) {}

    // A file a run put into the new tree (in a check: would put).
    void Taken(const std::string& path);

    std::optional<std::string> Refusal(const std::string& path) override;
    // A real migration only refuses a place something already holds.
    bool JudgesFreePlaces() const override { return m_checkOnly; }
    void Placed(const std::string& path) override { Taken(path); }

  private:
    bool m_checkOnly;
    // In a check, which writes nothing, what would be there. Every path of the new tree is built
    // from the one folder given for it, so paths are compared as they are spelled, normalised.
    std::set<std::string> m_taken;
};

// Each of these puts one file of a migration into the new tree, whole or not at all and never in
// the place of another; in a check it only judges whether it could, the folders of the new tree
// counting as made. Nothing when it was done, or else the message that says why not.

// A copy of the file with its permission bits and its access and modification times. A file that
// changes while it is read is read again, up to three times, until it holds still; then it fails.
std::optional<std::string> CarryOverFile(const std::string& from, const std::string& to,
                                         NewTreeGuard& guard, bool checkOnly);
// For tests: called with the file's path each time a file carried over has been read, before
// it is looked at again to tell whether it changed meanwhile (nothing: no call).
void SetCarryOverReadHookForTest(std::function<void(const std::string& from)> hook);
// A symbolic link with the same target (never followed) and modification time.
std::optional<std::string> CarryOverLink(const std::string& from, const std::string& to,
                                         NewTreeGuard& guard, bool checkOnly);
// A new file of the text, with the permission bits given.
std::optional<std::string> WriteNewFile(const std::string& path, std::string_view text, mode_t mode,
                                        NewTreeGuard& guard, bool checkOnly);
