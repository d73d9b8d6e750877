/*
 * Lets the user name an installation, a folder for the new one, the versions and the run options,
 * then checks or migrates off the window thread and shows what came of it. The constructor builds
 * the controls, arranges them, and then sets defaults and connects signals, each step using the
 * widgets of the one before. Run copies the fields into a MigrationSettings, has m_run work on it
 * and hands the outcome to ShowOutcome. While m_running is set, a second run and drops are turned
 * away and closing is put off. RememberIn lends a settings store that Remember writes to before a
 * run and on closing.
 */
#include "ui/migrate_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/log_file.h"
#include "core/messages.h"
#include "driver/file_kinds.h"
#include "driver/installation_version.h"
#include "driver/run_summary.h"
#include "ui/access_keys.h"
#include "ui/browse_button.h"
#include "ui/browse_filters.h"
#include "ui/dialog_user_interface.h"
#include "ui/enter_key.h"
#include "ui/log_place.h"
#include "ui/message_box.h"
#include "ui/migration_boxes.h"
#include "ui/path_field.h"
#include "ui/program_icon.h"
#include "ui/remembered_choices.h"
#include "ui/run_options.h"
#include "ui/worker_run.h"

namespace {

const char* const kExplanation =
    "Converts the areas, classes, races, players and skill and herb tables of an installation "
    "to Kestrune 2.xx, writes new area.lst, class.lst and race.lst naming the converted files, "
    "and carries every other file over unchanged. The installation is never written to; the "
    "new folder must be empty or not there yet. Check goes through it all and writes nothing.";

const char* const kNoOldFolder =
    "There is no installation to migrate yet: enter its folder under Installation, or press "
    "its Browse button.";
const char* const kNoNewFolder =
    "The new folder is empty: enter the folder the new installation goes into under New "
    "Installation, or press its Browse button.";

// The versions the test lets through, named as the convert page names them; each item holds its
// version.
template <typename Allowed>
QComboBox* VersionChoices(Allowed allowed) {
    // Made without a parent; the form it is added to in ArrangeControls gives it one, and with it
    // an owner.
    auto* list = new QComboBox;
    for (const FormatVersionName& version : FormatVersions())
        if (allowed(version.version))
            list->addItem(QString::fromUtf8(version.name), version.version);
    return list;
}

int VersionIn(const QComboBox* list) {
    // With nothing selected the data is an invalid variant, which reads as 0.
    return list->currentData().toInt();
}

void ChooseVersion(QComboBox* list, int version) {
    // findData gives -1 for a version the list does not offer, and the selection then stays as it
    // was. A remembered version that is not on offer so leaves the list usable.
    const int index = list->findData(version);
    if (index >= 0) list->setCurrentIndex(index);
}

bool ReadsPlayers(int version) {
    return KindOf(kPlayerFiles).Reads(version);
}

// An absolute path to what the migration made, when it is there.
QString Existing(const std::string& path, bool folder) {
    // An empty result tells ShowOutcome to leave out the button for this path. The kind is checked
    // too: a folder standing where the log should be counts as no log.
    const QFileInfo info(ShownPath(path));
    return (folder ? info.isDir() : info.isFile()) ? info.absoluteFilePath() : QString();
}

// Works on its own copy: "done\n\n" becomes "done", so the box does not end in blank lines. A text
// of line feeds alone comes out empty.
QString WithoutTrailingLineFeeds(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return QString::fromStdString(text);
}

// The form of a group box, its first row the folder field with its Browse button.
QFormLayout* FolderForm(QGroupBox* box, QLineEdit* field, CFolvane* browse) {
    // With the box as its parent the form becomes the box's layout, and the row and its widgets
    // become the box's to delete.
    auto* form = new QFormLayout(box);
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(browse);
    form->addRow(QStringLiteral("Folder:"), row);
    return form;
}

// The one local folder a drag carries, or nothing.
QString DroppedFolder(const QMimeData* data) {
    // Several items, a remote address or a plain file all give an empty string, which
    // dragEnterEvent and dropEvent both take as nothing to accept.
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isDir() ? path : QString();
}

}  // namespace

