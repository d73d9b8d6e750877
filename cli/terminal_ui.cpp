#include "cli/terminal_ui.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/run_signals.h"
#include "core/temporary_files.h"
#include "core/text_reader.h"
#include "driver/run_summary.h"

// Asked once, each for its own purpose: standard input decides whether lists are offered for
// editing, standard error whether progress is drawn. Redirecting standard output changes neither.
TerminalUi::TerminalUi()
    : m_inputIsTerminal(::isatty(STDIN_FILENO) == 1),
      m_progressIsTerminal(::isatty(STDERR_FILENO) == 1) {}

// Goes back to the start of the line and erases to its end, flushing so that this happens before
// any text on standard output. The flag keeps the escape codes out of a standard error that is not
// a terminal.
void TerminalUi::ClearProgress() {
    if (!m_progressShown) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_progressShown = false;
}

void TerminalUi::ShowBox(const std::string& text) {
    // While a file is at hand a box holds that file's messages, which the listing shows under
    // its path when the file is done.
    if (m_listing && m_inFile) return;
    ClearProgress();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void TerminalUi::ShowBoxOf(std::span<const MessageSpan> texts) {
    if (m_listing && m_inFile) return;
    ClearProgress();
    // Straight out, one text after the other: a box may hold millions of them.
    bool first = true;
    for (const MessageSpan& part : texts) {
        // The range leaves out its end: from 2 to 5 shows texts 2, 3 and 4.
        for (std::size_t i = part.from; i < part.to; ++i) {
            // The line feed goes before every text but the first, counted across all spans, so the
            // one after the loops ends the last text. No texts at all give one empty line.
            if (!first) std::fputc('\n', stdout);
            first = false;
            const std::string_view text = (*part.list)[i];
            std::fwrite(text.data(), 1, text.size(), stdout);
        }
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void TerminalUi::Progress(std::size_t done, std::size_t total, const std::string& currentFile) {
    // Set before the early return, because the listing relies on it also when no progress is
    // drawn. With 3 files, done = 0 is inside a file and shows [1/3]; done = 3 means the run is
    // through and clears the line.
    m_inFile = done < total;
    if (!m_progressIsTerminal || total < 2) return;
    if (done >= total) {
        ClearProgress();
        return;
    }
    std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done + 1, total, currentFile.c_str());
    std::fflush(stderr);
    m_progressShown = true;
}

void TerminalUi::FileDone(const FileReport& report) {
    // Cleared even when nothing is listed, so a box that comes between two files is shown.
    m_inFile = false;
    if (!m_listing) return;
    ClearProgress();
    std::fprintf(stdout, "%s\n", report.path.c_str());
    for (std::size_t i = 0; i < report.messages.Size(); ++i) {
        // A message of several lines keeps every line under the path.
        const std::string line = "    " + Indented(report.messages[i], "    ") + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
}

void TerminalUi::LogWaiting(const std::string& logFile) {
    ClearProgress();
    std::fprintf(stderr, "vantrel: %s is locked by another process; waiting for it\n",
                 logFile.c_str());
    std::fflush(stderr);
}

void TerminalUi::RunStarting(const KindRun& run) {
    ClearProgress();
    std::printf("%s\n", RunHeading(run).c_str());
    std::fflush(stdout);
}

void TerminalUi::RunFindings(const std::vector<RunFinding>& findings) {
    if (!m_listing || findings.empty()) return;
    ClearProgress();
    for (const RunFinding& finding : findings) std::printf("%s\n", finding.text.c_str());
    std::fflush(stdout);
}

namespace {

// The list is edited as a text file of this system, with line feeds alone.
std::string WithLineFeeds(const std::string& text) {
    return StripCR(text);
}

// "a", "e" or "c"; nothing at the end of the input.
std::optional<char> AskChoice() {
    for (;;) {
        std::fputs("Accept, edit or cancel the conversion? [a/e/c] ", stderr);
        std::fflush(stderr);
        std::string answer;
        // The end of the input must leave the loop, or the question would repeat forever; EditList
        // takes it as a cancel.
        if (!std::getline(std::cin, answer)) return std::nullopt;
        // Just pressing Enter accepts; any answer not listed here asks again.
        if (answer == "a" || answer == "A" || answer.empty()) return 'a';
        if (answer == "e" || answer == "E") return 'e';
        if (answer == "c" || answer == "C") return 'c';
    }
}

}  // namespace

std::optional<std::string> TerminalUi::EditList(ListKind kind, const std::string& sourceText,
                                                const std::string& listText) {
    // Without anyone at the terminal the lists are taken as they are.
    if (!m_inputIsTerminal) return listText;
    // Ctrl+C at the prompt ends the program, also in a migration, which otherwise stops only
    // between files.
    const run_signals::EndsAtOnce atThePrompt;
    ClearProgress();
    std::fflush(stdout);

    const char* what = kind == ListKind::Race ? "Races" : "Classes";
    std::string text = WithLineFeeds(listText);
    for (;;) {
        std::fprintf(stderr,
                     "Here is the list of %s for use in this Conversion.\n"
                     "You may edit the list, accept it, or cancel the conversion.  "
                     "This list is from:\n  %s\n\n",
                     what, sourceText.c_str());
        std::fputs(text.c_str(), stderr);
        if (!text.empty() && text.back() != '\n') std::fputc('\n', stderr);
        std::fputc('\n', stderr);

        std::optional<char> choice = AskChoice();
        if (!choice || *choice == 'c') return std::nullopt;
        if (*choice == 'a') return text;
        std::optional<std::string> edited =
            EditInEditor(text, kind == ListKind::Race ? "races" : "classes");
        if (edited)
            text = *edited;
        else
            std::fputs("The editor could not be run; the list is unchanged.\n", stderr);
    }
}

std::optional<std::string> EditInEditor(const std::string& text, const char* nameHint) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-" + nameHint + "-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) return std::nullopt;
    // A signal while the editor runs ends the program: the list's file goes with it.
    const int ticket = temporary_files::Remember(path);
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);

    std::optional<std::string> result;
    if (written) {
        // The editor command is the user's own; the file name goes in as an argument, never
        // as part of a command text.
        pid_t child = ::fork();
        if (child == 0) {
            run_signals::RestoreInChild();
            ::execl("/bin/sh", "sh", "-c", "exec ${EDITOR:-vi} \"$1\"", "sh", path.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        bool ran = child > 0;
        while (ran && ::waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) ran = false;
        }
        if (ran && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (in) result = bytes.str();
        }
    }
    ::unlink(path.c_str());
    temporary_files::Forget(ticket);
    return result;
}
