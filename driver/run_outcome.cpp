/*
 * Words the note for one area or for several; a count of zero gives an empty text.
 */
#include "driver/run_outcome.h"

std::string UnknownSectionsNote(std::size_t areas) {
    if (areas == 0) return "";
    if (areas == 1)
        return "1 area failed only on sections that --skip-unknown-sections passes over: with "
               "it, it converts.";
    return std::to_string(areas) +
           " areas failed only on sections that --skip-unknown-sections passes over: with it, "
           "they convert.";
}
