#include "ui/run_account.h"

#include <QFile>
#include <QFileInfo>
#include <string_view>

namespace {

QString LocalPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// A message of several lines is joined into one, so that each file keeps one line of the box.
QString OnOneLine(const std::string& text) {
    QString line = QString::fromStdString(text);
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.trimmed();
}

// Why a file was not converted, with the line of the file where its reader gave up when it
// said so: the box names the file and the line, as the log does.
QString WhyWithLine(const FileReport& file) {
    QString why = OnOneLine(file.failure);
    constexpr std::string_view kAtLine = "Error at line #";
    for (std::size_t i = 0; i < file.messages.Size(); ++i) {
        const std::string_view said = file.messages[i];
        if (said.substr(0, kAtLine.size()) != kAtLine) continue;
        const QString line = QString::fromUtf8(said.substr(kAtLine.size()));
        return why.isEmpty() ? QStringLiteral("at line %1").arg(line)
                             : QStringLiteral("line %1: %2").arg(line, why);
    }
    return why;
}

}  // namespace

RunAccount AccountOf(const std::vector<FileReport>& files, const ConversionSettings& settings,
                     const std::string& logFile) {
    RunAccount account;
    for (const FileReport& file : files) {
        if (!file.converted)
            account.notConverted.push_back({LocalPath(file.path), WhyWithLine(file)});
        account.warnings += file.warnings;
        if (file.converted && file.outputPath && !settings.checkOnly) account.wrote = true;
    }
    // The log lies where the run was started, which a desktop user does not know: it is named
    // in full. A log that is not there (never written, or one that could not be) is not offered.
    const QFileInfo log(LocalPath(logFile));
    if (!settings.checkOnly && log.isFile()) account.logFile = log.absoluteFilePath();
    const QFileInfo output(LocalPath(settings.outputDirectory));
    if (!settings.outputDirectory.empty() && output.isDir())
        account.outputFolder = output.absoluteFilePath();
    return account;
}

QString AccountText(const RunAccount& account) {
    if (account.Empty()) {
        if (account.warnings == 0 || account.logFile.isEmpty()) return QString();
        return QStringLiteral("Log file: ") + account.logFile;
    }
    QString text = QStringLiteral("Files not converted:");
    for (const RunAccount::NotConverted& file : account.notConverted) {
        text += QLatin1Char('\n') + file.path + QStringLiteral(": ") +
                (file.why.isEmpty() ? QStringLiteral("(no reason was given)") : file.why);
    }
    if (!account.logFile.isEmpty()) text += QStringLiteral("\n\nLog file: ") + account.logFile;
    return text;
}
