#include "core/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace temporary_files {

namespace {

// More than the files a run writes at once (one per thread). A slot holds a copy of the path
// that whoever takes it out of the slot owns: the signal handler only unlinks what it takes,
// and never frees it, since it ends the program.
constexpr int kSlots = 256;
std::atomic<char*> g_slots[kSlots];

void RemoveAndEnd(int signal) {
    for (std::atomic<char*>& slot : g_slots) {
        if (char* path = slot.exchange(nullptr)) ::unlink(path);
    }
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    ::raise(signal);
}

}  // namespace

int Remember(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (!copy) return -1;
    for (int i = 0; i < kSlots; ++i) {
        char* empty = nullptr;
        if (g_slots[i].compare_exchange_strong(empty, copy)) return i;
    }
    std::free(copy);
    return -1;
}

void Forget(int ticket) {
    if (ticket < 0 || ticket >= kSlots) return;
    std::free(g_slots[ticket].exchange(nullptr));
}

void RemoveOnSignals() {
    struct sigaction handler {};
    handler.sa_handler = RemoveAndEnd;
    ::sigemptyset(&handler.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&handler.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &handler, nullptr);
}

}  // namespace temporary_files
