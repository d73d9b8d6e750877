/*
 * Builds the named filters a file chooser shows and finds folders for it by asking the file system
 * on each call; no state is kept. ChooserFilters relies on the "(*)" ending that TypeFilter gives
 * a filter without an extension.
 */
#include "ui/browse_filters.h"

#include <QDir>
#include <QFileInfo>

#include "driver/file_kinds.h"

namespace {

const char* const kAllFiles = "All files (*)";

// The nearest folder at or above an absolute path that exists.
QString NearestExistingFolder(QString path) {
    for (;;) {
        const QFileInfo info(path);
        if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath());
        const QString parent = info.absolutePath();
        // A root is its own parent, so the walk ends here when not even the root exists; without
        // this test it would loop forever.
        if (parent == path) return QString();
        path = parent;
    }
}

}  // namespace

QString TypeFilter(int fileType, const QString& extension) {
    const QString name = fileType >= 0 && fileType < kFileTypeCount
                             ? QString::fromUtf8(KindOf(fileType).filterName)
                             : QStringLiteral("Files");
    // ".are" and "are" both give "*.are"; "." leaves nothing and gives "*".
    const qsizetype dot = extension.indexOf(QLatin1Char('.'));
    const QString wanted = dot < 0 ? extension : extension.mid(dot + 1);
    const QString pattern = wanted.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + wanted;
    return QStringLiteral("%1 (%2)").arg(name, pattern);
}

QString ListFilter() {
    return QStringLiteral("List files (*.lst)");
}

QStringList ChooserFilters(const QString& filter) {
    QStringList filters;
    if (!filter.isEmpty()) filters << filter;
    // An empty filter lacks the ending too, so the list is never empty.
    if (!filter.endsWith(QStringLiteral("(*)"))) filters << QString::fromUtf8(kAllFiles);
    return filters;
}

QString FolderToStartIn(const QString& path, const QStringList& recentFolders) {
    if (!path.trimmed().isEmpty()) {
        // A relative path counts from the current directory. With only /a present, /a/b/x.are
        // gives /a.
        const QString folder = NearestExistingFolder(QFileInfo(path).absoluteFilePath());
        if (!folder.isEmpty()) return folder;
    }
    for (const QString& folder : recentFolders) {
        if (QFileInfo(folder).isDir()) return QFileInfo(folder).absoluteFilePath();
    }
    return QString();
}

QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    // A path that does not exist counts as a file, so its parent is returned.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}