// The work is held as a function in m_run, which Run calls with the settings and the interface to
// report to. The summary is logged inside it, so the log has it before Run shows the outcome.
CMigrateDlg::CMigrateDlg(QWidget* parent)
    : QDialog(parent), m_run([](const MigrationSettings& settings, UserInterface& ui) {
          MigrationOutcome outcome = ::Migrate(settings, ui);
          LogMigrationSummary(outcome, settings);
          return outcome;
      }) {
    setWindowTitle(QStringLiteral("Migrate Installation"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    BuildControls();
    ArrangeControls();

    // The handler that makes the player version follow is not connected yet, so both lists are set
    // here.
    ChooseVersion(m_version, kGralm14);
    ChooseVersion(m_playerVersion, DefaultPlayerVersion(kGralm14));
    // The player files follow the installation's version until the user says otherwise.
    connect(m_version, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_playerVersionChosen)
            ChooseVersion(m_playerVersion, DefaultPlayerVersion(VersionIn(m_version)));
    });
    // activated comes from the user's own choice in the list, while currentIndexChanged also comes
    // from setCurrentIndex. Were the latter used here, the handler above would set the flag itself
    // and the player version would stop following after one change.
    connect(m_playerVersion, &QComboBox::activated, this, [this] { m_playerVersionChosen = true; });
    WireBrowse(m_oldBrowse, m_oldFolder);
    WireBrowse(m_newBrowse, m_newFolder);
    connect(m_check, &QPushButton::clicked, this, [this] { Run(true, m_check); });
    connect(m_migrate, &QPushButton::clicked, this, [this] { Run(false, m_migrate); });
    // reject ends in done, which is overridden below, so Close during a migration asks it to stop
    // first.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The last argument says whether the chooser may name a file that is not there yet: the log
    // may be new, the skill table is to be read.
    WireFileBrowse(m_logBrowse, m_logFile, QStringLiteral("Log files (*.log)"), true);
    WireFileBrowse(m_skillsBrowse, m_skills, TypeFilter(kSkillFiles, QStringLiteral(".dat")),
                   false);

    m_oldFolder->setFocus();
}

void CMigrateDlg::BuildControls() {
    m_oldFolder = PathField();
    m_newFolder = PathField();
    m_version = VersionChoices(SomeKindReads);
    m_playerVersion = VersionChoices(ReadsPlayers);
    m_interactive = new QCheckBox(
        QStringLiteral("Interactive: show every file's messages and let me edit the race and "
                       "class lists"));
    m_oldBrowse = new CFolvane;
    m_newBrowse = new CFolvane;
    // As on the convert page no button is the default: Enter presses the focused button only.
    m_check = new QPushButton(QStringLiteral("Check"));
    m_migrate = new QPushButton(QStringLiteral("Migrate"));
    m_close = new QPushButton(QStringLiteral("Close"));
    for (QPushButton* button : {m_check, m_migrate, m_close}) button->setAutoDefault(false);
    m_logFile = PathField();
    // The text describes what an empty field means; ShowOutcome looks for the log under this same
    // name when no path is given, so the two have to change together.
    m_logFile->setPlaceholderText(QStringLiteral("Vantrel.log in the new installation's folder"));
    m_logBrowse = new CFolvane;
    m_skills = PathField();
    m_skills->setPlaceholderText(QStringLiteral("the installation's own system/skills.dat"));
    m_skillsBrowse = new CFolvane;
    m_skipUnknownSections = NewSkipUnknownSectionsBox();
}

