#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

// The drive, folder and file lists of the folder and sound dialogs. A "drive" is a mounted
// volume's root.

class DriveList final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Replaces the volumes offered (tests script them); the mounted volumes by default.
    void SetDrives(const QStringList& roots);
    static QStringList MountedDrives();

    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index);  // raises Change when the index changes
    QString Drive() const;         // root path of the chosen drive, ending in the separator
    // The index of the drive that holds path (the deepest root above it), or -1.
    int IndexHolding(const QString& path) const;

Q_SIGNALS:
    void Change();

private:
    bool filling_ = false;
};

class DirList final : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);

    // The open folder, ending in the separator only when it is a root.
    QString Path() const { return path_; }
    // Opens folder path: lists its ancestors and its subfolders. Raises Change when the
    // folder changes. Throws Error: DeviceUnavailable when the path does not exist or its
    // volume cannot be read, PathAccess when it cannot be listed.
    void SetPath(const QString& path);

    // The highlighted entry's folder: the open folder unless the user highlighted another.
    QString CurrentEntryPath() const;

Q_SIGNALS:
    void Click();   // an entry highlighted
    void Change();  // the open folder changed (double click, or SetPath)
    // A folder the user opened (double click, Enter) could not be read; the list stays put.
    void OpenFailed(int number, const QString& description);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refill();
    void OpenEntry(int row);
    bool filling_ = false;
    QString path_;
    QStringList entryPaths_;
    int openRow_ = -1;
};

// The files of one folder that match a pattern ("*.wav", letter case ignored), in name order;
// hidden files and folders are left out. Nothing is selected after a refill.
class FileList final : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void SetPattern(const QString& pattern);
    // Lists the folder's matching files; a folder that cannot be read lists none.
    void SetPath(const QString& folder);
    QString Path() const { return path_; }
    // The selected file's name, or "" when none is selected.
    QString FileName() const;

Q_SIGNALS:
    void Click();  // a file selected

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refill();
    bool filling_ = false;
    QString pattern_ = QStringLiteral("*.*");
    QString path_;
};
