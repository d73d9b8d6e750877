#include "core/run_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

#include "core/temporary_files.h"

namespace run_signals {

namespace {

std::atomic<bool> g_started{false};
std::atomic<int> g_stopSignal{0};
std::atomic<int> g_stopPoints{0};
std::atomic<int> g_endsAtOnce{0};
sigset_t g_startMask;  // the mask the program started with, for its children
bool g_pipeIgnoredAtStart = false;
sigset_t g_waitedFor;  // the signals the waiting thread takes

[[noreturn]] void EndBy(int signal) {
    temporary_files::RemoveAll();
    // The signal goes to this thread alone, which now neither blocks nor catches it.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::pthread_kill(::pthread_self(), signal);
    ::_exit(128 + signal);  // not reached: the signal ends the program
}

void WaitForSignals() {
    for (;;) {
        int signal = 0;
        if (::sigwait(&g_waitedFor, &signal) != 0) continue;
        int none = 0;
        // A first signal while a loop runs asks it to stop; any other ends the program now.
        if (g_stopPoints.load() > 0 && g_endsAtOnce.load() == 0 &&
            g_stopSignal.compare_exchange_strong(none, signal))
            continue;
        EndBy(signal);
    }
}

}  // namespace

void Start() {
    struct sigaction pipe {};
    g_pipeIgnoredAtStart = ::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_IGN;
    ::signal(SIGPIPE, SIG_IGN);
    ::pthread_sigmask(SIG_SETMASK, nullptr, &g_startMask);
    ::sigemptyset(&g_waitedFor);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaddset(&g_waitedFor, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &g_waitedFor, nullptr);
    try {
        // The waiting thread lives as long as the program; it is never joined.
        std::thread(WaitForSignals).detach();
    } catch (const std::system_error&) {
        // No thread to be had: a signal ends the program at once, as a handler ends it.
        ::pthread_sigmask(SIG_SETMASK, &g_startMask, nullptr);
        temporary_files::RemoveOnSignals();
        return;
    }
    g_started = true;
}

bool StopRequested() {
    return g_stopSignal.load(std::memory_order_relaxed) != 0;
}

int StopSignal() {
    return g_stopSignal.load();
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

StopPoint::StopPoint() {
    if (g_started) ++g_stopPoints;
}

StopPoint::~StopPoint() {
    if (g_started) --g_stopPoints;
}

EndsAtOnce::EndsAtOnce() {
    ++g_endsAtOnce;
}

EndsAtOnce::~EndsAtOnce() {
    --g_endsAtOnce;
}

void EndByStopSignal() {
    EndBy(g_stopSignal.load());
}

void RestoreInChild() {
    ::pthread_sigmask(SIG_SETMASK, &g_startMask, nullptr);
    // An ignored SIGPIPE would go on into the program the child runs.
    if (!g_pipeIgnoredAtStart) {
        struct sigaction usual {};
        usual.sa_handler = SIG_DFL;
        ::sigemptyset(&usual.sa_mask);
        ::sigaction(SIGPIPE, &usual, nullptr);
    }
}

void RequestStopForTest(int signal) {
    g_stopSignal = signal;
}

void ClearStopForTest() {
    g_stopSignal = 0;
}

}  // namespace run_signals