void CMigrateDlg::ArrangeControls() {
    auto* explanation = new QLabel(QString::fromUtf8(kExplanation));
    explanation->setWordWrap(true);

    auto* old = new QGroupBox(QStringLiteral("Installation"));
    auto* oldForm = FolderForm(old, m_oldFolder, m_oldBrowse);
    oldForm->addRow(QStringLiteral("Version:"), m_version);
    oldForm->addRow(QStringLiteral("Player files:"), m_playerVersion);

    auto* made = new QGroupBox(QStringLiteral("New Installation (Kestrune 2.xx)"));
    FolderForm(made, m_newFolder, m_newBrowse);

    auto* options = new QGroupBox(QStringLiteral("Run Options"));
    auto* optionsForm = new QFormLayout(options);
    auto* logRow = new QHBoxLayout;
    logRow->addWidget(m_logFile, 1);
    logRow->addWidget(m_logBrowse);
    optionsForm->addRow(QStringLiteral("Log file:"), logRow);
    auto* skillsRow = new QHBoxLayout;
    skillsRow->addWidget(m_skills, 1);
    skillsRow->addWidget(m_skillsBrowse);
    optionsForm->addRow(QStringLiteral("Skills:"), skillsRow);
    optionsForm->addRow(m_skipUnknownSections);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_migrate);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    // On a screen too small for the window (a large scale factor) the fields scroll instead of
    // being squashed; the buttons stay in sight below them.
    auto* fields = new QWidget;
    auto* page = new QVBoxLayout(fields);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(explanation);
    page->addWidget(old);
    page->addWidget(made);
    page->addWidget(m_interactive);
    page->addWidget(options);
    // Takes up the spare height, so that in a tall window the groups keep their own size and stay
    // at the top.
    page->addStretch(1);
    m_fieldsScroll = new QScrollArea;
    m_fieldsScroll->setWidget(fields);
    m_fieldsScroll->setWidgetResizable(true);
    m_fieldsScroll->setFrameShape(QFrame::NoFrame);
    m_fieldsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_fieldsScroll, 1);
    window->addLayout(buttons);

    // setTabOrder needs both widgets in the same window, so it comes after the layouts have given
    // them all their parents. Each pair links a widget to the one before it; a new control has to
    // be put into this array at its place.
    QWidget* order[] = {m_oldFolder, m_oldBrowse, m_version,      m_playerVersion,
                        m_newFolder, m_newBrowse, m_interactive,  m_logFile,
                        m_logBrowse, m_skills,    m_skillsBrowse, m_skipUnknownSections,
                        m_check,     m_migrate,   m_close};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // As tall as the fields need where the screen has room for it; the width never scrolls.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The horizontal scroll bar is switched off, so fields wider than the view would be cut off
    // with no way to reach them. The scroll bar's width is added because a vertical bar takes its
    // room from the fields.
    m_fieldsScroll->setMinimumWidth(fields->minimumSizeHint().width() + scrollBar);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With 800 pixels of screen height available, room is 600: fields that want 700 get a minimum
    // of 600 and scroll, fields that want 500 get 500. Without a screen there is no such limit.
    const int room = screen ? screen->availableSize().height() * 3 / 4 : QWIDGETSIZE_MAX;
    m_fieldsScroll->setMinimumHeight(std::min(fields->sizeHint().height(), room));

    // The letters all differ; a control added here needs one that is still free.
    AddAccessKeys(this, {{m_oldFolder, Qt::Key_F},
                         {m_oldBrowse, Qt::Key_B},
                         {m_version, Qt::Key_V},
                         {m_playerVersion, Qt::Key_P},
                         {m_newFolder, Qt::Key_N},
                         {m_newBrowse, Qt::Key_W},
                         {m_interactive, Qt::Key_I},
                         {m_logFile, Qt::Key_L},
                         {m_logBrowse, Qt::Key_G},
                         {m_skills, Qt::Key_K},
                         {m_skillsBrowse, Qt::Key_H},
                         {m_skipUnknownSections, Qt::Key_U},
                         {m_check, Qt::Key_C},
                         {m_migrate, Qt::Key_M},
                         {m_close, Qt::Key_X}});
}

// Gathers the fields into a plain value, so that the work off the window thread need not touch a
// widget. checkOnly is left alone here and set by Run.
MigrationSettings CMigrateDlg::Settings() const {
    MigrationSettings settings;
    settings.oldPath = LocalPath(m_oldFolder->text());
    settings.newPath = LocalPath(m_newFolder->text());
    settings.version = VersionIn(m_version);
    settings.playerVersion = VersionIn(m_playerVersion);
    settings.interactive = m_interactive->isChecked();
    settings.jobs = 0;  // one file per processor at once, as the command line by default
    settings.skipUnknownSections = m_skipUnknownSections->isChecked();
    settings.skillsPath = LocalPath(m_skills->text().trimmed());
    // Trimmed, so that a field holding spaces alone is handed on as an empty one.
    settings.logPath = LocalPath(m_logFile->text().trimmed());
    return settings;
}

