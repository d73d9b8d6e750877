#pragma once

#include <QPushButton>
#include <QString>
#include <functional>

// The "Browse" button beside a path field. Pressing it first raises aboutToSelect, so the
// owner can set the filter and whether a directory is wanted, then lets the user choose, then
// raises selected; the owner reads SelectedPath(), which is empty when the user chose nothing.
class CFolvane : public QPushButton {
    Q_OBJECT

  public:
    // Lets the user choose a file (or a directory) and returns its path, empty when none.
    using Chooser = std::function<QString(QWidget* parent, const QString& filter, bool directory)>;

    explicit CFolvane(QWidget* parent = nullptr);

    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    bool SelectsDirectory() const { return m_directory; }
    void SetSelectsDirectory(bool directory) { m_directory = directory; }
    const QString& SelectedPath() const { return m_selectedPath; }

    // Tests choose without a window; everyone else gets the platform's chooser.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    static QString ChooseWithFileDialog(QWidget* parent, const QString& filter, bool directory);

  signals:
    void aboutToSelect();
    void selected();

  private:
    void Browse();

    QString m_filter;
    bool m_directory = false;
    QString m_selectedPath;
    Chooser m_chooser;
};
