// The drive, folder and file lists.
#include "runtime/Controls.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {

// Fills three kinds of path list, drives in a combo box and folders and files in list widgets, and
// turns the user's picks into events. Setting a folder checks it first, stores it, rebuilds the
// rows in Fill() with signals blocked and only then fires the change event, so a handler reads the
// new list. MakeWidget() resets state such as the path, so the calls that read or set state begin
// with Touch(), which loads the form. The lists do not update each other: the events are where a
// path gets passed on.
QStringList DriveEntries()
{
    QStringList out{QStringLiteral("/")};
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QStringLiteral("/"))
        out << home;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = s.rootPath();
        if (s.isValid() && s.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")) ||
             root.startsWith(QStringLiteral("/mnt/"))) && !out.contains(root))
            out << root;
    }
    return out;
}

QStringList DriveEntries(const std::vector<std::string>& discDrives)
{
    QStringList out = DriveEntries();
    for (const std::string& d : discDrives)
        if (!out.contains(Text(d)))
            out << Text(d);
    return out;
}

QStringList SortedNoCase(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case fall back to a case-sensitive comparison, so "Readme" and
        // "readme" come out in the same order whatever order the folder was read in.
        return c != 0 ? c < 0 : a < b;
    });
    return list;
}

// Makes a relative path absolute from the process's current directory and removes "..", doubled
// and trailing slashes: "/home/u/../v/" becomes "/home/v". This works on the text alone, so
// symbolic links are not resolved.
QString Normalised(const std::string& folder)
{
    QString p = QDir::cleanPath(QDir(Text(folder)).absolutePath());
    return p.isEmpty() ? QStringLiteral("/") : p;
}

QString Child(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

DriveListBox::DriveListBox(Form& owner, Container* container) : Control(owner, container) {}

void DriveListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* DriveListBox::MakeWidget(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    discDrives_.clear();
    b->addItems(DriveEntries(discDrives_));
    b->setCurrentIndex(0);
    // Connected after the entries are in, so that filling the combo box and making its first
    // selection do not fire Change while the control is being built.
    QObject::connect(b, &QComboBox::currentIndexChanged, b, [this](int i) {
        if (i >= 0)
            Fire(Change);
    });
    return b;
}

std::string DriveListBox::Drive()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b ? Utf8(b->currentText()) : std::string();
}

bool DriveListBox::Drive(const std::string& pathOrDrive)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b || pathOrDrive.empty())
        return false;
    const QString want = Normalised(pathOrDrive);
    int best = -1, bestLen = -1;
    for (int i = 0; i < b->count(); ++i) {
        const QString root = b->itemText(i);
        // The slash added to the root makes the match stop at a whole folder name: "/media/usb"
        // holds "/media/usb/a" but not "/media/usb2".
        const bool holds = want == root || want.startsWith(root.endsWith('/') ? root : root + '/');
        // The longest root wins, since "/" holds every absolute path: for "/home/u/src" the entry
        // "/home/u" (7 characters) beats "/" (1).
        if (holds && root.size() > bestLen) {
            best = i;
            bestLen = root.size();
        }
    }
    if (best < 0)
        return false;
    b->setCurrentIndex(best);
    return true;
}

std::string DriveListBox::List(int index)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b && index >= 0 && index < b->count() ? Utf8(b->itemText(index)) : std::string();
}

int DriveListBox::ListCount() { Touch(); auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->count() : 0; }
int DriveListBox::ListIndex() { Touch(); auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->currentIndex() : -1; }

void DriveListBox::ListIndex(int index)
{
    Touch();
    if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()))
        if (index >= 0 && index < b->count())
            b->setCurrentIndex(index);
}

void DriveListBox::Refresh()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    const QString current = b->currentText();
    // Signals stay blocked because clearing and refilling move the current index. A drive that has
    // gone is replaced by the first entry, "/", also without a Change event.
    const QSignalBlocker block(b);
    b->clear();
    b->addItems(DriveEntries(discDrives_));
    const int i = b->findText(current);
    b->setCurrentIndex(i >= 0 ? i : 0);
}

