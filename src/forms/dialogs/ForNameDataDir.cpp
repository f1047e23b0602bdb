#include "ForNameDataDir.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/FileLists.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

const char* const NewPrompt = QT_TRANSLATE_NOOP("ForNameDataDir", "Please specify a new folder for your Quorvin data.");
const char* const OpenPrompt = QT_TRANSLATE_NOOP("ForNameDataDir", "Please specify the data set folder.");
const char* const NotReady = QT_TRANSLATE_NOOP("ForNameDataDir", "That device is not ready.");
const char* const HelpText = QT_TRANSLATE_NOOP(
    "ForNameDataDir",
    "Quorvin keeps its data files in a separate folder. This makes it easy for archiving and backup, e.g., "
    "simply drag the whole folder in Explorer. If more than one set of Quorvin data is required -- for more "
    "than one user, each with their own data, for instance -- create as many additional folders as necessary "
    "later with the File-New menu choice.");

bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

ForNameDataDir::ForNameDataDir(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForNameDataDir"));
    //: Starts with the letter N, as every caption of a new data set does.
    setWindowTitle(tr("New Data - Quorvin"));
    setModal(true);
    setFixedSize(Twips::Size(4215, 3015));

    LabPrompt = new FitLabel(this);
    LabPrompt->setText(tr(NewPrompt));
    LabPrompt->setObjectName(QStringLiteral("LabPrompt"));
    LabPrompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabPrompt->setGeometry(Twips::Rect(0, 120, 4212, 252));

    Dir = new DirList(this);
    Dir->setObjectName(QStringLiteral("Dir"));
    Dir->setGeometry(Twips::Rect(120, 480, 3975, 990));

    Dri = new DriveList(this);
    Dri->setObjectName(QStringLiteral("Dri"));
    Dri->setGeometry(Twips::Rect(120, 1560, 3975, 315));

    TexDirName = new QLineEdit(this);
    TexDirName->setObjectName(QStringLiteral("TexDirName"));
    TexDirName->setGeometry(Twips::Rect(120, 2040, 3975, 285));
    // Every character must pass the key filter; an input method would commit text past it.
    TexDirName->setAttribute(Qt::WA_InputMethodEnabled, false);
    TexDirName->installEventFilter(this);

    ComOkay = new QPushButton(tr("&OK"), this);
    ComOkay->setObjectName(QStringLiteral("ComOkay"));
    ComOkay->setGeometry(Twips::Rect(960, 2520, 1095, 375));
    ComOkay->setDefault(true);

    ComCancel = new QPushButton(tr("&Cancel"), this);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));
    ComCancel->setGeometry(Twips::Rect(2160, 2520, 1095, 375));

    ComHelp = new QPushButton(QStringLiteral("&?"), this);
    ComHelp->setObjectName(QStringLiteral("ComHelp"));
    ComHelp->setGeometry(Twips::Rect(3720, 2520, 375, 375));
    ComHelp->setToolTip(tr("More information"));

    // The lists start at the process's current folder and the drive that holds it.
    try {
        Dir->SetPath(common_.CurrentFolder);
    } catch (const Error&) {
        try {
            Dir->SetPath(QDir::currentPath());
        } catch (const Error&) {
            Dir->SetPath(QDir::rootPath());
        }
    }
    {
        const QSignalBlocker quiet(Dri);
        Dri->SetListIndex(Dri->IndexHolding(Dir->Path()));
    }

    Wire(common_, TexDirName, &QLineEdit::textChanged, this, &ForNameDataDir::TexDirName_Change);
    Wire(common_, Dir, &DirList::Click, this, &ForNameDataDir::Dir_Click);
    Wire(common_, Dir, &DirList::Change, this, &ForNameDataDir::Dir_Change);
    connect(Dir, &DirList::OpenFailed, this,
            [this](int, const QString& description) { common_.Ui.Warn(this, description); });
    Wire(common_, Dri, &DriveList::Change, this, &ForNameDataDir::Dri_Change);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForNameDataDir::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForNameDataDir::ComCancel_Click);
    Wire(common_, ComHelp, &QPushButton::clicked, this, &ForNameDataDir::ComHelp_Click);
}

