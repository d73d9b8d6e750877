#include "ui/convert_dialog.h"

#include <sys/stat.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>
#include <cctype>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/log_file.h"
#include "core/messages.h"
#include "driver/conversion_run.h"
#include "driver/file_kinds.h"
#include "driver/gather_files.h"
#include "driver/message_routing.h"
#include "driver/run_executor.h"
#include "driver/run_summary.h"
#include "ui/access_keys.h"
#include "ui/browse_button.h"
#include "ui/browse_filters.h"
#include "ui/dialog_user_interface.h"
#include "ui/enter_key.h"
#include "ui/log_place.h"
#include "ui/message_box.h"
#include "ui/migrate_dialog.h"
#include "ui/path_field.h"
#include "ui/program_icon.h"
#include "ui/remembered_choices.h"
#include "ui/run_account.h"
#include "ui/run_options.h"
#include "ui/worker_run.h"

namespace {

// An entry of a list that can be chosen or not, with its tool tip saying why not.
void SetChoosable(QComboBox* list, int index, bool choosable, const QString& why) {
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    if (!model) return;
    if (QStandardItem* item = model->item(index)) {
        item->setEnabled(choosable);
        item->setToolTip(why);
    }
}

// A gatehouse with two flagged towers; it only decorates the corner of the dialog.
const char* const kDrawing =
    " |>      |>\n"
    "/_\\_____/_\\\n"
    "|  [] []  |\n"
    "|    __   |\n"
    "|   |  |  |\n"
    "|___|__|__|";

const char* const kCredit = "Kestrune File Converter\nVersion 1.00b (Beta)\n For Windows NT";

// What Help > About tells: the program and the version `vantrel --version` prints.
const char* const kAbout =
    "Vantrel 1.00\n"
    "Converts Gralm 1.02a, Gralm 1.4 and Kestrune 1.xx data files to Kestrune 2.xx, one kind at a "
    "time or a whole installation at once.";

// Both extension fields take at most this many characters.
constexpr int kExtensionLength = 6;

const char* const kNoInput =
    "There is nothing to convert yet: enter the input file, list file or folder under Input "
    "Files, or press its Browse button.";
const char* const kNoOutputFolder =
    "The output folder is empty: enter the folder the converted files go to under Output "
    "Files, or press its Browse button.";

QLineEdit* ExtensionField() {
    auto* field = new QLineEdit;
    field->setMaxLength(kExtensionLength);
    const QFontMetrics metrics(field->font());
    field->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("MMMMMMM")) + 8);
    return field;
}

// The names of a table's rows (file kinds or versions), in its order.
template <typename Rows>
QComboBox* ChoiceList(const Rows& rows) {
    auto* list = new QComboBox;
    for (const auto& row : rows) list->addItem(QString::fromUtf8(row.name));
    return list;
}

// A field that cannot be typed into has the window's background, as a label would.
void LookReadOnly(QLineEdit* field) {
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    field->setPalette(palette);
}

// The one local file or folder a drag carries, or nothing.
QString DroppedPath(const QMimeData* data) {
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    return urls.first().toLocalFile();
}

}  // namespace