void DriveListBox::DiscDrives(const std::vector<std::string>& drives)
{
    // The form has to be loaded before the list is stored, because MakeWidget() clears
    // discDrives_.
    Touch();
    discDrives_ = drives;
    Refresh();
}

DirListBox::DirListBox(Form& owner, Container* container) : Control(owner, container) {}

void DirListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* DirListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    path_ = Utf8(QDir::currentPath());
    disc_ = false;
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemActivated, l, [this] {
        const int i = ListIndex();
        // Index -1 is the folder already shown, or a disc drive's only row, so there is nothing to
        // open. List() returns a copy, which stays valid while Path() refills the vectors and the
        // rows.
        if (i != -1)
            Path(List(i));
    });
    return l;
}

QWidget* DirListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l ? l->viewport() : nullptr;
}

void DirListBox::Fill()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    const QString path = Text(path_);
    ancestors_.clear();
    subfolders_.clear();
    QString p = path;
    QStringList chain;
    // Climbs to the root, putting each parent in front: "/home/u" gives "/", "/home", "/home/u".
    // The climb ends at "/" or where a path is its own parent; for a disc drive it does not run.
    while (!disc_) {
        chain.prepend(p);
        if (p == QStringLiteral("/"))
            break;
        const QString up = QFileInfo(p).absolutePath();
        if (up == p)
            break;
        p = up;
    }
    if (disc_)
        chain << path;   // a drive of its own, with nothing above it and no folders in it
    for (const QString& a : chain)
        ancestors_.push_back(Utf8(a));
    const QStringList subs =
        disc_ ? QStringList() : SortedNoCase(QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));
    for (const QString& s : subs)
        subfolders_.push_back(Utf8(Child(path, s)));
    // The vectors are complete by now, so List() and ListCount() have their answers even when
    // there is no widget to fill.
    if (!l)
        return;
    const QSignalBlocker block(l);
    l->clear();
    int depth = 0;
    for (const QString& a : chain) {
        const QString name = a == QStringLiteral("/") || disc_ ? a : QFileInfo(a).fileName();
        l->addItem(QString(depth * 2, ' ') + name);
        ++depth;
    }
    for (const QString& s : subs)
        l->addItem(QString(depth * 2, ' ') + s);
    // Selects the folder itself, the last ancestor row: three ancestors put it on row 2, which
    // ListIndex() reports as 2 - 3 = -1. The blocker keeps this from firing Click.
    l->setCurrentRow(static_cast<int>(ancestors_.size()) - 1);
}

std::string DirListBox::Path() { Touch(); return path_; }

bool DirListBox::Path(const std::string& folder)
{
    Touch();
    const QString p = Normalised(folder);
    const QFileInfo info(p);
    if (!info.isDir() || !info.isReadable())
        return false;
    // Worked out before path_ is overwritten. Leaving a disc drive counts as a change, and so does
    // the first fill, so setting the starting folder when nothing has been read yet still fires
    // Change.
    const bool changed = Utf8(p) != path_ || disc_ || ancestors_.empty();
    path_ = Utf8(p);
    disc_ = false;
    Fill();
    if (changed)
        Fire(Change);
    return true;
}

void DirListBox::DiscDrive(const std::string& drive)
{
    Touch();
    const bool changed = drive != path_ || !disc_ || ancestors_.empty();
    path_ = drive;
    disc_ = true;
    Fill();
    if (changed)
        Fire(Change);
}

std::string DirListBox::List(int index)
{
    Touch();
    // Fill() always leaves at least one ancestor, so an empty vector means no folder has been read
    // yet.
    if (ancestors_.empty())
        Fill();
    const int n = static_cast<int>(ancestors_.size());
    if (index >= 0)
        return index < static_cast<int>(subfolders_.size()) ? subfolders_[index] : std::string();
    // Negative indexes count back from the end: with "/", "/home", "/home/u", List(-1) is element
    // 2, "/home/u", and List(-3) is element 0, "/". List(-4) gives an empty string.
    return -index <= n ? ancestors_[n + index] : std::string();
}

int DirListBox::ListCount()
{
    Touch();
    if (ancestors_.empty())
        Fill();
    return static_cast<int>(subfolders_.size());
}

