#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "driver/migration.h"
#include "driver/migration_plan.h"
#include "driver/user_interface.h"
#include "ui/url_opener.h"

class CFolvane;
class DialogUserInterface;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSettings;

// "Migrate Installation": moves a whole game installation, as `vantrel migrate` does. The user
// names the installation's folder and the folder the new one goes into, and the versions its
// files are of; Check goes through the whole migration and writes nothing, Migrate makes the new
// installation. The window stays open for any number of checks and migrations; the last box of
// each says what it came to.
class CMigrateDlg : public QDialog {
    Q_OBJECT

  public:
    // One migration; the program's own is Migrate, tests may watch the settings.
    using MigrateRun = std::function<MigrationOutcome(const MigrationSettings&, UserInterface&)>;

    explicit CMigrateDlg(QWidget* parent = nullptr);

    void SetMigrateRun(MigrateRun run) { m_run = std::move(run); }
    void SetUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    // The settings of a migration as the controls hold them now (not a check).
    MigrationSettings Settings() const;

    // Keeps the choices in store between sessions, apart from the convert page's: puts the kept
    // ones into the controls now and keeps them again at each Check or Migrate and when the
    // window closes. The choosers share the convert page's recent folders.
    void RememberIn(QSettings* store);

    void done(int result) override;

    QLineEdit* OldFolderField() const { return m_oldFolder; }
    QLineEdit* NewFolderField() const { return m_newFolder; }
    QComboBox* VersionList() const { return m_version; }
    QComboBox* PlayerVersionList() const { return m_playerVersion; }
    QCheckBox* InteractiveBox() const { return m_interactive; }
    CFolvane* OldBrowse() const { return m_oldBrowse; }
    CFolvane* NewBrowse() const { return m_newBrowse; }
    QPushButton* CheckButton() const { return m_check; }
    QPushButton* MigrateButton() const { return m_migrate; }
    QPushButton* CloseButton() const { return m_close; }
    // Where the migration's log goes (empty: Vantrel.log in the new installation's folder).
    QLineEdit* LogFileField() const { return m_logFile; }
    CFolvane* LogBrowse() const { return m_logBrowse; }
    // The areas' skill table (empty: the installation's own system/skills.dat).
    QLineEdit* SkillsField() const { return m_skills; }
    CFolvane* SkillsBrowse() const { return m_skillsBrowse; }
    QCheckBox* SkipUnknownSectionsBox() const { return m_skipUnknownSections; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls();
    void ArrangeControls();
    void ApplyChoices(const MigrationSettings& choices);
    void Remember();
    void WireBrowse(CFolvane* button, QLineEdit* field);
    void WireFileBrowse(CFolvane* button, QLineEdit* field, const QString& filter, bool newFile);
    bool ReadyToRun();
    void Run(bool checkOnly, QPushButton* pressed);
    void ShowOutcome(const MigrationOutcome& outcome, const MigrationSettings& settings,
                     const std::string& runTexts);

    QLineEdit* m_oldFolder = nullptr;
    QLineEdit* m_newFolder = nullptr;
    QComboBox* m_version = nullptr;
    QComboBox* m_playerVersion = nullptr;
    bool m_playerVersionChosen = false;  // by the user: it no longer follows m_version
    QCheckBox* m_interactive = nullptr;
    CFolvane* m_oldBrowse = nullptr;
    CFolvane* m_newBrowse = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_migrate = nullptr;
    QPushButton* m_close = nullptr;
    QLineEdit* m_logFile = nullptr;
    CFolvane* m_logBrowse = nullptr;
    QLineEdit* m_skills = nullptr;
    CFolvane* m_skillsBrowse = nullptr;
    QCheckBox* m_skipUnknownSections = nullptr;
    QScrollArea* m_fieldsScroll = nullptr;

    MigrateRun m_run;
    UrlOpener m_opener = OpenWithDesktop;
    bool m_running = false;
    DialogUserInterface* m_runUi = nullptr;  // of the migration going on
    int m_closeAfterRun = -1;                // closed during the migration: its result
    QSettings* m_store = nullptr;
};
