#pragma once

#include <QString>
#include <QStringList>

// "Area files (*.are)": the files of a type with an extension, as a chooser's named filter.
// The extension counts from after its first "." as a folder run reads it. Without one every
// file is offered ("Player files (*)"): old player and race files carry no extension.
QString TypeFilter(int fileType, const QString& extension);

// "List files (*.lst)", the filter of a list file.
QString ListFilter();

// The filters a chooser offers: the given one first, then "All files (*)" unless the given
// one takes every file already.
QStringList ChooserFilters(const QString& filter);

// Where the chooser for a path field opens: the path itself when it names a folder, else the
// nearest folder above it that exists; for an empty field the most recent folder that still
// exists. Empty when there is none (the chooser then opens where the platform likes).
QString FolderToStartIn(const QString& path, const QStringList& recentFolders);

// The folder a chosen path lies in (the path itself when it is a folder), made absolute.
QString FolderOf(const QString& path);