CConvertDlg::CConvertDlg(QWidget* parent)
    : QDialog(parent), m_run([](const ConversionSettings& settings, UserInterface& ui) {
          return ::OnConvert(settings, ui);
      }) {
    setWindowTitle(QStringLiteral("Kestrune File Converter"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    BuildControls();
    ArrangeControls();

    // Opening: the extensions start as the area defaults and the three lists show Area Files,
    // Gralm 1.4 and Kestrune 2.xx; no change handler runs for these.
    m_inputExtension->setText(QString::fromStdString(GetExtension(kAreaFiles, kGralm102a)));
    m_outputExtension->setText(QString::fromStdString(GetExtension(kAreaFiles, kKestrune2)));
    m_fileType->setCurrentIndex(kAreaFiles);
    m_inputVersion->setCurrentIndex(kGralm14);
    m_outputVersion->setCurrentIndex(kKestrune2);
    m_singleFile->setChecked(true);
    m_interactive->setChecked(true);
    MarkAvailableVersions();
    MarkKindOptions();

    connect(m_fileType, &QComboBox::currentIndexChanged, this, &CConvertDlg::OnFileTypeChanged);
    connect(m_inputVersion, &QComboBox::currentIndexChanged, this,
            &CConvertDlg::OnInputVersionChanged);
    connect(m_outputVersion, &QComboBox::currentIndexChanged, this,
            &CConvertDlg::OnOutputVersionChanged);
    connect(m_inputBrowse, &CFolvane::aboutToSelect, this, &CConvertDlg::OnInputBrowsePressed);
    connect(m_inputBrowse, &CFolvane::selected, this, &CConvertDlg::OnInputBrowseSelected);
    connect(m_outputBrowse, &CFolvane::aboutToSelect, this, &CConvertDlg::OnOutputBrowsePressed);
    connect(m_outputBrowse, &CFolvane::selected, this, &CConvertDlg::OnOutputBrowseSelected);
    connect(m_convert, &QPushButton::clicked, this, &CConvertDlg::OnConvertClicked);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_migrateInstallation, &QPushButton::clicked, this,
            &CConvertDlg::OnMigrateInstallationClicked);
    WireFileBrowse(m_logBrowse, m_logFile, QStringLiteral("Log files (*.log)"), true);
    WireFileBrowse(m_skillsBrowse, m_skills, TypeFilter(kSkillFiles, QStringLiteral(".dat")),
                   false);
    // Where the user was before pressing Convert is where a run gives the focus back: on
    // Convert itself a second Enter would start the whole run again.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!m_running && now && now != m_convert && isAncestorOf(now)) m_lastUsed = now;
    });

    m_fileType->setFocus();
}

// The focus moves while the window's controls are taken down: nothing is noted then.
CConvertDlg::~CConvertDlg() {
    disconnect(m_focusWatch);
}

void CConvertDlg::BuildControls() {
    m_fileType = ChoiceList(FileKinds());
    m_inputVersion = ChoiceList(FormatVersions());
    m_outputVersion = ChoiceList(FormatVersions());

    m_inputExtension = ExtensionField();
    m_outputExtension = ExtensionField();
    m_outputExtension->setReadOnly(true);
    LookReadOnly(m_outputExtension);
    m_inputExtension->setAcceptDrops(false);
    m_outputExtension->setAcceptDrops(false);
    m_inputPath = PathField();
    m_outputDirectory = PathField();

    m_singleFile = new QRadioButton(QStringLiteral("Single File"));
    m_useList = new QRadioButton(QStringLiteral("Use List"));
    m_allInDir = new QRadioButton(QStringLiteral("All in Dir"));
    m_selectionGroup = new QButtonGroup(this);
    m_selectionGroup->addButton(m_singleFile);
    m_selectionGroup->addButton(m_useList);
    m_selectionGroup->addButton(m_allInDir);

    m_interactive = new QRadioButton(QStringLiteral("Interactive"));
    m_automatic = new QRadioButton(QStringLiteral("Non-Interactive (Automatic)"));
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(m_interactive);
    m_modeGroup->addButton(m_automatic);

    m_inputBrowse = new CFolvane;
    m_outputBrowse = new CFolvane;

    // Neither button is the default: Enter in a field neither converts nor closes. Enter on
    // a focused button presses it (keyPressEvent), as Space does.
    m_convert = new QPushButton(QStringLiteral("Convert"));
    m_convert->setAutoDefault(false);
    m_exit = new QPushButton(QStringLiteral("Exit"));
    m_exit->setAutoDefault(false);
    m_migrateInstallation = new QPushButton(QStringLiteral("Migrate Installation..."));
    m_migrateInstallation->setAutoDefault(false);
    m_migrateInstallation->setToolTip(
        QStringLiteral("Move a whole game installation to Kestrune 2.xx in one step"));

    m_logFile = PathField();
    m_logFile->setPlaceholderText(
        QStringLiteral("Vantrel.log in the folder the program started in"));
    m_logBrowse = new CFolvane;
    m_skills = PathField();
    m_skills->setPlaceholderText(QStringLiteral("skills.dat found beside the area files"));
    m_skillsBrowse = new CFolvane;
    m_skipUnknownSections = NewSkipUnknownSectionsBox();

    m_status = new QLabel;
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    m_drawing = new QLabel(QString::fromUtf8(kDrawing));
    m_drawing->setTextFormat(Qt::PlainText);
    // Left-aligned in a label of its own size, so the lines keep their columns.
    m_drawing->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_drawing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_drawing->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_credit = new QLabel(QString::fromUtf8(kCredit));
    m_credit->setTextFormat(Qt::PlainText);
    m_credit->setAlignment(Qt::AlignCenter);
}

