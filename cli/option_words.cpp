#include "cli/option_words.h"

#include <cstdio>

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

std::optional<int> ParseOrExit(CLI::App& app, int argc, char** argv, const std::string& command) {
    try {
        app.parse(argc, argv);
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
