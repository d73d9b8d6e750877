#pragma once

#include <functional>
#include <string>

// The temporary files being written at this moment, so that a signal that ends the program
// removes them before it ends: an interrupted run leaves no hidden half-written file behind.
// Safe to use from several threads at once.
namespace temporary_files {

// Remembers the file until Forget is called with the answer (-1: no room left, not remembered).
int Remember(const std::string& path);
void Forget(int ticket);

// A folder the run builds its new tree in, removed whole with everything in it when a signal
// ends the run; until ForgetFolder is called with the answer (-1: not remembered).
int RememberFolder(const std::string& path);
void ForgetFolder(int ticket);

// Makes what `make` makes (a folder or a file to be removed as the program ends, and its
// remembering) while nothing is being removed: a signal that ends the program from another thread
// never finds it made but not yet remembered.
void MakeWhileNothingIsRemoved(const std::function<void()>& make);

// Unlinks every file remembered and forgets it (safe in a signal handler).
void RemoveFiles();
// The same, and every folder remembered with all it holds (not in a signal handler). For the end
// of the program: nothing is made or forgotten after it (MakeWhileNothingIsRemoved and
// ForgetFolder wait for ever).
void RemoveAll();

// From now on SIGINT, SIGTERM and SIGHUP remove every file remembered, then end the program by
// the same signal, as if it had not been caught (exit status 128 + its number). SIGKILL cannot
// be caught: it leaves what was being written behind. A signal ignored when the program started
// stays ignored. For a program without run_signals (the desktop program).
void RemoveOnSignals();

}  // namespace temporary_files
