#include "ui/browse_button.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/browse_filters.h"
#include "ui/path_field.h"

CFolvane::CFolvane(QWidget* parent)
    : QPushButton(QStringLiteral("Browse"), parent), m_chooser(&CFolvane::ChooseWithFileDialog) {
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter in a path field
    // could then press this one.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CFolvane::Browse);
}

void CFolvane::Browse() {
    emit aboutToSelect();
    // Read only after directly connected aboutToSelect slots have updated the request; a cancelled
    // choice replaces the earlier path with an empty one.
    m_selectedPath = m_chooser(window(), m_request);
    emit selected();
}

namespace {

// The patterns of a name filter: "*.are *.ARE" of "Area files (*.are *.ARE)".
std::vector<std::string> PatternsOf(const QString& nameFilter) {
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)\\s*$"));
    const QRegularExpressionMatch match = inBrackets.match(nameFilter);
    const QString patterns = match.hasMatch() ? match.captured(1) : nameFilter;
    std::vector<std::string> each;
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        each.push_back(pattern.toStdString());
    return each;
}

// The names in the folder that Qt's own listing passes over, since they are no UTF-8: the
// folders among them, or the files that the patterns take (as the chooser compares them,
// without regard to case).
std::vector<std::string> NamesNotUtf8(const std::string& folder, bool folders,
                                      const std::vector<std::string>& patterns) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.starts_with('.') || IsUtf8(name)) continue;
        struct stat info {};
        if (::stat((folder + "/" + name).c_str(), &info) != 0) continue;
        if (folders != S_ISDIR(info.st_mode)) continue;
        const bool taken = folders || patterns.empty() ||
                           std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
                               return ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
                           });
        if (taken) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

QString CFolvane::ChooseWithFileDialog(QWidget* parent, const BrowseRequest& request) {
    QFileDialog chooser(parent);
    // Qt's own chooser, whose layout takes the list of names it cannot list itself.
    chooser.setOption(QFileDialog::DontUseNativeDialog, true);
    chooser.setWindowTitle(request.directory ? QStringLiteral("Select a Directory")
                                             : QStringLiteral("Select a File"));
    chooser.setFileMode(request.directory ? QFileDialog::Directory
                        : request.newFile ? QFileDialog::AnyFile
                                          : QFileDialog::ExistingFile);
    if (request.newFile) {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        // The log is appended to: choosing one that is there is no reason to ask.
        chooser.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    // In a directory chooser the matching files stay visible, so the user sees which folder
    // holds them.
    if (request.directory) chooser.setOption(QFileDialog::ShowDirsOnly, false);
    chooser.setNameFilters(ChooserFilters(request.filter));
    if (!request.startFolder.isEmpty()) chooser.setDirectory(request.startFolder);
    chooser.setHistory(request.recentFolders);

    // A file whose name is no UTF-8 is listed under the chooser's own list, and is chosen by a
    // double click (or Enter) there.
    auto* notUtf8Label =
        new QLabel(request.directory ? QStringLiteral("Folders whose names are not UTF-8:")
                                     : QStringLiteral("Files whose names are not UTF-8:"),
                   &chooser);
    auto* notUtf8 = new QListWidget(&chooser);
    notUtf8->setObjectName(QStringLiteral("namesNotUtf8"));
    notUtf8Label->setBuddy(notUtf8);
    notUtf8->setMaximumHeight(notUtf8->fontMetrics().height() * 5);
    if (auto* grid = qobject_cast<QGridLayout*>(chooser.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(notUtf8Label, row, 0, 1, grid->columnCount());
        grid->addWidget(notUtf8, row + 1, 0, 1, grid->columnCount());
    }
    const auto refresh = [&] {
        notUtf8->clear();
        const std::string folder = LocalPath(chooser.directory().absolutePath());
        for (const std::string& name :
             NamesNotUtf8(folder, request.directory, PatternsOf(chooser.selectedNameFilter()))) {
            auto* item = new QListWidgetItem(ShownPath(name), notUtf8);
            item->setData(Qt::UserRole, ShownPath(folder + "/" + name));
        }
        notUtf8Label->setVisible(notUtf8->count() > 0);
        notUtf8->setVisible(notUtf8->count() > 0);
    };
    refresh();
    QObject::connect(&chooser, &QFileDialog::directoryEntered, notUtf8, refresh);
    QObject::connect(&chooser, &QFileDialog::filterSelected, notUtf8, refresh);
    QString chosenNotUtf8;
    QObject::connect(notUtf8, &QListWidget::itemActivated, &chooser, [&](QListWidgetItem* item) {
        chosenNotUtf8 = item->data(Qt::UserRole).toString();
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });

    if (chooser.exec() != QDialog::Accepted) return QString();
    if (!chosenNotUtf8.isEmpty()) return chosenNotUtf8;
    const QStringList chosen = chooser.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