void CMigrateDlg::ApplyChoices(const MigrationSettings& choices) {
    m_oldFolder->setText(ShownPath(choices.oldPath));
    m_newFolder->setText(ShownPath(choices.newPath));
    m_playerVersionChosen = false;
    // Changing the version fires the handler from the constructor, and with the flag just cleared
    // that moves the player version to its default. The remembered player version therefore has to
    // be set after it, and the flag worked out last.
    ChooseVersion(m_version, choices.version);
    ChooseVersion(m_playerVersion, choices.playerVersion);
    // A player version other than the installation's own was the user's choice.
    m_playerVersionChosen = choices.playerVersion != DefaultPlayerVersion(choices.version);
    m_interactive->setChecked(choices.interactive);
}

// The store stays the caller's and has to outlive the dialog, since done writes to it. With null
// nothing is loaded or saved, and the Browse buttons offer no recent folders.
void CMigrateDlg::RememberIn(QSettings* store) {
    m_store = store;
    if (!m_store) return;
    // With no stored choices the constructor's defaults stay.
    if (const std::optional<MigrationSettings> choices = LoadMigrationChoices(*m_store))
        ApplyChoices(*choices);
    m_logFile->setText(LoadLogFile(*m_store, "MigrateDialog"));
    // In a first session the value is empty, and restoreGeometry then leaves the window as it is.
    restoreGeometry(m_store->value(QStringLiteral("MigrateDialog/Geometry")).toByteArray());
}

// As on the convert page, the skill table and the choice to skip sections are not kept.
void CMigrateDlg::Remember() {
    if (!m_store) return;
    SaveMigrationChoices(*m_store, Settings());
    SaveLogFile(*m_store, "MigrateDialog", m_logFile->text().trimmed());
    // A window that is not showing may have no real size or place yet, so the stored geometry is
    // left alone. done calls Remember before QDialog::done hides the window, so on closing it is
    // still visible.
    if (isVisible()) m_store->setValue(QStringLiteral("MigrateDialog/Geometry"), saveGeometry());
    for (const QLineEdit* field : {m_oldFolder, m_newFolder})
        if (!IsBlank(field->text())) AddRecentFolder(*m_store, FolderOf(field->text()));
}

// Closed during a migration, the window asks it to stop and closes once it has.
void CMigrateDlg::done(int result) {
    if (m_running) {
        // Kept for the end of Run, which calls done again with it. The dialog's results are 0 and
        // 1, so -1 can stand for no closing asked for.
        m_closeAfterRun = result;
        // Null until Run has made its interface and again once the outcome has been shown.
        if (m_runUi) m_runUi->RequestStop();
        return;
    }
    Remember();
    QDialog::done(result);
}

