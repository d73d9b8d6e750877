#include "ui/browse_button.h"

#include <QFileDialog>
#include <QStringList>

#include "ui/browse_filters.h"

CFolvane::CFolvane(QWidget* parent)
    : QPushButton(QStringLiteral("Browse"), parent), m_chooser(&CFolvane::ChooseWithFileDialog) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CFolvane::Browse);
}

void CFolvane::Browse() {
    emit aboutToSelect();
    m_selectedPath = m_chooser(window(), m_request);
    emit selected();
}

QString CFolvane::ChooseWithFileDialog(QWidget* parent, const BrowseRequest& request) {
    QFileDialog chooser(parent);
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
    if (chooser.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = chooser.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
