#pragma once

#include <CLI/CLI.hpp>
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

// -j/--jobs N, from 1 to 1024; 0 (not given) lets each run choose by the size of its files.
void AddJobsOption(CLI::App& app, unsigned& jobs, const std::string& description);