void CConvertDlg::ArrangeControls() {
    auto* input = new QGroupBox(QStringLiteral("Input Files"));
    auto* selection = new QVBoxLayout;
    selection->setSpacing(0);
    selection->addWidget(m_singleFile);
    selection->addWidget(m_useList);
    selection->addWidget(m_allInDir);
    auto* inputGrid = new QGridLayout(input);
    inputGrid->addWidget(new QLabel(QStringLiteral("File Extension:")), 0, 0);
    inputGrid->addWidget(m_inputExtension, 0, 1, Qt::AlignLeft);
    inputGrid->addLayout(selection, 0, 2, Qt::AlignRight);
    inputGrid->addWidget(new QLabel(QStringLiteral("File Version:")), 1, 0);
    inputGrid->addWidget(m_inputVersion, 1, 1, 1, 2);
    inputGrid->addWidget(m_inputPath, 2, 0, 1, 3);
    inputGrid->addWidget(new QLabel(QStringLiteral("Directory / File name")), 3, 0, 1, 2);
    inputGrid->addWidget(m_inputBrowse, 3, 2, Qt::AlignRight);
    inputGrid->setColumnStretch(1, 1);

    auto* output = new QGroupBox(QStringLiteral("Output Files"));
    auto* outputGrid = new QGridLayout(output);
    outputGrid->addWidget(new QLabel(QStringLiteral("File Extension:")), 0, 0);
    outputGrid->addWidget(m_outputExtension, 0, 1, Qt::AlignLeft);
    outputGrid->addWidget(new QLabel(QStringLiteral("File Version:")), 1, 0);
    outputGrid->addWidget(m_outputVersion, 1, 1, 1, 2);
    outputGrid->addWidget(m_outputDirectory, 2, 0, 1, 3);
    outputGrid->addWidget(new QLabel(QStringLiteral("Directory")), 3, 0, 1, 2);
    outputGrid->addWidget(m_outputBrowse, 3, 2, Qt::AlignRight);
    outputGrid->setColumnStretch(1, 1);

    auto* options = new QGroupBox(QStringLiteral("Run Options"));
    auto* optionsGrid = new QGridLayout(options);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Log file:")), 0, 0);
    optionsGrid->addWidget(m_logFile, 0, 1);
    optionsGrid->addWidget(m_logBrowse, 0, 2);
    optionsGrid->addWidget(new QLabel(QStringLiteral("Skills:")), 1, 0);
    optionsGrid->addWidget(m_skills, 1, 1);
    optionsGrid->addWidget(m_skillsBrowse, 1, 2);
    optionsGrid->addWidget(m_skipUnknownSections, 2, 0, 1, 3);
    optionsGrid->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(input);
    left->addWidget(output);
    left->addWidget(options);

    auto* mode = new QGroupBox(QStringLiteral("Convert Mode"));
    auto* modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(m_interactive);
    modeLayout->addWidget(m_automatic);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_convert);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_credit, 1);
    footer->addWidget(m_drawing);

    auto* right = new QVBoxLayout;
    auto* fileTypeLabel = new QLabel(QStringLiteral("File Type to  Convert:"));
    fileTypeLabel->setAlignment(Qt::AlignCenter);
    right->addWidget(fileTypeLabel);
    right->addWidget(m_fileType);
    right->addWidget(mode);
    right->addLayout(buttons);
    right->addWidget(m_migrateInstallation);
    right->addWidget(m_status);
    right->addStretch(1);
    right->addLayout(footer);

    auto* columns = new QHBoxLayout(this);
    auto* menus = new QMenuBar;
    QMenu* help = menus->addMenu(QStringLiteral("&Help"));
    m_about = help->addAction(QStringLiteral("&About Vantrel"));
    connect(m_about, &QAction::triggered, this, [this] {
        CMessageBox box(QString::fromUtf8(kAbout), this, BoxKind::Information);
        box.exec();
    });
    columns->setMenuBar(menus);
    columns->addLayout(left, 3);
    columns->addSpacing(fontMetrics().averageCharWidth() * 2);
    columns->addLayout(right, 2);

    // Tab order as the controls read: file type and mode first, then input, output, buttons.
    QWidget* order[] = {m_fileType,
                        m_interactive,
                        m_automatic,
                        m_inputExtension,
                        m_singleFile,
                        m_useList,
                        m_allInDir,
                        m_inputVersion,
                        m_inputPath,
                        m_inputBrowse,
                        m_outputVersion,
                        m_outputDirectory,
                        m_outputBrowse,
                        m_convert,
                        m_exit,
                        m_migrateInstallation,
                        m_logFile,
                        m_logBrowse,
                        m_skills,
                        m_skillsBrowse,
                        m_skipUnknownSections};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // The output extension follows from the type and the version: nothing to type there.
    m_outputExtension->setFocusPolicy(Qt::ClickFocus);

    AddAccessKeys(this, {{m_fileType, Qt::Key_T},
                         {m_interactive, Qt::Key_I},
                         {m_automatic, Qt::Key_N},
                         {m_inputExtension, Qt::Key_E},
                         {m_singleFile, Qt::Key_S},
                         {m_useList, Qt::Key_U},
                         {m_allInDir, Qt::Key_A},
                         {m_inputVersion, Qt::Key_V},
                         {m_inputPath, Qt::Key_D},
                         {m_inputBrowse, Qt::Key_B},
                         {m_outputVersion, Qt::Key_R},
                         {m_outputDirectory, Qt::Key_O},
                         {m_outputBrowse, Qt::Key_W},
                         {m_convert, Qt::Key_C},
                         {m_exit, Qt::Key_X},
                         {m_migrateInstallation, Qt::Key_M},
                         {m_logFile, Qt::Key_L},
                         {m_logBrowse, Qt::Key_G},
                         {m_skills, Qt::Key_K},
                         {m_skillsBrowse, Qt::Key_Y},  // Alt+H opens the Help menu
                         {m_skipUnknownSections, Qt::Key_P}});
}

