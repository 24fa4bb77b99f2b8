#pragma once
// The three lists of the file and folder dialogs: a list of the places to start from (the drive list: the root
// and the mounted volumes), the folder list (the path's folders from the root down, then the sub-folders of the
// current folder) and the file list (the files of the current folder that match a pattern).
#include <QComboBox>
#include <QListWidget>

namespace formsdll::forms {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const;                 // the root of the selected place
    void setDriveOf(const QString& path);  // selects the place that holds the path
signals:
    void driveChanged(const QString& drive);
};

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows a folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString& path);
    // The folder of the highlighted entry, or the path when none is highlighted.
    QString highlightedPath() const;
signals:
    void pathChanged(const QString& path);
protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    void setPath(const QString& folder);
    void setPattern(const QString& pattern);
    QString pattern() const { return pattern_; }
    QString fileName() const;              // the selected entry, empty when none
    void selectFile(const QString& name);  // selects the entry of that name (any case)
private:
    void refill();
    QString folder_;
    QString pattern_ = "*.*";
};

// Keeps the drive list, the folder list and (when there is one) the file list in step: a new place shows its
// root in the folder list (a place that cannot be read puts the drive list back), a new folder fills the file list.
void ConnectFolderLists(DriveList* drives, FolderList* folders, FileList* files);

} // namespace formsdll::forms
