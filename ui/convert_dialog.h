#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "driver/conversion_run.h"
#include "driver/conversion_settings.h"
#include "driver/user_interface.h"
#include "ui/url_opener.h"

class CFolvane;
class CMigrateDlg;
class QAction;
class DialogUserInterface;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;

// "Kestrune File Converter": the one window of the desktop program. The user picks the file
// type, the versions, the input and the output directory, then presses Convert; the dialog
// stays open for any number of runs.
class CConvertDlg : public QDialog {
    Q_OBJECT

  public:
    // One conversion run; the program's own is OnConvert, tests may watch the settings.
    using ConvertRun = std::function<RunOutcome(const ConversionSettings&, UserInterface&)>;

    explicit CConvertDlg(QWidget* parent = nullptr);
    ~CConvertDlg() override;

    void SetConvertRun(ConvertRun run) { m_run = std::move(run); }
    // What the last box of a run opens the log and the output folder with; the desktop's own
    // handlers unless a test gives another.
    void SetUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    // The settings of a run, as the controls hold them now.
    ConversionSettings Settings() const;

    // Keeps the choices of the dialog and the folders of its choosers in store between
    // sessions: puts the kept choices into the controls now (none kept: the controls keep
    // their opening values) and keeps them again at each Convert and when the dialog closes.
    // Without a store (the default) nothing is kept.
    void RememberIn(QSettings* store);

    void done(int result) override;

    // The controls, for tests and for whoever embeds the dialog.
    QComboBox* FileTypeList() const { return m_fileType; }
    QComboBox* InputVersionList() const { return m_inputVersion; }
    QComboBox* OutputVersionList() const { return m_outputVersion; }
    QLineEdit* InputExtensionField() const { return m_inputExtension; }
    QLineEdit* OutputExtensionField() const { return m_outputExtension; }
    QLineEdit* InputPathField() const { return m_inputPath; }
    QLineEdit* OutputDirectoryField() const { return m_outputDirectory; }
    QRadioButton* SingleFileButton() const { return m_singleFile; }
    QRadioButton* UseListButton() const { return m_useList; }
    QRadioButton* AllInDirButton() const { return m_allInDir; }
    QRadioButton* InteractiveButton() const { return m_interactive; }
    QRadioButton* AutomaticButton() const { return m_automatic; }
    CFolvane* InputBrowse() const { return m_inputBrowse; }
    CFolvane* OutputBrowse() const { return m_outputBrowse; }
    QPushButton* ConvertButton() const { return m_convert; }
    QPushButton* ExitButton() const { return m_exit; }
    QPushButton* MigrateInstallationButton() const { return m_migrateInstallation; }
    // Where the runs' log goes (empty: Vantrel.log in the folder the program started in).
    QLineEdit* LogFileField() const { return m_logFile; }
    CFolvane* LogBrowse() const { return m_logBrowse; }
    // The skill table area runs name their spells by (empty: the one found beside the input).
    QLineEdit* SkillsField() const { return m_skills; }
    CFolvane* SkillsBrowse() const { return m_skillsBrowse; }
    QCheckBox* SkipUnknownSectionsBox() const { return m_skipUnknownSections; }
    // The migration window, made when it is first opened and kept for the session; null before.
    CMigrateDlg* MigrationWindow() const { return m_migration; }
    QLabel* CreditLabel() const { return m_credit; }
    // What the last run came to when no box said it (a cancelled list).
    QLabel* StatusLine() const { return m_status; }
    QAction* AboutAction() const { return m_about; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls();
    void ArrangeControls();
    void ApplyChoices(const ConversionSettings& choices);
    void Remember();
    void RememberFolder(const QString& path);
    QStringList RecentFolders() const;
    void WireFileBrowse(CFolvane* button, QLineEdit* field, const QString& filter, bool newFile);
    bool ReadyToRun();
    bool OutputFolderReady(const std::string& folder);

    void MarkAvailableVersions();
    void MarkKindOptions();
    void ChooseKindOfFolder(const QString& folder);
    void OnFileTypeChanged();
    void OnInputVersionChanged();
    void OnOutputVersionChanged();
    void OnInputBrowsePressed();
    void OnInputBrowseSelected();
    void OnOutputBrowsePressed();
    void OnOutputBrowseSelected();
    void OnConvertClicked();
    void OnMigrateInstallationClicked();

    QComboBox* m_fileType = nullptr;
    QComboBox* m_inputVersion = nullptr;
    QComboBox* m_outputVersion = nullptr;
    QLineEdit* m_inputExtension = nullptr;
    QLineEdit* m_outputExtension = nullptr;
    QLineEdit* m_inputPath = nullptr;
    QLineEdit* m_outputDirectory = nullptr;
    QRadioButton* m_singleFile = nullptr;
    QRadioButton* m_useList = nullptr;
    QRadioButton* m_allInDir = nullptr;
    QRadioButton* m_interactive = nullptr;
    QRadioButton* m_automatic = nullptr;
    QButtonGroup* m_selectionGroup = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    CFolvane* m_inputBrowse = nullptr;
    CFolvane* m_outputBrowse = nullptr;
    QPushButton* m_convert = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_migrateInstallation = nullptr;
    QLineEdit* m_logFile = nullptr;
    CFolvane* m_logBrowse = nullptr;
    QLineEdit* m_skills = nullptr;
    CFolvane* m_skillsBrowse = nullptr;
    QCheckBox* m_skipUnknownSections = nullptr;
    CMigrateDlg* m_migration = nullptr;
    QLabel* m_drawing = nullptr;
    QLabel* m_credit = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_about = nullptr;

    ConvertRun m_run;
    UrlOpener m_opener = OpenWithDesktop;
    bool m_running = false;
    DialogUserInterface* m_runUi = nullptr;  // of the run going on
    int m_closeAfterRun = -1;                // the window was closed during the run: its result
    QPointer<QWidget> m_lastUsed;            // the control the user had before Convert
    QMetaObject::Connection m_focusWatch;
    QSettings* m_store = nullptr;
};
