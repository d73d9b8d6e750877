#include "cli/option_words.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/file_access.h"
#include "driver/file_kinds.h"

Words<int> TypeWords() {
    Words<int> words;
    for (const FileKind& kind : FileKinds()) words.emplace_back(kind.word, kind.type);
    return words;
}

Words<int> VersionWords() {
    Words<int> words;
    for (const FormatVersionName& version : FormatVersions())
        words.emplace_back(version.word, version.version);
    return words;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

int ReportUsageError(const std::string& command, const std::string& what) {
    std::fprintf(stderr, "%s: %s\nRun '%s --help' for more.\n", command.c_str(), what.c_str(),
                 command.c_str());
    return 2;
}

namespace {

// The words after the command's name, last first as CLI::App takes them. "--name=" with nothing
// after the "=" gives the option an empty value, as it does in other programs: on its own the
// option would take the next word for its value (--report= notes.json would name notes.json).
std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    std::vector<std::string> arguments;
    bool options = true;  // until "--", after which every word is the command's own
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") options = false;
        if (options && word.size() > 3 && word.starts_with("--") &&
            word.find('=') == word.size() - 1) {
            arguments.emplace_back(word.substr(0, word.size() - 1));
            arguments.emplace_back();
        } else {
            arguments.emplace_back(word);
        }
    }
    std::reverse(arguments.begin(), arguments.end());
    return arguments;
}

// "--output=~/x": no shell expands a "~" after "=", so the value names a folder "~" that is not
// there rather than the user's home. The word that holds one; nothing when none does.
std::optional<std::string> UnexpandedHomeValue(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string_view::npos) continue;
        const std::string value(word.substr(equals + 1));
        if (IsUnexpandedHome(value)) return std::string(word);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseOrExit(CLI::App& app, int argc, char** argv, const std::string& command) {
    if (const std::optional<std::string> word = UnexpandedHomeValue(argc, argv)) {
        const std::string name = word->substr(0, word->find('='));
        return ReportUsageError(command, *word +
                                             ": the shell did not expand ~ (after \"=\" no "
                                             "shell does; write " +
                                             name + " and the path as two words)");
    }
    try {
        app.parse(ArgumentsOf(argc, argv));
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        return 0;
    } catch (const CLI::ParseError& error) {
        return ReportUsageError(command, OneLine(error.what()));
    }
    return std::nullopt;
}

void AddJobsOption(CLI::App& app, unsigned& jobs, const std::string& description) {
    app.add_option("-j,--jobs", jobs, description)
        ->check(CLI::Range(1u, 1024u).description(""))
        ->type_name("N");
}