ConversionSettings CConvertDlg::Settings() const {
    ConversionSettings settings;
    settings.fileType = m_fileType->currentIndex();
    settings.inputVersion = m_inputVersion->currentIndex();
    settings.outputVersion = m_outputVersion->currentIndex();
    settings.inputPath = LocalPath(m_inputPath->text());
    settings.outputDirectory = LocalPath(m_outputDirectory->text());
    settings.inputExtension = LocalPath(m_inputExtension->text());
    settings.selection = m_useList->isChecked()    ? Selection::UseList
                         : m_allInDir->isChecked() ? Selection::AllInDir
                                                   : Selection::SingleFile;
    settings.interactive = m_interactive->isChecked();
    settings.jobs = 0;  // an automatic run converts one file per processor at once
    // An option the kind does not take is not passed on, whatever its field still holds.
    const KindOptions& options = KindOf(settings.fileType).options;
    settings.skipUnknownSections =
        options.skipUnknownSections && m_skipUnknownSections->isChecked();
    settings.skillsPath = options.skillsPath ? LocalPath(m_skills->text().trimmed()) : "";
    return settings;
}

// A kept version that the kept type cannot read, or an output that is not written, gives way to
// the type's own: a stale choice would only fail.
void CConvertDlg::ApplyChoices(const ConversionSettings& choices) {
    m_fileType->setCurrentIndex(choices.fileType);
    const FileKind& kind = KindOf(choices.fileType);
    int inputVersion = choices.inputVersion;
    // The type's own: Gralm 1.4 where it is read, otherwise the next version after it that is.
    for (int version = kGralm14; !kind.Reads(inputVersion) && version < kGralm14 + kVersionCount;
         ++version)
        inputVersion = version % kVersionCount;
    m_inputVersion->setCurrentIndex(inputVersion);
    m_outputVersion->setCurrentIndex(kKestrune2);
    // Whichever lists changed, the extensions are those of the choices.
    OnFileTypeChanged();
    m_inputPath->setText(ShownPath(choices.inputPath));
    m_outputDirectory->setText(ShownPath(choices.outputDirectory));
    switch (choices.selection) {
        case Selection::SingleFile:
            m_singleFile->setChecked(true);
            break;
        case Selection::UseList:
            m_useList->setChecked(true);
            break;
        case Selection::AllInDir:
            m_allInDir->setChecked(true);
            break;
    }
    (choices.interactive ? m_interactive : m_automatic)->setChecked(true);
}

