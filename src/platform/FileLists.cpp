/*
 * Three list widgets for browsing to a file: the mounted volumes, a folder with its ancestors and
 * subfolders, and the files in a folder that match a pattern. They do not know each other; whoever
 * owns them passes the path along when Change or Click is raised. Each refills itself under its
 * filling_ flag, which keeps the signals Qt sends meanwhile from looking like the person's choice.
 * DirList reports a folder it cannot open by throwing from SetPath, or by OpenFailed when the
 * person opened it.
 */
#include "FileLists.h"

#include "base/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <QCoreApplication>
#include <algorithm>

namespace {

const QChar Separator = QLatin1Char('/');

// The ending slash makes prefix tests stop at whole folder names.
QString WithSeparator(const QString& path) { return path.endsWith(Separator) ? path : path + Separator; }

// Kernel and container file systems that hold no user folders.
bool IsPseudoFileSystem(const QByteArray& type) {
    static const QSet<QByteArray> pseudo = {
        "autofs",   "binfmt_misc", "bpf",      "cgroup",  "cgroup2",    "configfs",    "debugfs",
        "devpts",   "devtmpfs",    "efivarfs", "fusectl", "hugetlbfs",  "mqueue",      "nsfs",
        "overlay",  "proc",        "pstore",   "ramfs",   "rpc_pipefs", "securityfs",  "selinuxfs",
        "squashfs", "sysfs",       "tmpfs",    "tracefs", "nfsd",       "fuse.portal", "fuse.gvfsd-fuse",
    };
    return pseudo.contains(type);
}

// Holds an entry's depth in the tree; DirList::Refill sets it and IndentDelegate reads it.
constexpr int DepthRole = Qt::UserRole + 1;

// Indents each entry by its depth, so the open folder's ancestors read as a tree.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Step = 12;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + Step * index.data(DepthRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The row asks for the width of its indent too, or long names would be cut off on the
        // right.
        size.rwidth() += Step * index.data(DepthRole).toInt();
        return size;
    }
};

// The chain from the root down to folder, each with its full path.
QStringList AncestorsOf(const QString& folder) {
    // Expects a clean absolute path. "/home/user/docs" gives "/", "/home", "/home/user" and
    // "/home/user/docs", so an entry's index is also its depth.
    QStringList chain;
    QString path = folder;
    while (true) {
        chain.prepend(path);
        if (path == QStringLiteral("/")) break;
        const qsizetype cut = path.lastIndexOf(Separator);
        // For "/home" the cut is at 0, and the parent is "/" rather than an empty path.
        path = cut <= 0 ? QStringLiteral("/") : path.left(cut);
    }
    return chain;
}

}  // namespace

// ---------------------------------------------------------------- DriveList

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) Q_EMIT Change();
    });
    SetDrives(MountedDrives());
}

void DriveList::SetDrives(const QStringList& roots) {
    filling_ = true;
    clear();
    for (const QString& root : roots) {
        // The entry is shown without its ending slash but keeps it in its data: "/mnt/usb/" reads
        // as "/mnt/usb". The root stays "/".
        const QString shown = root.size() > 1 && root.endsWith(Separator) ? root.chopped(1) : root;
        addItem(shown, WithSeparator(root));
    }
    setCurrentIndex(roots.isEmpty() ? -1 : 0);
    filling_ = false;
}

QStringList DriveList::MountedDrives() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString root = volume.rootPath();
        // The root is skipped here and put in front after the sort, so it is listed first whatever
        // the system reports.
        if (root == QStringLiteral("/") || IsPseudoFileSystem(volume.fileSystemType())) continue;
        // Containers bind single files (hosts, resolv.conf) as mounts.
        if (!QFileInfo(root).isDir() || roots.contains(root)) continue;
        roots << root;
    }
    std::sort(roots.begin(), roots.end());
    roots.prepend(QStringLiteral("/"));
    return roots;
}

void DriveList::SetListIndex(int index) { setCurrentIndex(index); }

QString DriveList::Drive() const { return currentData().toString(); }

