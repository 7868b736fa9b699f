#include "sheet/ProjectFile.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "app/Hooks.h"
#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/ValueList.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "runtime/TextFile.h"

namespace ProjectFile {

namespace {

constexpr const char* TextMarker = "~@&";
constexpr const char* ProjectFilter = "Project (*.prj)|*.prj|All Files (*.*)|*.*";
constexpr int32_t OpenFlags = 3180546;

void ShowError(const std::string& text)
{
    rt::MsgBox(text, rt::vbExclamation, G.Messages[28]);
}

// ---------------------------------------------------------------- writing

// Position of the first CR or LF at or after `from`, or npos.
size_t FindBreak(const std::string& s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] == '\r' || s[i] == '\n')
            return i;
    return std::string::npos;
}

// A value that the format keeps on one line; a line break in it would shift every later value.
// The reader ends at a line longer than it takes, so such a line would make the saved project
// unreadable: the save is refused instead.
bool LinesFit(const std::string& value, const std::string& what, std::string* errorText)
{
    for (size_t start = 0;;) {
        const size_t brk = FindBreak(value, start);
        const size_t end = brk == std::string::npos ? value.size() : brk;
        if (end - start > rt::MaxReadLength) {
            if (errorText)
                *errorText = "The project was not saved: " + what + " holds a line longer than " +
                             std::to_string(rt::MaxReadLength / 1024) + " KiB, which the project file cannot store.";
            return false;
        }
        if (brk == std::string::npos)
            return true;
        start = brk + 1;
    }
}

bool OneLine(const std::string& value, const std::string& what, std::string* errorText)
{
    if (FindBreak(value, 0) != std::string::npos) {
        if (errorText)
            *errorText = "The project was not saved: " + what + " holds a line break, which the project file "
                         "cannot store.\n" + value;
        return false;
    }
    return LinesFit(value, what, errorText);
}

bool CheckFormat(const TextFormat& f, const std::string& what, std::string* errorText)
{
    return OneLine(f.FontName, "the font name of " + what, errorText);
}

bool CheckValues(std::string* errorText)
{
    if (!OneLine(G.FolderFontName, "the spine font name", errorText) ||
        !OneLine(G.FolderText, "the spine text", errorText))
        return false;
    for (int16_t k : SheetKinds)
        if (!OneLine(G.BackgroundTable[static_cast<size_t>(k)].FileName, "the background of sheet kind " +
                     std::to_string(k), errorText))
            return false;
    for (int i = 1; i <= G.PicCount; ++i)
        if (const PicRec* p = G.PicRecs.Find(i); p && !p->FileName.empty())
            if (!OneLine(p->FileName, "the file name of picture " + std::to_string(i), errorText))
                return false;
    for (int i = 1; i <= G.ObjCount; ++i)
        if (const TextRec* t = G.ObjRecs.Find(i); t && !t->Caption.empty())
            if (!LinesFit(t->Caption, "text " + std::to_string(i), errorText) ||
                !CheckFormat(*t, "text " + std::to_string(i), errorText))
                return false;
    for (int i = 1; i <= G.ObjInCount; ++i)
        if (const TextRec* t = G.ObjInRecs.Find(i); t && !t->Caption.empty())
            if (!LinesFit(t->Caption, "text " + std::to_string(i) + " of the text layer", errorText) ||
                !CheckFormat(*t, "text " + std::to_string(i) + " of the text layer", errorText))
                return false;
    for (int i = 1; i <= G.CharFieldCount; ++i)
        if (const CharFieldRec* c = G.CharFieldRecs.Find(i); c && !c->Caption.empty())
            if (!OneLine(c->ListFile, "the list file of character field " + std::to_string(i), errorText) ||
                !CheckFormat(*c, "character field " + std::to_string(i), errorText))
                return false;
    for (int i = 1; i <= G.NumFieldCount; ++i)
        if (const NumFieldRec* n = G.NumFieldRecs.Find(i); n && n->Value != 0)
            if (!CheckFormat(*n, "numeric field " + std::to_string(i), errorText))
                return false;
    return true;
}

void WriteFormat(rt::TextFileWriter& w, const TextFormat& f)
{
    w.PrintLine(f.FontName);
    w.PrintNumber16(f.FontSize);
    w.PrintNumber16(f.FontBold);
    w.PrintNumber16(f.FontItalic);
    w.PrintNumber16(f.FontStrikethru);
    w.PrintNumber32(f.FontUnderline);
    w.PrintNumber32(f.ForeColor);
    w.PrintNumber16(f.BackStyle);
    w.PrintNumber16(f.BorderStyle);
    w.PrintNumber32(f.BackColor);
    w.PrintNumber16(f.Alignment);
    w.PrintNumber16(f.Top);
    w.PrintNumber16(f.Left);
    w.PrintNumber16(f.Width);
    w.PrintNumber16(f.Height);
}