void CConvertDlg::RememberIn(QSettings* store) {
    m_store = store;
    if (!m_store) return;
    if (const std::optional<ConversionSettings> choices = LoadChoices(*m_store))
        ApplyChoices(*choices);
    m_logFile->setText(LoadLogFile(*m_store, "ConvertDialog"));
    // Where the window system lets a window say where it goes, it opens where it was left.
    restoreGeometry(m_store->value(QStringLiteral("ConvertDialog/Geometry")).toByteArray());
}

// The skill table and the choice to skip sections are not kept: a stale one would change a later
// run without a word.
void CConvertDlg::Remember() {
    if (!m_store) return;
    SaveChoices(*m_store, Settings());
    SaveLogFile(*m_store, "ConvertDialog", m_logFile->text().trimmed());
    if (isVisible()) m_store->setValue(QStringLiteral("ConvertDialog/Geometry"), saveGeometry());
}

void CConvertDlg::WireFileBrowse(CFolvane* button, QLineEdit* field, const QString& filter,
                                 bool newFile) {
    connect(button, &CFolvane::aboutToSelect, this, [this, button, field, filter, newFile] {
        const QStringList recent = RecentFolders();
        button->SetFilter(filter);
        button->SetSelectsDirectory(false);
        button->SetChoosesNewFile(newFile);
        button->SetStartFolder(FolderToStartIn(field->text(), recent));
        button->SetRecentFolders(recent);
    });
    connect(button, &CFolvane::selected, this, [this, button, field] {
        if (button->SelectedPath().isEmpty()) return;
        field->setText(button->SelectedPath());
        RememberFolder(button->SelectedPath());
    });
}

void CConvertDlg::RememberFolder(const QString& path) {
    if (m_store && !IsBlank(path)) AddRecentFolder(*m_store, FolderOf(path));
}

QStringList CConvertDlg::RecentFolders() const {
    return m_store ? LoadRecentFolders(*m_store) : QStringList();
}

// Closed during a run, the window asks the run to stop and closes once it has.
void CConvertDlg::done(int result) {
    if (m_running) {
        m_closeAfterRun = result;
        if (m_runUi) m_runUi->RequestStop();
        return;
    }
    Remember();
    QDialog::done(result);
}

void CConvertDlg::keyPressEvent(QKeyEvent* event) {
    // Anywhere but on a button Enter does nothing: no button is the default.
    if (!EnterPressesFocusedButton(this, event)) QDialog::keyPressEvent(event);
}

void CConvertDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!m_running && !DroppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// A dropped folder is converted whole, a ".lst" file is a list of files, anything else is
// one file.
void CConvertDlg::dropEvent(QDropEvent* event) {
    const QString path = DroppedPath(event->mimeData());
    if (m_running || path.isEmpty()) return;
    const QFileInfo info(path);
    // A drop fills the field it lands on: the output folder (a file's own folder), the log or the
    // skill table. Anywhere else it is the input.
    QWidget* under = childAt(event->position().toPoint());
    auto landsOn = [under](QWidget* field) {
        return under && (under == field || field->isAncestorOf(under));
    };
    if (landsOn(m_outputDirectory)) {
        m_outputDirectory->setText(info.isDir() ? path : info.absolutePath());
        event->acceptProposedAction();
        return;
    }
    for (QLineEdit* file : {m_logFile, m_skills}) {
        if (!landsOn(file)) continue;
        if (info.isDir() || !file->isEnabled()) return;
        file->setText(path);
        event->acceptProposedAction();
        return;
    }
    if (info.isDir()) {
        ChooseKindOfFolder(path);
        m_allInDir->setChecked(true);
    } else if (info.suffix().compare(QStringLiteral("lst"), Qt::CaseInsensitive) == 0) {
        m_useList->setChecked(true);
    } else {
        m_singleFile->setChecked(true);
    }
    m_inputPath->setText(path);
    event->acceptProposedAction();
}

// The lists keep their four versions, but those the chosen type cannot read, and every output
// but the one written, cannot be chosen, and say why. A choice made before stays as it is: the
// extensions follow the lists as they always did.
void CConvertDlg::MarkAvailableVersions() {
    const FileKind& kind = KindOf(m_fileType->currentIndex());
    for (const FormatVersionName& version : FormatVersions()) {
        const int v = version.version;
        const bool read = kind.Reads(v);
        const QString notRead =
            QStringLiteral("%1 %2 are not read")
                .arg(QString::fromUtf8(version.name), QString::fromUtf8(kind.name));
        SetChoosable(m_inputVersion, v, read, read ? QString() : notRead);
        const bool written = kind.Writes(v);
        SetChoosable(m_outputVersion, v, written,
                     written ? QString() : QString::fromStdString(NotWrittenReason(kind)));
    }
}

// The options only some kinds take (the skill table, passing over unknown sections) are offered
// where the kind's row takes them; elsewhere they stay as they are, greyed, and say why.
void CConvertDlg::MarkKindOptions() {
    const FileKind& kind = KindOf(m_fileType->currentIndex());
    const auto offer = [&kind](QWidget* control, bool KindOptions::*option) {
        const bool taken = kind.options.*option;
        control->setEnabled(taken);
        QString takers;
        for (const FileKind& other : FileKinds())
            if (other.options.*option)
                takers += (takers.isEmpty() ? "" : ", ") + QString::fromUtf8(other.name);
        control->setToolTip(taken ? QString()
                                  : QStringLiteral("%1 take no such option: only %2 do")
                                        .arg(QString::fromUtf8(kind.name), takers));
    };
    offer(m_skills, &KindOptions::skillsPath);
    offer(m_skillsBrowse, &KindOptions::skillsPath);
    offer(m_skipUnknownSections, &KindOptions::skipUnknownSections);
}

// A folder named as an installation keeps a kind's files ("classes"), and holding such files, is
// taken to be of that kind: the type follows it.
void CConvertDlg::ChooseKindOfFolder(const QString& folder) {
    const std::string name = QFileInfo(folder).fileName().toStdString();
    for (const FileKind& part : FileKinds()) {
        if (part.fileName || name != part.folder) continue;
        FileList found;
        const std::string extension = GetExtension(part.type, m_inputVersion->currentIndex());
        if (part.descends || ScanDirectory(found, LocalPath(folder), extension))
            m_fileType->setCurrentIndex(part.type);
        return;
    }
}

void CConvertDlg::OnFileTypeChanged() {
    MarkAvailableVersions();
    MarkKindOptions();
    const int fileType = m_fileType->currentIndex();
    m_inputExtension->setText(
        QString::fromStdString(GetExtension(fileType, m_inputVersion->currentIndex())));
    m_outputExtension->setText(
        QString::fromStdString(GetExtension(fileType, m_outputVersion->currentIndex())));
}

