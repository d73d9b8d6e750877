#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What both commands' parsers share: the words an option takes, the options they both have, and
// the one line a usage error prints.

template <typename Value>
using Words = std::vector<std::pair<std::string, Value>>;

// The kinds' command-line words and the versions' ones, as the table of kinds gives them.
Words<int> TypeWords();
Words<int> VersionWords();

// "a|b|c", shown in the help as what the option takes.
template <typename Value>
std::string Choices(const Words<Value>& words) {
    std::string text;
    for (const auto& [word, value] : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

template <typename Value>
Value ValueOf(const Words<Value>& words, const std::string& word) {
    for (const auto& [each, value] : words)
        if (each == word) return value;
    return words.front().second;  // the parser lets only listed words through
}

// An error of the parser on one line: a usage error says what is wrong in one line.
std::string OneLine(std::string text);

bool IsBlank(const std::string& text);

// A wrong command line gets one line saying what is wrong and where to look on standard error
// ("vantrel migrate: ..."); the whole help would bury that line. Returns the exit status, 2.
int ReportUsageError(const std::string& command, const std::string& what);

// Parses the command line of the command. The exit status when the program ends here: 0 once
// the help or the version is printed, 2 once a usage error is reported; nothing when it goes on.
std::optional<int> ParseOrExit(CLI::App& app, int argc, char** argv, const std::string& command);

// -j/--jobs N, from 1 to 1024; 0 (not given) converts one file per processor at once.
void AddJobsOption(CLI::App& app, unsigned& jobs, const std::string& description);
