#pragma once

#include <string>

// The temporary files being written at this moment, so that a signal that ends the program
// removes them before it ends: an interrupted run leaves no hidden half-written file behind.
// Safe to use from several threads at once.
namespace temporary_files {

// Remembers the file until Forget is called with the answer (-1: no room left, not remembered).
int Remember(const std::string& path);
void Forget(int ticket);

// From now on SIGINT, SIGTERM and SIGHUP remove every file remembered, then end the program by
// the same signal, as if it had not been caught (exit status 128 + its number). SIGKILL cannot
// be caught: it leaves what was being written behind.
void RemoveOnSignals();

}  // namespace temporary_files