bool ForNameDataDir::NewUse() const { return windowTitle().startsWith(QLatin1Char('N')); }

void ForNameDataDir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window system's own show (restoring the window) is no new use of the dialog.
    if (!event->spontaneous()) Form_Activate();
}

void ForNameDataDir::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (visible && NewUse() && focusWidget() == TexDirName) TexDirName->end(false);
}

bool ForNameDataDir::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TexDirName || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) {
        // Ctrl+Backspace would erase a whole word, more than TypedName can follow.
        if (key->modifiers() & Qt::ControlModifier) return true;
        return !TexDirName_KeyPress(QChar(), true);
    }

    // Only keys that type characters are filtered; Enter, Esc, Tab, the arrows and shortcuts
    // keep their usual meaning.
    const QString typed = key->text();
    if (typed.isEmpty() || typed.front().category() == QChar::Other_Control) return false;
    // A key that types several characters (a compose sequence) passes whole or not at all.
    const QString before = TypedName;
    for (const QChar c : typed) {
        if (!TexDirName_KeyPress(c, false)) {
            TypedName = before;
            return true;
        }
    }
    return false;
}

void ForNameDataDir::Form_Activate() {
    TypedName.clear();
    LastDriveIndex = qint16(Dri->ListIndex());
    TexDirName->setText(Paths::WithSeparator(Dir->CurrentEntryPath()));
    // The use may differ from the last one while the text is the same, so no Change came.
    TexDirName_Change();
    if (NewUse()) {
        LabPrompt->setText(tr(NewPrompt));
        TexDirName->setFocus();
        TexDirName->end(false);
    } else {
        LabPrompt->setText(tr(OpenPrompt));
    }
}

void ForNameDataDir::TexDirName_Change() {
    const bool missing = FolderMissing(TexDirName->text());
    ComOkay->setEnabled(NewUse() ? missing : !missing);
}

bool ForNameDataDir::TexDirName_KeyPress(QChar key, bool backspace) {
    // Nothing gets typed into a read-only box, so nothing may be added to TypedName.
    if (TexDirName->isReadOnly()) return true;
    if (!backspace && !IsAsciiLetter(key) && !IsAsciiDigit(key) && key != QLatin1Char('_') && key != QLatin1Char('.'))
        return false;
    // A name begins with a letter or "_"; a backspace cannot eat into the folder's path.
    if (TypedName.isEmpty() && (backspace || IsAsciiDigit(key) || key == QLatin1Char('.'))) return false;
    if (backspace)
        TypedName.chop(1);
    else
        TypedName += key;
    return true;
}

void ForNameDataDir::Dir_Click() {
    TexDirName->setText(Paths::WithSeparator(Dir->CurrentEntryPath()) + TypedName);
    TexDirName->end(false);
    if (NewUse()) TexDirName->setFocus();
}

void ForNameDataDir::Dir_Change() {
    if (NewUse()) TexDirName->setFocus();
}

void ForNameDataDir::Dri_Change() {
    const QString drive = Dri->Drive();
    try {
        // Stay in the open folder when it is on the chosen drive (the previous drive being
        // restored); else go to the process's current folder if it is there, or to the root.
        QString folder = drive;
        if (Dri->IndexHolding(Dir->Path()) == Dri->ListIndex())
            folder = Dir->Path();
        else if (Dri->IndexHolding(common_.CurrentFolder) == Dri->ListIndex())
            folder = common_.CurrentFolder;
        Dir->SetPath(folder);
        TypedName.clear();
        Dir_Click();
        LastDriveIndex = qint16(Dri->ListIndex());
    } catch (const Error& error) {
        common_.Ui.Warn(this, error.number() == Error::DeviceUnavailable ? tr(NotReady) : error.description());
        Dri->SetListIndex(LastDriveIndex);
    }
}

void ForNameDataDir::ComOkay_Click() {
    common_.DataDir = TexDirName->text();
    accept();
}

void ForNameDataDir::ComCancel_Click() { reject(); }

void ForNameDataDir::ComHelp_Click() {
    common_.Ui.Inform(this, tr(HelpText));
    if (NewUse()) TexDirName->setFocus();
}