void CConvertDlg::OnInputVersionChanged() {
    m_inputExtension->setText(QString::fromStdString(
        GetExtension(m_fileType->currentIndex(), m_inputVersion->currentIndex())));
}

void CConvertDlg::OnOutputVersionChanged() {
    m_outputExtension->setText(QString::fromStdString(
        GetExtension(m_fileType->currentIndex(), m_outputVersion->currentIndex())));
}

// Use List chooses a list file; otherwise the files of the type with the input extension,
// all files when the extension is empty (old player files have none).
void CConvertDlg::OnInputBrowsePressed() {
    m_inputBrowse->SetFilter(
        m_useList->isChecked() ? ListFilter()
                               : TypeFilter(m_fileType->currentIndex(), m_inputExtension->text()));
    m_inputBrowse->SetSelectsDirectory(m_allInDir->isChecked());
    const QStringList recent = RecentFolders();
    m_inputBrowse->SetStartFolder(FolderToStartIn(m_inputPath->text(), recent));
    m_inputBrowse->SetRecentFolders(recent);
}

void CConvertDlg::OnInputBrowseSelected() {
    const QString path = m_inputBrowse->SelectedPath();
    if (path.isEmpty()) return;
    m_inputPath->setText(path);
    RememberFolder(path);
}

void CConvertDlg::OnOutputBrowsePressed() {
    const QString extension = m_outputExtension->text();
    m_outputBrowse->SetFilter(
        extension.isEmpty() ? QString() : TypeFilter(m_fileType->currentIndex(), extension));
    m_outputBrowse->SetSelectsDirectory(true);
    const QStringList recent = RecentFolders();
    m_outputBrowse->SetStartFolder(FolderToStartIn(m_outputDirectory->text(), recent));
    m_outputBrowse->SetRecentFolders(recent);
}

void CConvertDlg::OnOutputBrowseSelected() {
    const QString path = m_outputBrowse->SelectedPath();
    if (path.isEmpty()) return;
    m_outputDirectory->setText(path);
    RememberFolder(path);
}