void CMigrateDlg::dragEnterEvent(QDragEnterEvent* event) {
    // The same two tests as in dropEvent, so that the pointer does not promise a drop that would
    // be turned away.
    if (!m_running && !DroppedFolder(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// A dropped folder is the installation, or the new one when it lands on that field.
void CMigrateDlg::dropEvent(QDropEvent* event) {
    const QString folder = DroppedFolder(event->mimeData());
    if (m_running || folder.isEmpty()) return;
    // Gives the innermost widget at that point, which may be a part of the field, hence the
    // ancestor test; over an empty spot it is null and the folder goes to the installation.
    QWidget* under = childAt(event->position().toPoint());
    const bool onNew = under && (under == m_newFolder || m_newFolder->isAncestorOf(under));
    (onNew ? m_newFolder : m_oldFolder)->setText(folder);
    event->acceptProposedAction();
}

void CMigrateDlg::keyPressEvent(QKeyEvent* event) {
    // What the helper does not take goes on to QDialog, so Escape still closes the window by way
    // of done.
    if (!EnterPressesFocusedButton(this, event)) QDialog::keyPressEvent(event);
}

// Both folders are chosen as folders; the chooser opens where the field points, and what the
// user chose goes into the field.
void CMigrateDlg::WireBrowse(CFolvane* button, QLineEdit* field) {
    // Set up at each press and not once, because the field's text and the recent folders may have
    // changed since the last time.
    connect(button, &CFolvane::aboutToSelect, this, [this, button, field] {
        const QStringList recent = m_store ? LoadRecentFolders(*m_store) : QStringList();
        button->SetFilter(QString());
        button->SetSelectsDirectory(true);
        button->SetStartFolder(FolderToStartIn(field->text(), recent));
        button->SetRecentFolders(recent);
    });
    connect(button, &CFolvane::selected, this, [button, field] {
        // An empty path means nothing was chosen, and the field keeps its text.
        if (!button->SelectedPath().isEmpty()) field->setText(button->SelectedPath());
    });
}

void CMigrateDlg::WireFileBrowse(CFolvane* button, QLineEdit* field, const QString& filter,
                                 bool newFile) {
    // The filter is captured by value, since the connection outlives the caller's string.
    connect(button, &CFolvane::aboutToSelect, this, [this, button, field, filter, newFile] {
        const QStringList recent = m_store ? LoadRecentFolders(*m_store) : QStringList();
        button->SetFilter(filter);
        button->SetSelectsDirectory(false);
        button->SetChoosesNewFile(newFile);
        button->SetStartFolder(FolderToStartIn(field->text(), recent));
        button->SetRecentFolders(recent);
    });
    connect(button, &CFolvane::selected, this, [button, field] {
        if (!button->SelectedPath().isEmpty()) field->setText(button->SelectedPath());
    });
}

bool CMigrateDlg::ReadyToRun() {
    // The installation is looked at first: with both fields blank its message is shown and it gets
    // the focus, and the new folder has its turn at the next press.
    QLineEdit* missing = IsBlank(m_oldFolder->text())   ? m_oldFolder
                         : IsBlank(m_newFolder->text()) ? m_newFolder
                                                        : nullptr;
    if (!missing) return true;
    CMessageBox box(QString::fromUtf8(missing == m_oldFolder ? kNoOldFolder : kNoNewFolder), this,
                    BoxKind::Warning);
    box.exec();
    missing->setFocus(Qt::OtherFocusReason);
    return false;
}

// The migration goes on a thread of its own, as a run of the convert page does, so that the
// progress window's Cancel can stop it; its last box says what it came to. A log named in the
// window that cannot be written refuses it before anything is done.
void CMigrateDlg::Run(bool checkOnly, QPushButton* pressed) {
    if (m_running || !ReadyToRun()) return;
    // A copy taken now, so that later edits in the window do not reach a run already under way.
    MigrationSettings settings = Settings();
    settings.checkOnly = checkOnly;
    // Saved before the questions below, so the choices are kept even when the run is then refused.
    Remember();
    // A check writes nothing, so it needs neither this question nor the probe of the log below.
    if (!checkOnly) {
        if (const std::string area = AreasAlreadyKestrune2(settings.oldPath); !area.empty()) {
            CMessageBox ask(
                QStringLiteral("The areas of %1 look like Kestrune 2.xx files already: %2 "
                               "holds #VERSION 1000. Migrating them again converts "
                               "them with warnings. Press OK to leave it, or Migrate "
                               "Anyway.")
                    .arg(ShownPath(settings.oldPath), ShownPath(area)),
                this, BoxKind::Warning);
            QPushButton* anyway = ask.AddChoice(QStringLiteral("Migrate Anyway"));
            ask.exec();
            // Chosen is null after OK, Enter or Escape, so nothing but a press of Migrate Anyway
            // goes on from here.
            if (ask.Chosen() != anyway) {
                m_oldFolder->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    // Without a named log there is nothing to probe: the usual one goes into the new folder, which
    // may not exist yet.
    if (!checkOnly && !settings.logPath.empty()) {
        if (const std::string refusal = LogRefusal(settings.logPath); !refusal.empty()) {
            CMessageBox box(QString::fromStdString(refusal), this, BoxKind::Warning);
            box.exec();
            m_logFile->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Set before the work starts, because the window still gets events while it runs; done and the
    // drop handlers go by this flag.
    m_running = true;
    for (QPushButton* button : {m_check, m_migrate}) button->setEnabled(false);
    {
        // Each of these refers to one declared before it, so their order matters: they are
        // destroyed in reverse at the end of the block, before a postponed closing is carried out.
        DialogUserInterface dialogUi(this, m_opener);
        MigrationBoxes ui(dialogUi, settings.interactive);
        WindowThreadInterface runUi(ui, this);
        // Goes past MigrationBoxes straight to the dialog's interface, because after a fault
        // ShowOutcome is skipped and the texts gathered there are not shown.
        WindowThreadInterface faultUi(dialogUi, this);
        m_runUi = &dialogUi;
        bool faulted = false;
        MigrationOutcome outcome;
        // The function uses this method's locals by reference, and outcome is read right after the
        // call, so the call has to return no sooner than the work has ended.
        RunOffTheWindowThread([&] {
            try {
                outcome = m_run(settings, runUi);
                // Finish is called on the window thread, where widgets have to be handled; the
                // fault path does the same before it shows its message.
                runUi.OnWindowThread([&] { dialogUi.Finish(); });
            } catch (const std::exception& error) {
                faulted = true;
                runUi.OnWindowThread([&] { dialogUi.Finish(); });
                ShowRunFault(faultUi, error);
            }
        });
        std::string runTexts = ui.RunTexts();
        if (const QString notShown = dialogUi.TakeBoxesNotShown(); !notShown.isEmpty())
            runTexts += notShown.toStdString() + "\n";
        // A fault has had its own message by now, and outcome would still be the empty one it
        // started as.
        if (!faulted) ShowOutcome(outcome, settings, runTexts);
        // Cleared before dialogUi goes out of scope, or done could call RequestStop on an object
        // that is gone. Until here m_running is still set, so closing during the last box is put
        // off as well.
        m_runUi = nullptr;
    }
    for (QPushButton* button : {m_check, m_migrate}) button->setEnabled(true);
    m_running = false;
    if (m_closeAfterRun >= 0) {
        const int result = m_closeAfterRun;
        // Reset first, and with m_running already false, so that this call of done really closes
        // the dialog instead of putting it off again.
        m_closeAfterRun = -1;
        done(result);
        return;
    }
    // Disabled while the migration went, the button lost the focus; it gets it back.
    pressed->setFocus(Qt::OtherFocusReason);
}

// A migration that may not be made, or could not begin, says why in a warning; any other ends
// with its summary, then what each kind's run said, and offers the new tree and its log.
void CMigrateDlg::ShowOutcome(const MigrationOutcome& outcome, const MigrationSettings& settings,
                              const std::string& runTexts) {
    // A refusal goes before a stop when both are set. Both are strings of the outcome, so the
    // reference needs no copy.
    const std::string& why = !outcome.refusal.empty() ? outcome.refusal : outcome.stopped;
    if (!why.empty()) {
        CMessageBox box(QString::fromStdString(why), this, BoxKind::Warning);
        box.exec();
        return;
    }
    std::string text = MigrationSummaryText(outcome, settings);
    if (!runTexts.empty()) text += "\nWhat each kind's run said:\n" + runTexts;
    if (settings.checkOnly) text += "\nNothing was written, and no log was kept.\n";
    // A migration that succeeded with even one warning gets the warning icon, so that the user
    // reads the summary.
    const bool allWell = outcome.Succeeded() && outcome.warnings == 0;
    CMessageBox box(WithoutTrailingLineFeeds(text), this,
                    allWell ? BoxKind::Information : BoxKind::Warning);
    if (!settings.checkOnly) {
        // Looked up after the run, so a button is offered for a log or folder that is really
        // there.
        const QString log = Existing(
            settings.logPath.empty() ? settings.newPath + "/Vantrel.log" : settings.logPath, false);
        if (!log.isEmpty())
            box.OfferToOpen(QStringLiteral("Open Log"), QUrl::fromLocalFile(log), m_opener);
        const QString folder = Existing(settings.newPath, true);
        if (!folder.isEmpty())
            box.OfferToOpen(QStringLiteral("Open Output Folder"), QUrl::fromLocalFile(folder),
                            m_opener);
    }
    box.exec();
}
