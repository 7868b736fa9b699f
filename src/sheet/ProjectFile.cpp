#include "sheet/ProjectFile.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

namespace {

constexpr std::string_view TextMarker = "~@&";

// ---------------------------------------------------------------- writing

// Position of the first CR or LF at or after `from`, or npos.
size_t FindBreak(std::string_view s, size_t from)
{
    uint64_t seen = 0;
    const char* end = s.data() + s.size();
    const char* brk = rt::FindLineEnd(s.data() + from, end, seen);
    return brk == end ? std::string_view::npos : static_cast<size_t>(brk - s.data());
}

// The longest line the file holds, measured on the text as the program holds it (UTF-8), whatever
// the file's encoding: the reader and the writer agree, so what opens also saves.
bool FitsOnALine(std::string_view text) { return text.size() <= rt::MaxReadLength; }

// The checks below name the value that fails in the refusal; `what` gives that name, and is
// called only for a value that fails.

// A value whose every line the reader takes. The reader ends at a line longer than it takes, so
// such a line would make the saved project unreadable: the save is refused instead.
template <class What>
bool LinesFit(std::string_view value, What what, std::string* refusal)
{
    if (FitsOnALine(value))
        return true;   // no line of it can be longer than the whole
    for (size_t start = 0;;) {
        const size_t brk = FindBreak(value, start);
        const size_t end = brk == std::string_view::npos ? value.size() : brk;
        if (!FitsOnALine(value.substr(start, end - start))) {
            if (refusal)
                *refusal = "The project was not saved: " + what() + " holds a line longer than " +
                           std::to_string(rt::MaxReadLength / 1024) + " KiB, which the project file cannot store.";
            return false;
        }
        if (brk == std::string_view::npos)
            return true;
        start = brk + 1;
    }
}

// A value that the format keeps on one line; a line break in it would shift every later value.
template <class What>
bool OneLine(std::string_view value, What what, std::string* refusal)
{
    if (FindBreak(value, 0) != std::string_view::npos) {
        if (refusal)
            *refusal = "The project was not saved: " + what() + " holds a line break, which the project file "
                       "cannot store.\n" + std::string(value);
        return false;
    }
    return LinesFit(value, what, refusal);
}

template <class What>
bool CheckFormat(const TextFormat& f, What what, std::string* refusal)
{
    return OneLine(f.FontName, [&] { return "the font name of " + what(); }, refusal);
}

// What a project file is written from: the parts of a project, wherever they are kept.
struct Parts {
    int16_t KindSum;
    const SpineSettings& Spine;
    const std::array<BackRec, 17>& BackgroundTable;
    const ProjectTables& Tables;
};

// Calls `visit` with each record the file holds, in index order, until it returns false.
template <class Rec, class Visit>
bool EachLive(const RecordTable<Rec>& table, int count, Visit visit)
{
    for (int i = 1; i <= count; ++i)
        if (const Rec* r = table.Find(i); r && !IsFree(*r))
            if (!visit(i, *r))
                return false;
    return true;
}

template <class Rec>
int16_t CountLive(const RecordTable<Rec>& table, int count)
{
    int16_t live = 0;
    EachLive(table, count, [&](int, const Rec&) { return ++live, true; });
    return live;
}

bool CheckValues(const Parts& p, std::string* refusal)
{
    const ProjectTables& t = p.Tables;
    if (!OneLine(p.Spine.FolderFontName, [] { return std::string("the spine font name"); }, refusal) ||
        !OneLine(p.Spine.FolderText, [] { return std::string("the spine text"); }, refusal))
        return false;
    for (int16_t k : SheetKinds)
        if (!OneLine(p.BackgroundTable[static_cast<size_t>(k)].FileName,
                     [k] { return "the background of sheet kind " + std::to_string(k); }, refusal))
            return false;
    const auto texts = [refusal](const char* layer) {
        return [refusal, layer](int i, const TextRec& r) {
            const auto what = [i, layer] { return "text " + std::to_string(i) + layer; };
            return LinesFit(r.Caption, what, refusal) && CheckFormat(r, what, refusal);
        };
    };
    return EachLive(t.PicRecs, t.PicCount, [refusal](int i, const PicRec& r) {
               return OneLine(r.FileName, [i] { return "the file name of picture " + std::to_string(i); }, refusal);
           }) &&
           EachLive(t.ObjRecs, t.ObjCount, texts("")) &&
           EachLive(t.ObjInRecs, t.ObjInCount, texts(" of the text layer")) &&
           EachLive(t.CharFieldRecs, t.CharFieldCount, [refusal](int i, const CharFieldRec& r) {
               const auto what = [i] { return "character field " + std::to_string(i); };
               return OneLine(r.ListFile, [&] { return "the list file of " + what(); }, refusal) &&
                      CheckFormat(r, what, refusal);
           }) &&
           EachLive(t.NumFieldRecs, t.NumFieldCount, [refusal](int i, const NumFieldRec& r) {
               return CheckFormat(r, [i] { return "numeric field " + std::to_string(i); }, refusal);
           });
}

// About the size of the file, so that its text is made in one piece: the values that vary, and
// a generous allowance for the numbers of each record.
size_t ExpectedSize(const Parts& p)
{
    const ProjectTables& t = p.Tables;
    size_t n = 256 + p.Spine.FolderFontName.size() + p.Spine.FolderText.size();
    for (const BackRec& b : p.BackgroundTable)
        n += b.FileName.size() + 8;
    EachLive(t.PicRecs, t.PicCount, [&n](int, const PicRec& r) { return n += r.FileName.size() + 48, true; });
    const auto texts = [&n](int, const TextRec& r) { return n += r.Caption.size() + r.FontName.size() + 128, true; };
    EachLive(t.ObjRecs, t.ObjCount, texts);
    EachLive(t.ObjInRecs, t.ObjInCount, texts);
    EachLive(t.CharFieldRecs, t.CharFieldCount,
             [&n](int, const CharFieldRec& r) { return n += r.ListFile.size() + r.FontName.size() + 128, true; });
    EachLive(t.NumFieldRecs, t.NumFieldCount, [&n](int, const NumFieldRec& r) { return n += r.FontName.size() + 128, true; });
    return n;
}

// `clampPosition`: a negative Top or Left is written as 0 (text objects).
void WriteFormat(rt::TextFileWriter& w, const TextFormat& f, bool clampPosition = false)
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
    w.PrintNumber16(clampPosition && f.Top < 0 ? int16_t(0) : f.Top);
    w.PrintNumber16(clampPosition && f.Left < 0 ? int16_t(0) : f.Left);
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

void WriteTexts(rt::TextFileWriter& w, const RecordTable<TextRec>& table, int16_t count)
{
    w.PrintNumber16(CountLive(table, count));
    EachLive(table, count, [&w](int, const TextRec& t) {
        w.PrintNumber16(t.SheetCode);
        w.PrintLine(TextMarker);
        WriteCaption(w, t.Caption);
        w.PrintLine(TextMarker);
        WriteFormat(w, t, true);
        return true;
    });
}

void WriteProject(rt::TextFileWriter& w, const Parts& p)
{
    const ProjectTables& t = p.Tables;
    const SpineSettings& s = p.Spine;
    int16_t nb = 0;
    for (int16_t k : SheetKinds)
        if (!p.BackgroundTable[static_cast<size_t>(k)].FileName.empty())
            ++nb;

    w.PrintNumber16(FileVersion);
    w.PrintNumber16(p.KindSum);
    w.PrintLine(s.FolderFontName);
    w.PrintLine(s.FolderText);
    w.PrintNumber32(s.FolderBackColor);
    w.PrintNumber32(s.FolderForeColor);
    w.PrintNumberByte(s.FolderUnderline);
    w.PrintNumberByte(s.FolderItalic);
    w.PrintNumber32(s.FolderBold);
    w.PrintNumberByte(s.FolderStrikethru);
    w.PrintNumber32(s.FolderFontSize);
    w.PrintNumber16(CountLive(t.PicRecs, t.PicCount));
    w.PrintNumber16(nb);

    for (int16_t k : SheetKinds) {
        const BackRec& b = p.BackgroundTable[static_cast<size_t>(k)];
        if (b.FileName.empty())
            continue;
        w.PrintNumber16(k); // the entry's kind code: its index
        w.PrintLine(b.FileName);
    }
    EachLive(t.PicRecs, t.PicCount, [&w](int, const PicRec& r) {
        w.PrintNumber16(r.SheetCode);
        w.PrintLine(r.FileName);
        w.PrintNumber16(r.Top);
        w.PrintNumber16(r.Left);
        w.PrintNumber16(r.Width);
        w.PrintNumber16(r.Height);
        w.PrintNumber16(r.AutoScale);
        return true;
    });

    WriteTexts(w, t.ObjRecs, t.ObjCount);
    WriteTexts(w, t.ObjInRecs, t.ObjInCount);

    w.PrintNumber16(CountLive(t.CharFieldRecs, t.CharFieldCount));
    EachLive(t.CharFieldRecs, t.CharFieldCount, [&w](int, const CharFieldRec& r) {
        w.PrintNumber16(r.SheetCode);
        w.PrintLine(r.ListFile);
        WriteFormat(w, r);
        return true;
    });

    w.PrintNumber16(CountLive(t.NumFieldRecs, t.NumFieldCount));
    EachLive(t.NumFieldRecs, t.NumFieldCount, [&w](int, const NumFieldRec& r) {
        w.PrintNumber16(r.SheetCode);
        w.PrintNumber16(r.Digits);
        w.PrintLine("1"); // numbering starts again at 1 whenever the project is opened
        w.PrintNumber16(r.OnFolder);
        WriteFormat(w, r);
        return true;
    });

    w.PrintNumber16(s.SplineHidden);
}

// ---------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes)
    {
        // A byte-order mark from a Windows editor is not part of the first value.
        if (bytes_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
    }

    ParsedProject Run()
    {
        ParsedProject result;
        ProjectData data;
        try {
            ReadAll(data);
            result.Project = std::move(data);
            result.Skipped = std::move(skipped_);
        } catch (const Damaged&) {
            result.Damage = std::move(damage_);
        }
        return result;
    }

private:
    struct Damaged {};

    void Note(std::string description)
    {
        if (!skipped_)
            skipped_ = ProjectFault{line_, std::move(description)};
    }

    [[noreturn]] void Fatal(std::string description)
    {
        damage_ = ProjectFault{line_, std::move(description)};
        throw Damaged{};
    }

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // The next line, decoded; valid until the next read. CR LF, LF and a lone CR each end a line.
    std::string_view Line()
    {
        ++line_;
        if (AtEnd())
            Fatal("Input past end of file");
        uint64_t seen = 0;
        const char* start = bytes_.data() + pos_;
        const char* stop = rt::FindLineEnd(start, bytes_.data() + bytes_.size(), seen);
        std::string_view line(start, static_cast<size_t>(stop - start));
        pos_ += line.size();
        SkipLineEnd();
        // Decoding only lengthens a line: one too long as it stands is not decoded.
        if (FitsOnALine(line) && !rt::IsAscii(seen) && !rt::IsValidUtf8(line)) {
            decoded_ = rt::Windows1252ToUtf8(line);
            line = decoded_;
        }
        if (!FitsOnALine(line))
            Fatal("Line or item longer than 64 KiB");
        return line;
    }

    // Past the line end at pos_, if any: CR LF, LF or CR.
    void SkipLineEnd()
    {
        if (pos_ < bytes_.size()) {
            const bool cr = bytes_[pos_] == '\r';
            ++pos_;
            if (cr && pos_ < bytes_.size() && bytes_[pos_] == '\n')
                ++pos_;
        }
    }

    // A file ends after its last value (empty lines aside): anything more means a count or a
    // layout that does not fit the file, and reading on as if it did would load another project.
    void End()
    {
        while (!AtEnd()) {
            const std::string_view line = Line();
            if (!line.empty())
                Fatal("The file goes on after its last value: \"" + rt::Left(line, 60) + "\"");
        }
    }

    template <class T>
    void Number(T& v)
    {
        if (QuickNumber(v))
            return;
        switch (rt::ParseNumber(Line(), v)) {
        case rt::ParseResult::Ok: break;
        case rt::ParseResult::Overflow: break; // the field keeps its previous value, silently
        case rt::ParseResult::Mismatch: Note("Type mismatch"); break;
        }
    }

    // Nearly every number line is as the program writes it: a blank or a minus, a few digits, a
    // blank. Such a line is read in one pass, with the result ParseNumber gives for it; false, with
    // nothing read, for any other line and near the end of the file (so nothing here passes it).
    template <class T>
    bool QuickNumber(T& v)
    {
        if (bytes_.size() - pos_ < 16)
            return false;
        const char* p = bytes_.data() + pos_;
        const bool negative = *p == '-';
        if (negative || *p == ' ' || *p == '+')
            ++p;
        const char* const digits = p;
        int64_t value = 0;
        for (; p - digits < 10 && static_cast<unsigned char>(*p - '0') < 10; ++p)
            value = value * 10 + (*p - '0');
        if (p == digits)
            return false;
        if (*p == ' ')
            ++p;
        if (*p != '\r' && *p != '\n')
            return false;
        ++line_;
        pos_ = static_cast<size_t>(p - bytes_.data()) + (p[0] == '\r' && p[1] == '\n' ? 2 : 1);
        if (negative)
            value = -value;
        if (value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
            v = static_cast<T>(value);   // else an overflow: the field keeps its previous value
        return true;
    }

    int16_t Count()
    {
        const std::string_view line = Line();
        int16_t n = 0;
        if (rt::ParseNumber(line, n) != rt::ParseResult::Ok || n < 0)
            Fatal("Bad record count: \"" + std::string(line) + "\"");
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

    // Room for `count` records at once, as far as the rest of the file can hold them (a record
    // takes six lines at least), so a count too high for the file makes no room it cannot fill.
    template <class Rec>
    void MakeRoom(RecordTable<Rec>& table, int16_t count)
    {
        table.Grow(static_cast<int>(std::min<size_t>(static_cast<size_t>(count), (bytes_.size() - pos_) / 6)));
    }

    void Texts(RecordTable<TextRec>& table, int16_t& counter)
    {
        counter = Count();
        MakeRoom(table, counter);
        for (int i = 1; i <= counter; ++i) {
            TextRec& t = *table.Grow(i);
            Number(t.SheetCode);
            Line(); // the opening marker; what it holds does not matter
            t.Caption = Caption();
            Format(t);
        }
    }

    // A text's lines up to the closing marker, joined by CR LF. While the file holds them as they
    // are kept (undecoded, each break a CR LF) they are taken from it in one piece.
    std::string Caption()
    {
        std::string caption;
        size_t from = 0, to = 0;   // while inFile, the text so far is bytes_[from, to)
        bool inFile = true, first = true;
        while (!AtEnd()) {
            const size_t at = pos_;
            const std::string_view line = Line();
            if (line == TextMarker)
                break;
            const bool undecoded = line.data() == bytes_.data() + at;
            if (inFile && undecoded && (first || at == to + 2)) {
                if (first)
                    from = at;
                to = at + line.size();
            } else {
                if (inFile)
                    caption.assign(bytes_.substr(from, to - from));
                inFile = false;
                if (!first)
                    caption += "\r\n";
                caption += line;
            }
            first = false;
        }
        if (inFile)
            caption.assign(bytes_.substr(from, to - from));
        return caption;
    }

    void ReadAll(ProjectData& p)
    {
        ProjectTables& t = p.Tables;
        SpineSettings& s = p.Spine;
        SizeRecordTables(t, TableMoment::Reading);
        s = DefaultSpine();

        // Version 3 starts with the version; the older layout starts with the kind sum. A kind sum
        // of 3 cannot occur (the simple and the double cover exclude each other).
        const std::string first(Line());
        int16_t version = 0;
        p.Version3 = rt::ParseNumber(first, version) == rt::ParseResult::Ok && version == FileVersion;
        const std::string sumLine = p.Version3 ? std::string(Line()) : first;
        int16_t sum = 0;
        if (rt::ParseNumber(sumLine, sum) != rt::ParseResult::Ok || !IsAcceptedKindSum(sum))
            Fatal("Unknown combination of sheets: \"" + sumLine + "\"");
        p.KindSum = sum;

        s.FolderFontName = Line();
        s.FolderCaption = Line();
        s.FolderText = s.FolderCaption;
        if (p.Version3) {
            Number(s.FolderBackColor);
            Number(s.FolderForeColor);
            Number(s.FolderUnderline);
            Number(s.FolderItalic);
            Number(s.FolderBold);
            Number(s.FolderStrikethru);
            Number(s.FolderFontSize);
        }

        t.PicCount = Count();
        MakeRoom(t.PicRecs, t.PicCount);
        const int16_t nb = Count();
        for (int i = 0; i < nb; ++i) {
            const std::string kindLine(Line());
            int16_t k = 0;
            const rt::ParseResult r = rt::ParseNumber(kindLine, k);
            std::string name(Line());
            if (r == rt::ParseResult::Mismatch)
                Note("Type mismatch");
            else if (r == rt::ParseResult::Overflow || k < 1 || k > 16)
                Note("Subscript out of range: background of sheet kind " + kindLine);
            else
                p.BackgroundTable[static_cast<size_t>(k)] = BackRec{k, std::move(name)};
        }

        for (int i = 1; i <= t.PicCount; ++i) {
            PicRec& r = *t.PicRecs.Grow(i);
            Number(r.SheetCode);
            r.FileName = Line();
            Number(r.Top);
            Number(r.Left);
            Number(r.Width);
            Number(r.Height);
            if (p.Version3)
                Number(r.AutoScale);
        }

        Texts(t.ObjRecs, t.ObjCount);
        Texts(t.ObjInRecs, t.ObjInCount);

        t.CharFieldCount = Count();
        MakeRoom(t.CharFieldRecs, t.CharFieldCount);
        p.ListFileLines.reserve(static_cast<size_t>(t.CharFieldCount));
        for (int i = 1; i <= t.CharFieldCount; ++i) {
            CharFieldRec& r = *t.CharFieldRecs.Grow(i);
            Number(r.SheetCode);
            r.ListFile = Line();
            p.ListFileLines.push_back(line_);
            Format(r);
        }

        t.NumFieldCount = Count();
        MakeRoom(t.NumFieldRecs, t.NumFieldCount);
        for (int i = 1; i <= t.NumFieldCount; ++i) {
            NumFieldRec& r = *t.NumFieldRecs.Grow(i);
            Number(r.SheetCode);
            Number(r.Digits);
            Number(r.Value);
            Number(r.OnFolder);
            Format(r);
            if (r.OnFolder == 1)
                s.NumText = FormatFieldNumber(r.Value, r.Digits);
        }

        if (p.Version3)
            Number(s.SplineHidden);
        End();
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    int64_t line_ = 0;
    std::string decoded_;
    std::optional<ProjectFault> skipped_;
    ProjectFault damage_;
};

} // namespace

ParsedProject ParseProject(std::string_view bytes)
{
    return Reader(bytes).Run();
}

bool ComposeProject(int16_t kindSum, const SpineSettings& spine, const std::array<BackRec, 17>& backgrounds,
                    const ProjectTables& tables, std::string& bytes, std::string* refusal)
{
    const Parts project{kindSum, spine, backgrounds, tables};
    if (!CheckValues(project, refusal))
        return false;
    rt::TextFileWriter w("");
    w.Reserve(ExpectedSize(project));
    WriteProject(w, project);
    if (w.Contents().size() > MaxProjectFileBytes) {
        if (refusal)
            *refusal = "The project was not saved: it would make a file larger than " +
                       std::to_string(MaxProjectFileBytes / (1024 * 1024)) + " MiB, which cannot be opened again.";
        return false;
    }
    bytes = w.TakeContents();
    return true;
}

bool ComposeProject(const ProjectData& project, std::string& bytes, std::string* refusal)
{
    return ComposeProject(project.KindSum, project.Spine, project.BackgroundTable, project.Tables, bytes, refusal);
}

bool TextFitsProjectFile(std::string_view text) { return LinesFit(text, [] { return std::string(); }, nullptr); }
