#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/file_identity.h"
#include "driver/file_report.h"
#include "driver/folder_listing.h"

// Files the migration carries over without converting them count among these when no kind
// claims them.
inline constexpr int kOtherFiles = -1;

// A file or symbolic link of the old tree that goes over to the same place in the new tree
// unchanged.
struct CarryOver {
    std::string from;
    std::string to;
    bool link = false;       // a symbolic link: carried over as a link, never followed
    int kind = kOtherFiles;  // the file type whose files it counts among (a help file of the area
                             // list counts among the area files)
};

// A folder of the old tree and its place in the new one.
struct PlannedFolder {
    std::string from;
    std::string to;
};

// What the walk of an old tree found: the new tree's folders, each after the one above it; the
// files carried over, in the old tree's order, folders before what is below; what can be neither
// converted nor carried over; and the folder of the old tree that NEW, or the folder NEW goes
// into, is under another name (a migration would write into the old tree), empty when none is.
struct WalkedTree {
    std::vector<PlannedFolder> folders;
    std::vector<CarryOver> carried;
    std::vector<FailedFile> failed;
    std::string newInsideOld;
};

// The migration's log, at the top of the new tree.
inline constexpr char kMigrationLogName[] = "Vantrel.log";

// Paths of the old tree are compared as their "." and ".." parts resolve: the tree's own folders
// are never links (links are not followed), so two spellings of one file resolve alike, and two
// hard links to one file stay two files. Paths the walk builds are already in that form, and are
// given back as they are; only what a list names may not be, and is resolved into `spare`.
const std::string& SpelledAsWalked(const std::string& path, std::string& spare);

// A file below a folder that a folder run takes, as the walk's listing of its folder holds it.
struct FileBelow {
    std::string path;
    std::string newFolder;  // the new tree's folder at the same place
    mode_t type;
    char* converted;  // its mark in that listing: once set, the walk passes the file over
};

// Walks an old tree: every folder of it is made in the new one, and every file that no run
// converts and no new list replaces is carried over to the same place. The folders a kind's files
// are looked for in are listed through it first and kept for the walk, so that a folder of
// thousands of player files is read once.
class InstallationWalk {
  public:
    // The old tree and the new one, without trailing slashes.
    InstallationWalk(std::string oldRoot, std::string newRoot);

    // The files below the folder, at any depth, that a folder run for the extension takes, each
    // with the new tree's folder at the same place. A link found there may lead to a file or a
    // folder alike: it is carried over among the other files.
    void FindBelow(const std::string& folder, const std::string& newFolder,
                   const std::string& extension, std::vector<FileBelow>& found);
    // The files a folder run for the extension would take below the folder, as FindBelow listed
    // it.
    std::size_t CountBelow(const std::string& folder, const std::string& extension) const;

    // A file, spelled as SpelledAsWalked spells it, that a run converts or a new list replaces:
    // the walk passes it over.
    void Converted(const std::string& spelled) { m_converted.insert(spelled); }
    // A file carried over among a kind's files.
    void CarriedAmong(const std::string& spelled, int kind) { m_kindOf[spelled] = kind; }

    WalkedTree Walk();
    // Where the walk put the file among the files carried over; nothing when it did not.
    std::optional<std::size_t> CarriedIndex(const std::string& spelled) const;

  private:
    // A folder as listed while the files of a kind were looked for, with a mark on every entry a
    // run converts: the walk passes those over without looking them up.
    struct Listing {
        std::vector<FolderEntry> entries;
        std::vector<char> converted;
    };

    void Walk(const std::string& folder, const std::string& newFolder);

    std::string m_oldRoot;
    std::string m_newRoot;
    WalkedTree m_walked;
    // NEW and the folder it goes into, as the system tells folders apart (none: not there).
    std::optional<FileIdentity> m_newIdentity;
    std::optional<FileIdentity> m_newParentIdentity;
    std::unordered_set<std::string> m_converted;    // through a run, or replaced by a new list
    std::unordered_map<std::string, int> m_kindOf;  // carried over among a kind's files
    std::unordered_map<std::string, std::size_t> m_carriedIndex;
    // The folders a kind's files were found in, as listed then, their converted files marked:
    // the walk goes through them again.
    std::unordered_map<std::string, Listing> m_listings;
};
