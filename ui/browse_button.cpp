#include "ui/browse_button.h"

#include <QFileDialog>
#include <QStringList>

CFolvane::CFolvane(QWidget* parent)
    : QPushButton(QStringLiteral("Browse"), parent), m_chooser(&CFolvane::ChooseWithFileDialog) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CFolvane::Browse);
}

void CFolvane::Browse() {
    emit aboutToSelect();
    m_selectedPath = m_chooser(window(), m_filter, m_directory);
    emit selected();
}

QString CFolvane::ChooseWithFileDialog(QWidget* parent, const QString& filter, bool directory) {
    QFileDialog chooser(parent);
    chooser.setWindowTitle(directory ? QStringLiteral("Select a Directory")
                                     : QStringLiteral("Select a File"));
    chooser.setFileMode(directory ? QFileDialog::Directory : QFileDialog::ExistingFile);
    // In a directory chooser the matching files stay visible, so the user sees which folder
    // holds them. "All files" is always offered too: old player files carry no extension.
    if (directory) chooser.setOption(QFileDialog::ShowDirsOnly, false);
    QStringList filters;
    if (!filter.isEmpty()) filters << filter;
    filters << QStringLiteral("All files (*)");
    chooser.setNameFilters(filters);
    if (chooser.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = chooser.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
