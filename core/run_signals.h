#pragma once

// The signals that ask the program to end (SIGINT, SIGTERM, SIGHUP) are taken by one thread that
// waits for them; every other thread has them blocked, so that no signal cuts a file short in
// the middle of a write. A first signal asks the run to stop: its loops take no further file,
// and the workers finish the file in hand. The run then gives its account, the program removes
// what it leaves behind (the temporary files, the hidden folder of a migration) and ends by the
// same signal, as if it had not been caught (exit status 128 + its number). A second signal, or
// a first one while no run is going (a list being edited), ends the program at once, after the
// same removals.
namespace run_signals {

// First thing in main, before any other thread starts. A signal ignored when the program started
// (nohup's SIGHUP, a shell's & for SIGINT) stays ignored. SIGPIPE is ignored: a standard output
// whose reader is gone is a write that fails, not the end of the run.
void Start();

// A signal asked the run to stop. Loops over files ask before each one.
bool StopRequested();
// The signal that asked; 0 while none has.
int StopSignal();
// "SIGTERM", for the account of a stopped run.
const char* SignalName(int signal);

// While one lives (the loops over files of a run make one), a first signal asks for a stop;
// while none does, a signal ends the program at once. Without Start they change nothing.
class StopPoint {
  public:
    StopPoint();
    ~StopPoint();
    StopPoint(const StopPoint&) = delete;
    StopPoint& operator=(const StopPoint&) = delete;
};

// While one lives (the program waits for the user at a prompt), a signal ends the program at
// once, even inside a StopPoint: nothing would see a request to stop before the user answers.
class EndsAtOnce {
  public:
    EndsAtOnce();
    ~EndsAtOnce();
    EndsAtOnce(const EndsAtOnce&) = delete;
    EndsAtOnce& operator=(const EndsAtOnce&) = delete;
};

// Once a stopped run has given its account: removes the temporary files and the hidden folders
// still remembered and ends the program by the signal that asked for the stop.
[[noreturn]] void EndByStopSignal();

// In a child process between fork and exec (an editor): the signal mask and the SIGPIPE the
// program started with, so that the child can be interrupted as usual. Safe after fork.
void RestoreInChild();

// For tests of the loops: asks for a stop as a signal would, or forgets that one was asked.
void RequestStopForTest(int signal);
void ClearStopForTest();

}  // namespace run_signals