// The text one line per line, each break written as CR LF whatever it was. A line that is exactly
// the marker gets a trailing blank, so it cannot end the text early when read back.
void WriteCaption(rt::TextFileWriter& w, const std::string& caption)
{
    size_t start = 0;
    for (;;) {
        const size_t brk = FindBreak(caption, start);
        const std::string_view line = std::string_view(caption).substr(start, brk == std::string::npos ? std::string::npos : brk - start);
        if (line == TextMarker) {
            w.Print(line);
            w.PrintLine(" ");
        } else {
            w.PrintLine(line);
        }
        if (brk == std::string::npos)
            break;
        start = brk + (caption.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void WriteTexts(rt::TextFileWriter& w, RecordTable<TextRec>& table, int16_t count)
{
    int16_t live = 0;
    for (int i = 1; i <= count; ++i)
        if (const TextRec* t = table.Find(i); t && !t->Caption.empty())
            ++live;
    w.PrintNumber16(live);
    for (int i = 1; i <= count; ++i) {
        TextRec* t = table.Find(i);
        if (!t || t->Caption.empty())
            continue;
        // Negative positions are pulled back into the record itself; the control stays where it is.
        if (t->Top < 0)
            t->Top = 0;
        if (t->Left < 0)
            t->Left = 0;
        w.PrintNumber16(t->SheetCode);
        w.PrintLine(TextMarker);
        WriteCaption(w, t->Caption);
        w.PrintLine(TextMarker);
        WriteFormat(w, *t);
    }
}

void WriteProject(rt::TextFileWriter& w)
{
    int16_t np = 0, nb = 0;
    for (int i = 1; i <= G.PicCount; ++i)
        if (const PicRec* p = G.PicRecs.Find(i); p && !p->FileName.empty())
            ++np;
    for (int16_t k : SheetKinds)
        if (!G.BackgroundTable[static_cast<size_t>(k)].FileName.empty())
            ++nb;

    w.PrintNumber16(FileVersion);
    w.PrintNumber16(G.SheetMask);
    w.PrintLine(G.FolderFontName);
    w.PrintLine(G.FolderText);
    w.PrintNumber32(G.FolderBackColor);
    w.PrintNumber32(G.FolderForeColor);
    w.PrintNumberByte(G.FolderUnderline);
    w.PrintNumberByte(G.FolderItalic);
    w.PrintNumber32(G.FolderBold);
    w.PrintNumberByte(G.FolderStrikethru);
    w.PrintNumber32(G.FolderFontSize);
    w.PrintNumber16(np);
    w.PrintNumber16(nb);

    for (int16_t k : SheetKinds) {
        const BackRec& b = G.BackgroundTable[static_cast<size_t>(k)];
        if (b.FileName.empty())
            continue;
        w.PrintNumber16(k); // the entry's kind code: its index
        w.PrintLine(b.FileName);
    }
    for (int i = 1; i <= G.PicCount; ++i) {
        const PicRec* p = G.PicRecs.Find(i);
        if (!p || p->FileName.empty())
            continue;
        w.PrintNumber16(p->SheetCode);
        w.PrintLine(p->FileName);
        w.PrintNumber16(p->Top);
        w.PrintNumber16(p->Left);
        w.PrintNumber16(p->Width);
        w.PrintNumber16(p->Height);
        w.PrintNumber16(p->AutoScale);
    }

    WriteTexts(w, G.ObjRecs, G.ObjCount);
    WriteTexts(w, G.ObjInRecs, G.ObjInCount);

    int16_t nc = 0;
    for (int i = 1; i <= G.CharFieldCount; ++i)
        if (const CharFieldRec* c = G.CharFieldRecs.Find(i); c && !c->Caption.empty())
            ++nc;
    w.PrintNumber16(nc);
    for (int i = 1; i <= G.CharFieldCount; ++i) {
        const CharFieldRec* c = G.CharFieldRecs.Find(i);
        if (!c || c->Caption.empty())
            continue;
        w.PrintNumber16(c->SheetCode);
        w.PrintLine(c->ListFile);
        WriteFormat(w, *c);
    }

    int16_t nn = 0;
    for (int i = 1; i <= G.NumFieldCount; ++i)
        if (const NumFieldRec* n = G.NumFieldRecs.Find(i); n && n->Value != 0)
            ++nn;
    w.PrintNumber16(nn);
    for (int i = 1; i <= G.NumFieldCount; ++i) {
        const NumFieldRec* n = G.NumFieldRecs.Find(i);
        if (!n || n->Value == 0)
            continue;
        w.PrintNumber16(n->SheetCode);
        w.PrintNumber16(n->Digits);
        w.PrintLine("1"); // numbering starts again at 1 whenever the project is opened
        w.PrintNumber16(n->OnFolder);
        WriteFormat(w, *n);
    }

    w.PrintNumber16(G.SplineHidden);
}

// ---------------------------------------------------------------- reading

// What a read produces; taken over by the shared state only when the whole file has been read.
struct Staged {
    RecordTable<TextRec> ObjRecs, ObjInRecs;
    RecordTable<CharFieldRec> CharFieldRecs;
    RecordTable<NumFieldRec> NumFieldRecs;
    RecordTable<PicRec> PicRecs;
    int16_t ObjCount = 0, ObjInCount = 0, CharFieldCount = 0, NumFieldCount = 0, PicCount = 0;
    std::array<BackRec, 17> BackgroundTable{};
    std::string FolderFontName, FolderCaption;
    int32_t FolderBackColor = 0, FolderForeColor = 0, FolderBold = 0, FolderFontSize = 0;
    uint8_t FolderUnderline = 0, FolderItalic = 0, FolderStrikethru = 0;
    int16_t SplineHidden = 0;
    int16_t KindSum = 0;
    bool Version3 = false;
    bool SpineNumber = false;
    std::string NumText;
};

class Reader {
public:
    explicit Reader(std::string path) : path_(std::move(path)) {}

    bool Open(std::string* errorText) { return in_.Open(path_, errorText); }

    // False when the file is damaged; Message() then says why.
    bool Run(Staged& s)
    {
        try {
            ReadAll(s);
            return true;
        } catch (const Damaged&) {
            return false;
        }
    }

    // The one message of this read: the first value that could not be taken, or the damage.
    const std::string& Message() const { return message_; }

private:
    struct Damaged {};

    std::string Where() const { return path_ + ", line " + std::to_string(line_); }

    void Note(const std::string& text)
    {
        if (message_.empty())
            message_ = text;
    }

    [[noreturn]] void Fatal(const std::string& description)
    {
        // The damage replaces any earlier note: it is what the user has to know.
        message_ = "The project file is damaged and was not opened.\n" + description + "\n" + Where();
        throw Damaged{};
    }

    // The next line; valid until the next read.
    const std::string& Line()
    {
        ++line_;
        if (!in_.LineInput(buffer_))
            Fatal(in_.ErrorText());
        return buffer_;
    }

    template <class T>
    void Number(T& v)
    {
        switch (rt::ParseNumber(Line(), v)) {
        case rt::ParseResult::Ok: break;
        case rt::ParseResult::Overflow: break; // the field keeps its previous value, silently
        case rt::ParseResult::Mismatch: Note("Type mismatch\n" + Where()); break;
        }
    }

    int16_t Count()
    {
        const std::string& line = Line();
        int16_t n = 0;
        if (rt::ParseNumber(line, n) != rt::ParseResult::Ok || n < 0)
            Fatal("Bad record count: \"" + line + "\"");
        return n;
    }

    void Format(TextFormat& f)
    {
        f.FontName = Line();
        Number(f.FontSize);
        Number(f.FontBold);
        Number(f.FontItalic);
        Number(f.FontStrikethru);
        Number(f.FontUnderline);
        Number(f.ForeColor);
        Number(f.BackStyle);
        Number(f.BorderStyle);
        Number(f.BackColor);
        Number(f.Alignment);
        Number(f.Top);
        Number(f.Left);
        Number(f.Width);
        Number(f.Height);
    }

    void Texts(RecordTable<TextRec>& table, int16_t& counter)
    {
        counter = Count();
        for (int i = 1; i <= counter; ++i) {
            TextRec& t = *table.Grow(i);
            Number(t.SheetCode);
            Line(); // the opening marker; what it holds does not matter
            std::string caption;
            bool first = true;
            while (!in_.Eof()) {
                const std::string& line = Line();
                if (line == TextMarker)
                    break;
                if (!first)
                    caption += "\r\n";
                caption += line;
                first = false;
            }
            t.Caption = std::move(caption);
            Format(t);
        }
    }

    // The first non-empty value of a list file; a file named by several fields is read once.
    std::string FirstListValue(const std::string& path)
    {
        auto found = lists_.find(path);
        if (found == lists_.end()) {
            std::string value, error;
            if (!ValueList::FirstNonEmpty(path, value, &error))
                value.clear();
            found = lists_.emplace(path, std::make_pair(value, error)).first;
        }
        if (!found->second.second.empty())
            Note(found->second.second);
        return found->second.first;
    }

    void ReadAll(Staged& s)
    {
        // Version 3 starts with the version; the older layout starts with the kind sum. A kind sum
        // of 3 cannot occur (the simple and the double cover exclude each other).
        const std::string first = Line();
        int16_t version = 0;
        s.Version3 = rt::ParseNumber(first, version) == rt::ParseResult::Ok && version == FileVersion;
        const std::string sumLine = s.Version3 ? Line() : first;
        int16_t sum = 0;
        if (rt::ParseNumber(sumLine, sum) != rt::ParseResult::Ok || !IsAcceptedKindSum(sum))
            Fatal("Unknown combination of sheets: \"" + sumLine + "\"");
        s.KindSum = sum;

        s.FolderFontName = Line();
        s.FolderCaption = Line();
        if (s.Version3) {
            Number(s.FolderBackColor);
            Number(s.FolderForeColor);
            Number(s.FolderUnderline);
            Number(s.FolderItalic);
            Number(s.FolderBold);
            Number(s.FolderStrikethru);
            Number(s.FolderFontSize);
        }

        s.PicCount = Count();
        const int16_t nb = Count();
        for (int i = 0; i < nb; ++i) {
            const std::string kindLine = Line();
            int16_t k = 0;
            const rt::ParseResult r = rt::ParseNumber(kindLine, k);
            const std::string name = Line();
            if (r == rt::ParseResult::Mismatch)
                Note("Type mismatch\n" + Where());
            else if (r == rt::ParseResult::Overflow || k < 1 || k > 16)
                Note("Subscript out of range: background of sheet kind " + kindLine + "\n" + Where());
            else
                s.BackgroundTable[static_cast<size_t>(k)] = BackRec{k, name};
        }

        for (int i = 1; i <= s.PicCount; ++i) {
            PicRec& p = *s.PicRecs.Grow(i);
            Number(p.SheetCode);
            p.FileName = Line();
            Number(p.Top);
            Number(p.Left);
            Number(p.Width);
            Number(p.Height);
            if (s.Version3)
                Number(p.AutoScale);
        }

        Texts(s.ObjRecs, s.ObjCount);
        Texts(s.ObjInRecs, s.ObjInCount);

        s.CharFieldCount = Count();
        for (int i = 1; i <= s.CharFieldCount; ++i) {
            CharFieldRec& c = *s.CharFieldRecs.Grow(i);
            Number(c.SheetCode);
            c.ListFile = Line();
            c.Caption = FirstListValue(c.ListFile);
            Format(c);
        }

        s.NumFieldCount = Count();
        for (int i = 1; i <= s.NumFieldCount; ++i) {
            NumFieldRec& n = *s.NumFieldRecs.Grow(i);
            Number(n.SheetCode);
            Number(n.Digits);
            Number(n.Value);
            Number(n.OnFolder);
            Format(n);
            if (n.OnFolder == 1) {
                s.NumText = FormatFieldNumber(n.Value, n.Digits);
                s.SpineNumber = true;
            }
        }

        if (s.Version3)
            Number(s.SplineHidden);
    }

    std::string path_;
    rt::TextFileReader in_;
    int64_t line_ = 0;
    std::string buffer_;
    std::string message_;
    std::map<std::string, std::pair<std::string, std::string>> lists_;
};

Staged StageFromShared()
{
    Staged s;
    s.ObjRecs = G.ObjRecs;
    s.ObjInRecs = G.ObjInRecs;
    s.CharFieldRecs = G.CharFieldRecs;
    s.NumFieldRecs = G.NumFieldRecs;
    s.PicRecs = G.PicRecs;
    s.BackgroundTable = G.BackgroundTable;
    s.FolderBackColor = G.FolderBackColor;
    s.FolderForeColor = G.FolderForeColor;
    s.FolderUnderline = G.FolderUnderline;
    s.FolderItalic = G.FolderItalic;
    s.FolderBold = G.FolderBold;
    s.FolderStrikethru = G.FolderStrikethru;
    s.FolderFontSize = G.FolderFontSize;
    s.SplineHidden = G.SplineHidden;
    return s;
}

void Commit(Staged& s)
{
    G.ObjRecs = std::move(s.ObjRecs);
    G.ObjInRecs = std::move(s.ObjInRecs);
    G.CharFieldRecs = std::move(s.CharFieldRecs);
    G.NumFieldRecs = std::move(s.NumFieldRecs);
    G.PicRecs = std::move(s.PicRecs);
    G.ObjCount = s.ObjCount;
    G.ObjInCount = s.ObjInCount;
    G.CharFieldCount = s.CharFieldCount;
    G.NumFieldCount = s.NumFieldCount;
    G.PicCount = s.PicCount;
    G.BackgroundTable = s.BackgroundTable;

    const int sum = s.KindSum;
    G.NewPrjSimple = (sum & SimpleCover) ? -1 : 0;
    G.NewPrjDouble = (sum & DoubleCover) ? -1 : 0;
    G.NewPrjInside = (sum & InsideCover) ? -1 : 0;
    G.NewPrjCDROM = (sum & CdRomLabel) ? -1 : 0;
    G.NewPrjJacket = (sum & PaperJacket) ? -1 : 0;

    G.FolderFontName = s.FolderFontName;
    G.FolderCaption = s.FolderCaption;
    G.FolderText = s.FolderCaption;
    if (s.Version3) {
        G.FolderBackColor = s.FolderBackColor;
        G.FolderForeColor = s.FolderForeColor;
        G.FolderUnderline = s.FolderUnderline;
        G.FolderItalic = s.FolderItalic;
        G.FolderBold = s.FolderBold;
        G.FolderStrikethru = s.FolderStrikethru;
        G.FolderFontSize = s.FolderFontSize;
    }

    G.ProjectLoaded = -1;
    G.ProjectModified = 0;
    // A paper jacket alone cannot be exported.
    SetMenuEnabled("Exportshhet", sum != PaperJacket);

    if (s.SpineNumber) {
        G.NumText = s.NumText;
        UpdateFolderTexts();
    }

    if (s.Version3) {
        G.SplineHidden = s.SplineHidden;
        SetMenuCaption("FMSP", G.SplineHidden == -1 ? G.SplineCaptions[2] : G.SplineCaptions[1]);
    } else {
        G.SplineHidden = 0;
    }
    SetMenuEnabled("Mremove", true);
}

void NotLoaded(const std::string& message)
{
    // No sheet may be built from the kinds of a project that was not read.
    G.NewPrjSimple = G.NewPrjDouble = G.NewPrjInside = G.NewPrjCDROM = G.NewPrjJacket = 0;
    G.ProjectLoaded = 0;
    G.ProjectFile.clear();
    G.OpenRequestFile.clear();
    ShowError(message);
}

} // namespace

bool Compose(std::string& contents, std::string* errorText)
{
    if (!CheckValues(errorText))
        return false;
    rt::TextFileWriter w(G.ProjectFile);
    WriteProject(w);
    contents = w.Contents();
    return true;
}

bool Write(const std::string& path, std::string* errorText)
{
    if (!CheckValues(errorText))
        return false;
    rt::TextFileWriter w(path);
    WriteProject(w);
    return w.Commit(errorText);
}

bool SaveFile()
{
    std::string error;
    if (Write(G.ProjectFile, &error))
        return true;
    ShowError(error.find(G.ProjectFile) == std::string::npos && !G.ProjectFile.empty()
                  ? error + "\n" + G.ProjectFile
                  : error);
    return false;
}

void ReadFile()
{
    ResizeRecordTables(TableMoment::Reading);
    G.NumText.clear();
    G.FolderText.clear();
    G.SheetMask = 0;
    G.NumValue = 1;

    if (!G.OpenRequestFile.empty())
        G.ProjectFile = G.OpenRequestFile;
    if (G.ProjectFile.empty()) {
        rt::CommonDialog& dlg = G.Dialogue1;
        dlg.Filter = ProjectFilter;
        dlg.DefaultExt = ".prj";
        dlg.InitDir = G.ProjectPath;
        dlg.Flags = OpenFlags;
        if (!dlg.ShowOpen()) {
            G.OpenRequestFile.clear();
            return;
        }
        G.ProjectFile = dlg.FileName;
    }

    // The file is opened before anything is taken from it, so a missing or unreadable file gives
    // one message and leaves no trace of a project.
    Reader reader(G.ProjectFile);
    std::string why;
    if (!reader.Open(&why)) {
        NotLoaded("The project file cannot be opened: " + why + "\n" + G.ProjectFile);
        return;
    }
    Staged staged = StageFromShared();
    if (!reader.Run(staged)) {
        NotLoaded(reader.Message());
        return;
    }
    if (!reader.Message().empty())
        ShowError(reader.Message());
    Commit(staged);
    G.OpenRequestFile.clear();
}

} // namespace ProjectFile

bool TextFitsProjectFile(std::string_view text) { return ProjectFile::LinesFit(std::string(text), {}, nullptr); }