int DirListBox::ListIndex()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    const int n = static_cast<int>(ancestors_.size());
    if (!l || l->currentRow() < 0)
        return -1;
    return l->currentRow() - n;
}

void DirListBox::ListIndex(int index)
{
    Touch();
    if (ancestors_.empty())
        Fill();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    // With three ancestors, index 0 is row 3 and index -2 is row 1. A row outside the list is
    // ignored, and moving to a new row fires Click as a user's pick does.
    const int row = static_cast<int>(ancestors_.size()) + index;
    if (l && row >= 0 && row < l->count())
        l->setCurrentRow(row);
}

void DirListBox::Refresh()
{
    Touch();
    Fill();
}

FileListBox::FileListBox(Form& owner, Container* container) : Control(owner, container) {}

void FileListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* FileListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    path_ = Utf8(QDir::currentPath());
    pattern_ = "*.*";
    executableOnly_ = false;
    disc_ = false;
    discEntries_.clear();
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { Fire(DblClick); });
    return l;
}

QWidget* FileListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l ? l->viewport() : nullptr;
}

void FileListBox::Fill()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    if (!l)
        return;
    QList<QRegularExpression> patterns;
    // Empty parts between semicolons are dropped, and a pattern of semicolons alone leaves no
    // expression, so no file is listed.
    for (const QString& p : Text(pattern_).split(';', Qt::SkipEmptyParts)) {
        QString glob = p.trimmed();
        if (glob == QStringLiteral("*.*"))
            glob = QStringLiteral("*");   // every file, with or without an extension
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    QStringList candidates;
    // Disc entries still pass through the pattern below, but not through the executable test,
    // which needs a real file.
    if (disc_) {
        for (const std::string& e : discEntries_)
            candidates << Text(e);
    } else {
        for (const QFileInfo& f : QDir(Text(path_)).entryInfoList(QDir::Files, QDir::NoSort))
            if (f.isFile() && (!executableOnly_ || f.isExecutable()))
                candidates << f.fileName();
    }
    QStringList names;
    for (const QString& name : candidates)
        if (std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& re) { return re.match(name).hasMatch(); }))
            names << name;
    const QSignalBlocker block(l);
    l->clear();
    l->addItems(SortedNoCase(names));
    l->setCurrentRow(-1);
}

std::string FileListBox::Path() { Touch(); return path_; }

bool FileListBox::Path(const std::string& folder)
{
    Touch();
    const QString p = Normalised(folder);
    const QFileInfo info(p);
    if (!info.isDir() || !info.isReadable())
        return false;
    path_ = Utf8(p);
    disc_ = false;
    Fill();
    // Fires even when the folder is the same as before, unlike Change in DirListBox::Path().
    Fire(PathChange);
    return true;
}

void FileListBox::DiscDrive(const std::string& drive, std::vector<std::string> entries)
{
    Touch();
    path_ = drive;
    disc_ = true;
    discEntries_ = std::move(entries);
    Fill();
    Fire(PathChange);
}

std::string FileListBox::Pattern() { Touch(); return pattern_; }

void FileListBox::Pattern(const std::string& pattern)
{
    Touch();
    pattern_ = pattern.empty() ? "*.*" : pattern;
    Fill();
    Fire(PatternChange);
}

int16_t FileListBox::ExecutableOnly() { Touch(); return executableOnly_ ? -1 : 0; }

void FileListBox::ExecutableOnly(bool on)
{
    Touch();
    executableOnly_ = on;
    Fill();
}

std::string FileListBox::FileName()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && l->currentItem() ? Utf8(l->currentItem()->text()) : std::string();
}

std::string FileListBox::List(int index)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && index >= 0 && index < l->count() ? Utf8(l->item(index)->text()) : std::string();
}

int FileListBox::ListCount() { Touch(); auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->count() : 0; }
int FileListBox::ListIndex() { Touch(); auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->currentRow() : -1; }

void FileListBox::ListIndex(int index)
{
    Touch();
    // An index out of range clears the selection here, whereas the drive and folder lists leave
    // theirs as it was.
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()))
        l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
}

void FileListBox::Refresh()
{
    Touch();
    Fill();
}

} // namespace rt
