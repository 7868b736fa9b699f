/*
 * Runs the Open and Save windows behind CommonDialog. Show turns the dialog's properties into a
 * request, the installed service answers it, and the answer is checked again before any property
 * changes. ParseFilter splits the bar-separated filter text, QtFilter rewrites each piece for Qt,
 * and SuffixFor picks the extension for a name typed without one. Filter numbers count from 1 in
 * requests and answers but from 0 in Qt's lists, hence the +1 and -1 along the way.
 */
#include "runtime/CommonDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Strips spaces only, not tabs; a text made up of nothing but spaces comes back empty.
std::string TrimBlanks(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Qt shows a filter as "Description (patterns)" and reads the patterns from the parentheses, so a
// description that already ends in parentheses loses them and gets the real patterns instead.
// "*.*" means every file on the old platform; on Linux that is "*".
QString QtFilter(const FileFilter& f)
{
    // For example, "Pictures (*.bmp)" with the patterns *.bmp and *.gif becomes "Pictures (*.bmp
    // *.gif)". Only the last parenthesis group is cut, and only when it ends the description.
    QString desc = QString::fromStdString(f.Description).trimmed();
    const qsizetype open = desc.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && desc.endsWith(QLatin1Char(')')))
        desc = desc.left(open).trimmed();
    QStringList patterns;
    for (const std::string& p : f.Patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : QString::fromStdString(p));
    // A filter without patterns shows every file.
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    const QString shown = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    return desc.isEmpty() ? shown : desc + QLatin1Char(' ') + shown;
}

// Tests the folder that would hold the file, not the file itself; a bare name is looked up against
// the current directory.
bool FolderExists(const QString& file)
{
    return QFileInfo(QFileInfo(file).absolutePath()).isDir();
}

// Qt's save window takes a name in a folder that does not exist: this one says so and stays open.
// A name typed bare gets the extension of the type picked at that moment.
class FileWindow final : public QFileDialog {
public:
    FileWindow(QWidget* parent, const FileDialogRequest& r, const QStringList& filters)
        : QFileDialog(parent, QString::fromStdString(r.Title), QString::fromStdString(r.Folder)),
          request_(r), filters_(filters)
    {
    }

protected:
    void accept() override
    {
        // The suffix must be set before selectedFiles() is read, because Qt adds it to the names
        // it returns there. If the selected filter is not in the list, indexOf gives -1, the index
        // becomes 0 and SuffixFor falls back to DefaultExt.
        if (!request_.DefaultExt.empty())
            setDefaultSuffix(QString::fromStdString(
                SuffixFor(request_, static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1)));
        const QStringList files = selectedFiles();
        if (request_.PathMustExist && acceptMode() == AcceptSave && !files.isEmpty() && !FolderExists(files.first())) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileInfo(files.first()).absolutePath() + QStringLiteral("\nThis folder does not exist."));
            // Returning without calling the base accept() is what keeps the window open for
            // another try.
            return;
        }
        QFileDialog::accept();
    }

private:
    FileDialogRequest request_;
    QStringList filters_;
};

class QtCommonDialogService final : public CommonDialogService {
public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& r) override
    {
        QStringList filters;
        for (const FileFilter& f : r.Filters)
            filters << QtFilter(f);
        FileWindow dlg(QApplication::activeWindow(), r, filters);
        const bool open = r.Mode == FileDialogMode::Open;
        dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // A FilterIndex of 2 selects filters[1]. An index outside the list is ignored and leaves
        // Qt's own initial choice.
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size())
                dlg.selectNameFilter(filters[r.FilterIndex - 1]);
        }
        if (!r.DefaultExt.empty())
            dlg.setDefaultSuffix(QString::fromStdString(SuffixFor(r, r.FilterIndex)));
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.ConfirmOverwrite);
        dlg.setOption(QFileDialog::DontResolveSymlinks, !r.ResolveLinks);
        if (!r.FileName.empty())
            dlg.selectFile(QString::fromStdString(r.FileName));
        // Starts as not accepted, so Cancel returns it unchanged.
        FileDialogAnswer answer;
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return answer;
        answer.Accepted = true;
        answer.Path = dlg.selectedFiles().first().toStdString();
        // A filter that is not found gives -1 + 1 = 0, raised to 1 below, so the answer's index is
        // at least 1 even when there are no filters. Of two identical filters the first one's
        // number is reported.
        answer.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        if (answer.FilterIndex < 1)
            answer.FilterIndex = 1;
        return answer;
    }
};

std::unique_ptr<CommonDialogService>& Slot()
{
    static std::unique_ptr<CommonDialogService> service;
    return service;
}

bool IsDirectory(const std::string& p)
{
    // The error code overload keeps an unreadable path from throwing; it just counts as no folder.
    std::error_code ec;
    return !p.empty() && fs::is_directory(fs::path(p), ec);
}

} // namespace

