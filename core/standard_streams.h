#pragma once

// Gives standard input, output and error /dev/null where the program was started with one of
// them closed. Otherwise the first file the program opens (the log) would take its number, and
// what is printed for the user would be written into that file.
void OpenMissingStandardStreams();