// A run needs an input and an output folder; without one a box says what is missing and the
// field gets the focus.
bool CConvertDlg::ReadyToRun() {
    QLineEdit* missing = nullptr;
    const char* text = nullptr;
    if (IsBlank(m_inputPath->text())) {
        missing = m_inputPath;
        text = kNoInput;
    } else if (IsBlank(m_outputDirectory->text())) {
        missing = m_outputDirectory;
        text = kNoOutputFolder;
    }
    if (missing) {
        CMessageBox box(QString::fromUtf8(text), this, BoxKind::Warning);
        box.exec();
        missing->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const ConversionSettings settings = Settings();
    if (const std::string mismatch = SelectionMismatchReason(settings); !mismatch.empty()) {
        CMessageBox box(QString::fromStdString(mismatch), this, BoxKind::Warning);
        box.exec();
        m_inputPath->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return OutputFolderReady(settings.outputDirectory);
}

// A missing output folder is offered to be made; one that cannot be written is named with the
// system's reason. Either way the user learns it before the run, not from each file.
bool CConvertDlg::OutputFolderReady(const std::string& folder) {
    std::string reason;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        CMessageBox offer(
            QStringLiteral("The output folder %1 is not there.").arg(ShownPath(folder)), this,
            BoxKind::Warning);
        QPushButton* make = offer.AddChoice(QStringLiteral("Make the Folder"));
        offer.exec();
        if (offer.Chosen() != make) {
            m_outputDirectory->setFocus(Qt::OtherFocusReason);
            return false;
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!error) return true;
        reason = "The output folder " + folder + " cannot be made: " + error.message() + ".";
    } else if (!S_ISDIR(info.st_mode)) {
        reason = "The output folder " + folder + " is not a folder.";
    } else if (const std::string why = WriteRefusal(folder); !why.empty()) {
        reason = "The output folder " + folder + " cannot be written: " + why + ".";
    }
    if (reason.empty()) return true;
    CMessageBox box(QString::fromStdString(reason), this, BoxKind::Warning);
    box.exec();
    m_outputDirectory->setFocus(Qt::OtherFocusReason);
    return false;
}

// The run goes on a thread of its own, so that the window stays responsive and the progress
// window's Cancel can stop it; what it shows reaches the window in the order a run on the
// window's thread would show it. A log that cannot be written refuses the run before its first
// file. A run that ended part-way says so, and why; what an error left pending is shown. The last
// box of the run (the summary, or what a run that ended early left pending) names the files that
// were not converted, each with why.
void CConvertDlg::OnConvertClicked() {
    if (m_running) return;
    if (!ReadyToRun()) return;
    const ConversionSettings settings = Settings();
    Remember();
    RememberFolder(m_inputPath->text());
    RememberFolder(m_outputDirectory->text());
    const LogForTheRun log(LocalPath(m_logFile->text().trimmed()));
    if (!settings.checkOnly) {
        if (const std::string refusal = LogRefusal(theLog.FileName()); !refusal.empty()) {
            CMessageBox box(QString::fromStdString(refusal), this, BoxKind::Warning);
            box.exec();
            m_logFile->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_running = true;
    m_convert->setEnabled(false);
    m_status->clear();
    {
        DialogUserInterface ui(this, m_opener);
        WindowThreadInterface runUi(ui, this);
        m_runUi = &ui;
        bool faulted = false;
        RunOutcome outcome;
        const std::string logFile = settings.checkOnly ? "" : AbsoluteLogPath(theLog.FileName());
        // What the run left pending is on its own thread: it is shown from there.
        RunOffTheWindowThread([&] {
            try {
                outcome = m_run(settings, runUi);
                runUi.OnWindowThread([&] { ui.Finish(); });
                // What the run still had to say, then what the window adds of how it ended.
                std::vector<std::string> texts = outcome.pending;
                if (outcome.end == RunEnd::NothingGathered) {
                    std::string reason = NothingGatheredReason(settings);
                    reason[0] =
                        static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
                    texts.push_back(reason + ".");
                }
                const bool partWay =
                    outcome.end == RunEnd::Stopped || (outcome.Failed() && outcome.gathered > 0);
                if (partWay) {
                    const std::vector<std::string>& said = outcome.pending;
                    std::string why = said.empty() ? "the run could not go on" : said.back();
                    if (why.find("Opening or Writing Log") != std::string::npos)
                        why = "the log could not be written";
                    if (!said.empty()) texts.push_back("");
                    texts.push_back(PartWayText(outcome, why, logFile));
                }
                if (!outcome.Finished()) ShowTexts(runUi, texts);
            } catch (const std::exception& error) {
                faulted = true;
                runUi.OnWindowThread([&] { ui.Finish(); });
                ShowRunFault(runUi, error);
            }
        });
        if (!faulted) ui.ShowLastBox(AccountOf(outcome.files, settings, theLog.FileName()));
        // A cancelled list ends the run without a box: the window says what came of it.
        if (!faulted && outcome.end == RunEnd::Cancelled)
            m_status->setText(QStringLiteral("Cancelled: nothing was converted."));
        m_runUi = nullptr;
    }
    m_convert->setEnabled(true);
    m_running = false;
    if (m_closeAfterRun >= 0) {
        const int result = m_closeAfterRun;
        m_closeAfterRun = -1;
        done(result);
        return;
    }
    // Back where the user was: on Convert a second Enter would run it all again.
    QWidget* back = m_lastUsed && m_lastUsed->isEnabled() && m_lastUsed->isVisible()
                        ? m_lastUsed.data()
                        : m_fileType;
    back->setFocus(Qt::OtherFocusReason);
}

// The migration window keeps its fields for the session; it is modal to this window, which waits
// for it to close.
void CConvertDlg::OnMigrateInstallationClicked() {
    if (m_running) return;
    if (!m_migration) {
        m_migration = new CMigrateDlg(this);
        m_migration->SetUrlOpener(m_opener);
        m_migration->RememberIn(m_store);
    }
    m_migration->open();
}
