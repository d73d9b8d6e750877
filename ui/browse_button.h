#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>

// What a chooser is asked for when the user presses a Browse button.
struct BrowseRequest {
    QString filter;             // a named filter, "Area files (*.are)"; empty: all files
    bool directory = false;     // a directory is chosen, not a file
    bool newFile = false;       // a file to write, which need not be there yet
    QString startFolder;        // where the chooser opens; empty: the platform's choice
    QStringList recentFolders;  // most recent first, offered for a quick change of folder
};

// The "Browse" button beside a path field. Pressing it first raises aboutToSelect, so the
// owner can set the filter, whether a directory is wanted and where to start, then lets the
// user choose, then raises selected; the owner reads SelectedPath(), which is empty when the
// user chose nothing.
class CFolvane : public QPushButton {
    Q_OBJECT

  public:
    // Lets the user choose a file (or a directory) and returns its path, empty when none.
    using Chooser = std::function<QString(QWidget* parent, const BrowseRequest& request)>;

    explicit CFolvane(QWidget* parent = nullptr);

    const QString& Filter() const { return m_request.filter; }
    void SetFilter(const QString& filter) { m_request.filter = filter; }
    bool SelectsDirectory() const { return m_request.directory; }
    void SetSelectsDirectory(bool directory) { m_request.directory = directory; }
    void SetChoosesNewFile(bool newFile) { m_request.newFile = newFile; }
    void SetStartFolder(const QString& folder) { m_request.startFolder = folder; }
    void SetRecentFolders(const QStringList& folders) { m_request.recentFolders = folders; }
    const QString& SelectedPath() const { return m_selectedPath; }

    // Tests choose without a window; everyone else gets the platform's chooser.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    static QString ChooseWithFileDialog(QWidget* parent, const BrowseRequest& request);

  signals:
    void aboutToSelect();
    void selected();

  private:
    void Browse();

    BrowseRequest m_request;
    QString m_selectedPath;
    Chooser m_chooser;
};
