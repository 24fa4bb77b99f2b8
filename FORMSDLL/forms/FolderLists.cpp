/*
 * Keeps three widgets showing one place in the file system: a combo box of starting roots, an
 * indented list of folders and a sorted list of file names. ConnectFolderLists joins them by
 * signals: a new drive calls FolderList::setPath, which rebuilds its rows and emits pathChanged if
 * the path is new, and that moves the drive list and refills the files. Each folder row carries
 * its full path in Qt::UserRole, since its visible text is only an indented name. Signals are
 * blocked while rows are rebuilt or a drive is set from code, which keeps the circle from feeding
 * itself.
 */
#include "FORMSDLL/forms/FolderLists.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStorageInfo>

namespace formsdll::forms {

namespace {
QString Clean(const QString& path)
{
    QString p = QDir::cleanPath(QString(path).replace('\\', '/'));
    return p.isEmpty() ? QStringLiteral("/") : p;
}
} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setProperty("controlKind", "FolderList");
    QStringList roots{"/"};
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        QString r = s.rootPath();
        if (r != "/" && s.isValid() && s.isReady() && (r.startsWith("/media/") || r.startsWith("/mnt/")
                                                      || r.startsWith("/run/media/")))
            roots << r;
    }
    QString home = QDir::homePath();
    if (!roots.contains(home)) roots << home;
    addItems(roots);
    // Connected after addItems, so filling the box emits no driveChanged.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit driveChanged(drive()); });
}

QString DriveList::drive() const { return currentText(); }

void DriveList::setDriveOf(const QString& path)
{
    const QString p = Clean(path);
    int best = 0;
    for (int i = 0; i < count(); ++i) {
        const QString r = itemText(i);
        // The longest root that holds the path wins, so "/media/usb/a" picks "/media/usb" over
        // "/". The added slash keeps "/mnt/a" from claiming "/mnt/ab"; with no better match row 0,
        // the root, stays.
        if ((p == r || p.startsWith(r.endsWith('/') ? r : r + '/')) && r.size() > itemText(best).size()) best = i;
    }
    // Without the block, driveChanged would send the folder list back up to the drive's root.
    QSignalBlocker block(this);
    setCurrentIndex(best);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setProperty("controlKind", "FolderList");
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item) setPath(item->data(Qt::UserRole).toString());
    });
}

bool FolderList::setPath(const QString& path)
{
    const QString p = Clean(path);
    QDir dir(p);
    if (!dir.exists() || !dir.isReadable()) return false;
    const bool changed = p != path_;
    path_ = p;
    {
    // Ends with this inner scope: a block still held at the emit below would swallow pathChanged
    // as well.
    QSignalBlocker block(this);
    clear();
    // The folders from the root down to the current one, then the current one's sub-folders, indented.
    QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString cur = "/";
    auto add = [this](const QString& text, const QString& full, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, this);
        item->setData(Qt::UserRole, full);
        return item;
    };
    add("/", "/", 0);
    for (int i = 0; i < parts.size(); ++i) {
        cur = (cur == "/" ? QString() : cur) + "/" + parts[i];
        add(parts[i], cur, i + 1);
    }
    // Set before the sub-folders go in, while the last row is still the current folder. For
    // "/home/ann" that is row 2, and its sub-folders get depth 3, six spaces.
    setCurrentRow(count() - 1);
    const int depth = parts.size() + 1;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(sub, (p == "/" ? QString() : p) + "/" + sub, depth);
    }
    if (changed) emit pathChanged(path_);
    return true;
}

QString FolderList::highlightedPath() const
{
    QListWidgetItem* item = currentItem();
    return item ? item->data(Qt::UserRole).toString() : path_;
}

void FolderList::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    // Leaving the list opens the folder that was highlighted in it.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        const QString h = highlightedPath();
        if (h != path_) setPath(h);
    }
}

void FolderList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QString h = highlightedPath();
        if (h != path_) {
            setPath(h);
            e->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(e);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setProperty("controlKind", "FolderList");
}

void FileList::setPath(const QString& folder)
{
    folder_ = folder;
    refill();
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern.trimmed().isEmpty() ? QStringLiteral("*.*") : pattern.trimmed();
    refill();
}

QString FileList::fileName() const
{
    QListWidgetItem* item = currentItem();
    // A list can keep a current item that is not selected, so both are checked.
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::selectFile(const QString& name)
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentRow(i);
            return;
        }
}

void FileList::refill()
{
    clear();
    if (folder_.isEmpty()) return;
    // "*.*" means every file, with or without an extension, as it always has.
    const QString pat = pattern_ == "*.*" ? QStringLiteral("*") : pattern_;
    for (const std::string& name : platform::ListFiles(folder_.toStdString(), pat.toStdString()))
        addItem(QString::fromStdString(name));
    sortItems();
}

void ConnectFolderLists(DriveList* drives, FolderList* folders, FileList* files)
{
    // A failed setPath has left the folder list as it was, so its path tells which drive to show
    // again.
    QObject::connect(drives, &DriveList::driveChanged, folders, [drives, folders](const QString& d) {
        if (!folders->setPath(d)) drives->setDriveOf(folders->path());
    });
    QObject::connect(folders, &FolderList::pathChanged, drives, [drives, files](const QString& p) {
        drives->setDriveOf(p);
        if (files) files->setPath(p);
    });
}

} // namespace formsdll::forms