int DriveList::IndexHolding(const QString& path) const {
    // With its own ending slash, a path that is itself a root matches that root.
    const QString inside = WithSeparator(QDir::cleanPath(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest root wins. For "/mnt/usb/music", both "/" and "/mnt/usb/" match and the
        // second is taken; "/mnt/usb2" matches only "/". The result is -1 when no root matches.
        if (inside.startsWith(root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

// ---------------------------------------------------------------- DirList

DirList::DirList(QWidget* parent) : QListWidget(parent) {
    // The view does not own its delegate, so the delegate is made a child of the list.
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) Q_EMIT Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenEntry(row(item)); });
}

// Every check comes before path_ is changed, so after an Error the list still shows the folder it
// had.
void DirList::SetPath(const QString& path) {
    if (path.isEmpty())
        throw Error(Error::DeviceUnavailable, QCoreApplication::translate("FileLists", "Device unavailable"));
    // Cleaned first: "file/" does not exist to the system, but it names a file, not nothing.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        throw Error(Error::DeviceUnavailable, QCoreApplication::translate("FileLists", "Device unavailable"));
    // Listing a folder takes the right to read it, and reaching what is in it the right to
    // execute.
    if (!folderInfo.isDir() || !folderInfo.isReadable() || !folderInfo.isExecutable())
        throw Error(Error::PathAccess, QCoreApplication::translate("FileLists", "Path/File access error"));

    const bool changed = folder != path_;
    path_ = folder;
    // Refilled even for the same folder, which picks up subfolders made since. OpenEntry passes a
    // reference into entryPaths_, which Refill clears, so path must not be read from here on.
    Refill();
    if (changed) Q_EMIT Change();
}

QString DirList::CurrentEntryPath() const {
    const int row = currentRow();
    // Without a highlighted row, the open folder stands in.
    return row >= 0 && row < entryPaths_.size() ? entryPaths_.at(row) : path_;
}

void DirList::Refill() {
    filling_ = true;
    clear();
    // entryPaths_ runs parallel to the rows: each addItem below is paired with one path, since the
    // row's text holds just the folder's name.
    entryPaths_.clear();

    const QStringList chain = AncestorsOf(path_);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& folder = chain.at(depth);
        auto* entry =
            new QListWidgetItem(openIcon, folder == QStringLiteral("/") ? folder : QFileInfo(folder).fileName());
        entry->setData(DepthRole, depth);
        addItem(entry);
        entryPaths_ << folder;
    }
    // The open folder is the last of the chain. For "/home/user" that is row 2, and its subfolders
    // follow from row 3, one step deeper.
    openRow_ = int(chain.size()) - 1;

    // Hidden folders are left out, as QDir does unless asked.
    const QStringList subfolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QString base = WithSeparator(path_);
    for (const QString& name : subfolders) {
        auto* entry = new QListWidgetItem(closedIcon, name);
        entry->setData(DepthRole, int(chain.size()));
        addItem(entry);
        entryPaths_ << base + name;
    }

    // Still under filling_, so highlighting the open folder raises no Click.
    setCurrentRow(openRow_);
    scrollToItem(item(openRow_));
    filling_ = false;
}

void DirList::OpenEntry(int row) {
    if (row < 0 || row >= entryPaths_.size()) return;
    // This runs from Qt's event handling, which an exception must not pass through, so the failure
    // goes out as a signal.
    try {
        SetPath(entryPaths_.at(row));
    } catch (const Error& error) {
        Q_EMIT OpenFailed(error.number(), error.description());
    }
}

void DirList::keyPressEvent(QKeyEvent* event) {
    // Enter opens the highlighted folder; it must not reach the dialog's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        OpenEntry(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirList::mousePressEvent(QMouseEvent* event) {
    // A click on the entry already highlighted is a Click too.
    const int before = currentRow();
    // The base class moves the highlight, so the row is read before it. If the row changed,
    // currentRowChanged has raised Click already. The itemAt test leaves out presses on the empty
    // space below the entries.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && currentRow() == before && before >= 0 &&
        itemAt(event->position().toPoint()) == item(before))
        Q_EMIT Click();
}

// ---------------------------------------------------------------- FileList

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The highlighted file is the chosen one: focus alone makes a row current but selects nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Losing the selection also arrives here, and FileName is empty then.
        if (!filling_ && !FileName().isEmpty()) Q_EMIT Click();
    });
}

void FileList::SetPattern(const QString& pattern) {
    pattern_ = pattern;
    Refill();
}

void FileList::SetPath(const QString& folder) {
    path_ = folder;
    Refill();
}

QString FileList::FileName() const {
    const QListWidgetItem* item = currentItem();
    // A row can be current without being selected, and such a file does not count as chosen.
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::Refill() {
    filling_ = true;
    clear();
    // An empty path would make QDir list the program's working directory.
    if (!path_.isEmpty()) {
        // Without QDir::CaseSensitive the pattern ignores letter case, as "*.wav" should.
        const QStringList names = QDir(path_).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        addItems(names);
    }
    // A fresh list starts with no file chosen, and no Click tells of it.
    setCurrentRow(-1);
    filling_ = false;
}

void FileList::mousePressEvent(QMouseEvent* event) {
    // A click on the file already selected is a Click too.
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && currentRow() == before && before >= 0 &&
        itemAt(event->position().toPoint()) == item(before))
        Q_EMIT Click();
}
