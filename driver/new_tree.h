#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/message_list.h"

// Where a migration builds the new installation until it is complete, and how it then takes
// NEW's place whole, so that NEW is either the whole new installation or as it was.
//
// NEW not there: the tree is built in a hidden folder beside it (".NEW.vantrel-XXXXXX", on NEW's
// file system) and renamed into NEW's place, never over anything. NEW an empty folder (a mount
// point, a folder with an owner or ACL of its own, whose inode must stay): the tree is built in
// "NEW/.vantrel-partial-XXXXXX" beside a marker "NEW/.vantrel-incomplete", its entries are moved
// up one by one, never over anything, and the marker goes last, so after a crash it says that NEW
// is incomplete. Before it is put in place the tree is made durable: its file system is synced,
// then the rename is made, then NEW's parent (or NEW) is synced.
//
// One migration at a time: the hidden folder and NEW's name are each held under an exclusive
// lock for as long as the migration lasts. What a migration killed on the way left behind is
// stale only when its lock is free; the next migration into that NEW removes it and says so.
// Whether a name in NEW is one a migration into it leaves there while it works.
bool IsMigrationLeftover(const std::string& name);

class NewTree {
  public:
    NewTree() = default;
    ~NewTree();  // a tree not put in place is thrown away; the locks are let go
    NewTree(const NewTree&) = delete;
    NewTree& operator=(const NewTree&) = delete;

    // How Begin turned out: the tree is being built, NEW may not be migrated into now (a usage
    // error), or the tree cannot be begun at all.
    enum class Start { Begun, Refused, Failed };
    // Takes the locks and makes the folder the tree is built in. `why` says why not.
    Start Begin(const std::string& newPath, std::string& why);

    // The paths the migration writes, for paths in NEW as the user named them.
    std::string Written(const std::string& shownPath) const;
    // The texts with every path written spelled as the user named it: what the user reads names
    // NEW, not the folder it is built in.
    std::string Shown(std::string text) const;
    void ShowAsNamed(MessageList& texts) const;

    // Puts the whole tree in NEW's place. Nothing when it is there; otherwise why not (the tree
    // is then thrown away).
    std::optional<std::string> PutInPlace();
    // Removes what was built: NEW is as it was.
    void ThrowAway();

    // NEW was an empty folder, which keeps its own owner, bits and inode.
    bool NewExisted() const { return m_newExisted; }
    // What was left by migrations that did not finish, removed by Begin.
    const std::vector<std::string>& StaleRemoved() const { return m_staleRemoved; }

    // Each step of putting a tree in place ("syncfs", "rename", "fsync"), for tests of their
    // order.
    static void WatchSteps(std::function<void(const std::string& step)> watch);

  private:
    void RemoveStale(const std::string& folder, const std::string& prefix, bool insideNew);
    std::optional<std::string> MoveEntriesUp();
    void LetGo();

    std::string m_shown;    // NEW as the user named it, without trailing "/"
    std::string m_written;  // the folder the tree is built in; empty before Begin
    std::string m_parent;   // the folder whose entry NEW is
    std::string m_name;     // NEW's name in it
    bool m_newExisted = false;
    std::string m_marker;    // NEW/.vantrel-incomplete, when NEW existed
    std::string m_lockPath;  // the lock file of NEW's name
    int m_lockFd = -1;
    int m_treeFd = -1;  // the hidden folder, locked
    // The hidden folder and the marker as a signal that ends the program at once finds them.
    int m_folderTicket = -1;
    int m_markerTicket = -1;
    int m_lockTicket = -1;
    bool m_placed = false;
    std::vector<std::string> m_staleRemoved;
};