std::string SuffixFor(const FileDialogRequest& request, int filterIndex)
{
    // An empty DefaultExt means no extension is ever added, whatever the filter says. Otherwise
    // the chosen filter's first pattern decides: "*.txt" gives "txt", while "*.*" has a wildcard
    // after the dot and falls back to DefaultExt, as does an index outside the list.
    if (request.DefaultExt.empty())
        return {};
    if (filterIndex >= 1 && static_cast<size_t>(filterIndex) <= request.Filters.size()) {
        const std::vector<std::string>& patterns = request.Filters[static_cast<size_t>(filterIndex - 1)].Patterns;
        if (!patterns.empty()) {
            const std::string& p = patterns.front();
            if (p.size() > 2 && p.compare(0, 2, "*.") == 0 && p.find_first_of("*?[", 2) == std::string::npos)
                return p.substr(2);
        }
    }
    return request.DefaultExt;
}

std::vector<FileFilter> ParseFilter(const std::string& filter)
{
    // Splits at every bar and keeps empty parts, since the parts are paired by position:
    // "Text|*.txt|All|*.*" gives four parts and so two filters.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> out;
    // The second half of the condition admits a last description that has no patterns, but not the
    // empty part left by a trailing bar. An empty filter text therefore yields no filters at all.
    for (size_t i = 0; i + 1 < parts.size() || (i < parts.size() && !parts[i].empty()); i += 2) {
        FileFilter f;
        f.Description = parts[i];
        const std::string pats = i + 1 < parts.size() ? parts[i + 1] : std::string();
        size_t s = 0;
        for (;;) {
            // Patterns are separated by semicolons and may have spaces around them: "*.bmp; *.gif"
            // gives two, and empty pieces are skipped.
            const size_t semi = pats.find(';', s);
            const std::string p = TrimBlanks(pats.substr(s, semi == std::string::npos ? std::string::npos : semi - s));
            if (!p.empty())
                f.Patterns.push_back(p);
            if (semi == std::string::npos)
                break;
            s = semi + 1;
        }
        out.push_back(std::move(f));
    }
    return out;
}

CommonDialogService& CommonDialogs()
{
    if (!Slot())
        Slot() = std::make_unique<QtCommonDialogService>();
    return *Slot();
}

std::unique_ptr<CommonDialogService> SetCommonDialogService(std::unique_ptr<CommonDialogService> service)
{
    // Null if no service had been used yet; passing that null back later is valid and creates a
    // new Qt one.
    std::unique_ptr<CommonDialogService> previous = std::move(Slot());
    Slot() = service ? std::move(service) : std::make_unique<QtCommonDialogService>();
    return previous;
}

FileDialogRequest CommonDialog::Request(FileDialogMode mode) const
{
    FileDialogRequest r;
    r.Mode = mode;
    r.Title = DialogTitle;
    r.Filters = ParseFilter(Filter);
    r.FilterIndex = FilterIndex;
    r.DefaultExt = DefaultExt;
    // Leading dots are removed so that ".txt" and "txt" mean the same, matching the dotless form
    // SuffixFor takes from a pattern.
    while (!r.DefaultExt.empty() && r.DefaultExt.front() == '.')
        r.DefaultExt.erase(0, 1);
    r.ConfirmOverwrite = (Flags & cdlOFNOverwritePrompt) != 0;
    r.PathMustExist = (Flags & cdlOFNPathMustExist) != 0;
    // The flag asks for links to be left alone, so its absence turns resolving on.
    r.ResolveLinks = (Flags & cdlOFNNoDereferenceLinks) == 0;

    // As on the old platform: a file name that carries a folder opens there (so after one use the
    // dialog comes back where it was), else the initial folder, else the last folder used.
    const fs::path name = fs::path(FileName);
    // The folder part counts only if it still exists; a stale one falls through to the next
    // choice, while InitDir is passed on without a check.
    const std::string nameFolder = name.has_parent_path() ? name.parent_path().string() : std::string();
    if (IsDirectory(nameFolder))
        r.Folder = nameFolder;
    else if (!InitDir.empty())
        r.Folder = InitDir;
    else
        r.Folder = lastFolder_;
    r.FileName = name.filename().string();
    return r;
}

bool CommonDialog::ShowOpen()
{
    return Show(FileDialogMode::Open);
}

bool CommonDialog::ShowSave()
{
    return Show(FileDialogMode::Save);
}

bool CommonDialog::Show(FileDialogMode mode)
{
    // Every property is left as it was unless the answer passes all the checks below, which apply
    // to an installed replacement service as well as to Qt's window.
    const FileDialogAnswer answer = CommonDialogs().ShowFileDialog(Request(mode));
    if (!answer.Accepted || answer.Path.empty())
        return false;
    const fs::path chosen = fs::path(answer.Path);
    std::error_code ec;
    if (mode == FileDialogMode::Open && !fs::is_regular_file(chosen, ec))
        return false; // the window lets only existing files through; anything else is no choice
    // Made absolute first, because a bare name has an empty parent path, which would never count
    // as a folder.
    if (mode == FileDialogMode::Save && (Flags & cdlOFNPathMustExist) != 0 &&
        !fs::is_directory(fs::absolute(chosen, ec).parent_path(), ec))
        return false; // nor, asked so, a name in a missing folder
    // The full path is kept here, so the next Request finds its folder in FileName.
    FileName = answer.Path;
    FileTitle = chosen.filename().string();
    FilterIndex = static_cast<int16_t>(answer.FilterIndex);
    // A bare name carries no folder, so the last one remembered stays.
    if (chosen.has_parent_path())
        lastFolder_ = chosen.parent_path().string();
    return true;
}

} // namespace rt
