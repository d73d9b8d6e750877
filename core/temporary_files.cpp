#include "core/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace temporary_files {

namespace {

// More than the files a run writes at once (one per thread). A slot holds a copy of the path
// that whoever takes it out of the slot owns: the signal handler only unlinks what it takes,
// and never frees it, since it ends the program.
constexpr int kSlots = 256;
std::atomic<char*> g_slots[kSlots];

// The hidden folders a run builds its tree in, removed whole when a signal ends the run.
constexpr int kFolderSlots = 8;
std::atomic<char*> g_folders[kFolderSlots];
// A folder is forgotten as it is put in its final place: never while it is being removed, so
// that no folder is half removed and then put in place. Nor is one made and remembered then.
std::mutex g_folderRemoval;

int Take(std::atomic<char*>* slots, int count, const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return -1;
    for (int i = 0; i < count; ++i) {
        char* empty = nullptr;
        if (slots[i].compare_exchange_strong(empty, copy)) return i;
    }
    std::free(copy);
    return -1;
}

void RemoveAndEnd(int signal) {
    RemoveFiles();
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    ::raise(signal);
}

}  // namespace

int Remember(const std::string& path) {
    return Take(g_slots, kSlots, path);
}

void Forget(int ticket) {
    if (ticket < 0 || ticket >= kSlots) return;
    std::free(g_slots[ticket].exchange(nullptr));
}

int RememberFolder(const std::string& path) {
    return Take(g_folders, kFolderSlots, path);
}

void ForgetFolder(int ticket) {
    if (ticket < 0 || ticket >= kFolderSlots) return;
    const std::lock_guard<std::mutex> removal(g_folderRemoval);
    std::free(g_folders[ticket].exchange(nullptr));
}

void RemoveFiles() {
    for (std::atomic<char*>& slot : g_slots) {
        if (char* path = slot.exchange(nullptr)) ::unlink(path);
    }
}

void MakeWhileNothingIsRemoved(const std::function<void()>& make) {
    const std::lock_guard<std::mutex> removal(g_folderRemoval);
    make();
}

void RemoveAll() {
    // Held until the program ends: another thread makes nothing more that would be left behind.
    g_folderRemoval.lock();
    RemoveFiles();
    for (std::atomic<char*>& slot : g_folders) {
        if (char* path = slot.exchange(nullptr)) {
            // Moved out of the way first: another thread that still writes into the folder by its
            // paths then finds nothing there, and adds nothing to what is being removed.
            std::string gone = std::string(path) + "-removed";
            if (::rename(path, gone.c_str()) != 0) gone = path;
            std::error_code ignored;
            std::filesystem::remove_all(gone, ignored);
        }
    }
}

void RemoveOnSignals() {
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    ::sigemptyset(&handler.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&handler.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored when the program started (nohup, a shell's & for SIGINT) stays so.
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace temporary_files
