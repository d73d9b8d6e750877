#include "ui/convert_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/messages.h"
#include "driver/conversion_run.h"
#include "driver/file_kinds.h"
#include "driver/message_routing.h"
#include "ui/browse_button.h"
#include "ui/dialog_user_interface.h"

namespace {

// A gatehouse with two flagged towers; it only decorates the corner of the dialog.
const char* const kDrawing =
    " |>      |>\n"
    "/_\\_____/_\\\n"
    "|  [] []  |\n"
    "|    __   |\n"
    "|   |  |  |\n"
    "|___|__|__|";

const char* const kCredit = "Kestrune File Converter\nVersion 1.00b (Beta)\n For Windows NT";

// Both extension fields take at most this many characters.
constexpr int kExtensionLength = 6;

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

// "*.are" for ".are": the filter takes the part of the extension after its first ".".
QString FilterOf(const QString& extension) {
    const qsizetype dot = extension.indexOf(QLatin1Char('.'));
    if (dot < 0) return QString();
    return QStringLiteral("*.") + extension.mid(dot + 1);
}

std::string LocalPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

}  // namespace

CConvertDlg::CConvertDlg(QWidget* parent)
    : QDialog(parent), m_run([](const ConversionSettings& settings, UserInterface& ui) {
          return ::OnConvert(settings, ui);
      }) {
    setWindowTitle(QStringLiteral("Kestrune File Converter"));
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

    m_fileType->setFocus();
}

void CConvertDlg::BuildControls() {
    m_fileType = ChoiceList(FileKinds());
    m_inputVersion = ChoiceList(FormatVersions());
    m_outputVersion = ChoiceList(FormatVersions());

    m_inputExtension = ExtensionField();
    m_outputExtension = ExtensionField();
    m_outputExtension->setReadOnly(true);
    m_inputPath = new QLineEdit;
    m_outputDirectory = new QLineEdit;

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

    // Neither button is the default: Enter in a field neither converts nor closes.
    m_convert = new QPushButton(QStringLiteral("Convert"));
    m_convert->setAutoDefault(false);
    m_exit = new QPushButton(QStringLiteral("Exit"));
    m_exit->setAutoDefault(false);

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

    auto* left = new QVBoxLayout;
    left->addWidget(input);
    left->addWidget(output);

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
    right->addStretch(1);
    right->addLayout(footer);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 3);
    columns->addSpacing(fontMetrics().averageCharWidth() * 2);
    columns->addLayout(right, 2);

    // Tab order as the controls read: file type and mode first, then input, output, buttons.
    QWidget* order[] = {m_fileType,     m_interactive, m_automatic,     m_inputExtension,
                        m_singleFile,   m_useList,     m_allInDir,      m_inputVersion,
                        m_inputPath,    m_inputBrowse, m_outputVersion, m_outputDirectory,
                        m_outputBrowse, m_convert,     m_exit};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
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
    return settings;
}

void CConvertDlg::OnFileTypeChanged() {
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

// A list file is chosen in Use List mode and whenever the extension names no file kind.
void CConvertDlg::OnInputBrowsePressed() {
    QString filter = QStringLiteral("*.lst");
    if (!m_useList->isChecked()) {
        const QString byExtension = FilterOf(m_inputExtension->text());
        if (!byExtension.isEmpty()) filter = byExtension;
    }
    m_inputBrowse->SetFilter(filter);
    m_inputBrowse->SetSelectsDirectory(m_allInDir->isChecked());
}

void CConvertDlg::OnInputBrowseSelected() {
    const QString path = m_inputBrowse->SelectedPath();
    if (!path.isEmpty()) m_inputPath->setText(path);
}

void CConvertDlg::OnOutputBrowsePressed() {
    m_outputBrowse->SetFilter(FilterOf(m_outputExtension->text()));
    m_outputBrowse->SetSelectsDirectory(true);
}

void CConvertDlg::OnOutputBrowseSelected() {
    const QString path = m_outputBrowse->SelectedPath();
    if (!path.isEmpty()) m_outputDirectory->setText(path);
}

// The run happens right here on the user-interface thread; the dialog answers only through
// the boxes the run shows. An error that ends the run early shows what was logged so far.
void CConvertDlg::OnConvertClicked() {
    if (m_running) return;
    m_running = true;
    m_convert->setEnabled(false);
    const ConversionSettings settings = Settings();
    {
        DialogUserInterface ui(this);
        try {
            const RunOutcome outcome = m_run(settings, ui);
            ui.Finish();
            if (outcome.Failed()) ShowMessages(ui);
        } catch (const std::exception& error) {
            ui.Finish();
            ShowMessages(ui, error.what());
        }
    }
    m_convert->setEnabled(true);
    m_running = false;
}
