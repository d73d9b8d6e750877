#include "cli/option_words.h"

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

void AddJobsOption(CLI::App& app, unsigned& jobs, const std::string& description) {
    app.add_option("-j,--jobs", jobs, description)
        ->check(CLI::Range(1u, 1024u).description(""))
        ->type_name("N");
}
