// The records behind every object of every sheet, the tables that hold them, and the spine
// settings: what a project is made of.
#pragma once
#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Kind code of a sheet: a window's Tag, every record's SheetCode, SheetKindCode.
enum SheetKind : int16_t {
    SimpleCover = 1,
    DoubleCover = 2,
    InsideCover = 4,
    CdRomLabel = 8,
    NoSheetPending = 15,
    PaperJacket = 16,
};

// Print bits: the coding of PrintMask and SavedPrintMask, not the same as SheetKind.
enum PrintBit : int16_t {
    PrintDoubleCover = 1,
    PrintCdRomLabel = 2,
    PrintSimpleCover = 4,
    PrintInsideCover = 8,
    PrintPaperJacket = 16,
};

// The five kinds a sheet can have, in the order of their codes.
constexpr int16_t SheetKinds[5] = {SimpleCover, DoubleCover, InsideCover, CdRomLabel, PaperJacket};

// The print bit of a sheet kind; 0 for anything that is not a sheet kind.
constexpr int16_t PrintBitOf(int kind)
{
    switch (kind) {
    case SimpleCover: return PrintSimpleCover;
    case DoubleCover: return PrintDoubleCover;
    case InsideCover: return PrintInsideCover;
    case CdRomLabel: return PrintCdRomLabel;
    case PaperJacket: return PrintPaperJacket;
    default: return 0;
    }
}

// The index in SheetKindNames of a kind's window caption (1 to 5); 0 for anything else. Add 5 for
// the caption's ending as the main window shows it while the sheet is maximised.
constexpr int SheetKindNameIndex(int kind)
{
    switch (kind) {
    case SimpleCover: return 1;
    case DoubleCover: return 2;
    case PaperJacket: return 3;
    case CdRomLabel: return 4;
    case InsideCover: return 5;
    default: return 0;
    }
}

// The kind sums a project file may hold: one cover at most (simple, double or jacket), the inside
// cover never with the jacket. 0, a project without sheets, is accepted too.
constexpr bool IsAcceptedKindSum(int sum)
{
    switch (sum) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 12: case 13: case 14:
    case 16: case 24:
        return true;
    default:
        return false;
    }
}

// The look and place of a text, a character field or a numeric field, in file order.
struct TextFormat {
    std::string FontName;      // empty: no font chosen yet
    int16_t FontSize = 0;      // points, whole
    int16_t FontBold = 0;      // -1/0
    int16_t FontItalic = 0;
    int16_t FontStrikethru = 0;
    int32_t FontUnderline = 0; // 32 bits wide, unlike the flags before it
    int32_t ForeColor = 0;     // colour number, red in the lowest byte
    int16_t BackStyle = 0;     // 0 transparent, 1 opaque
    int16_t BorderStyle = 0;   // 0 none, 1 single line
    int32_t BackColor = 0;
    int16_t Alignment = 0;     // 0 left, 1 right, 2 centre
    int16_t Top = 0;           // twips
    int16_t Left = 0;
    int16_t Width = 0;
    int16_t Height = 0;
};

struct TextRec : TextFormat {
    int16_t SheetCode = 0;
    std::string Caption;       // lines separated by CR LF; empty marks a deleted slot
};

struct CharFieldRec : TextFormat {
    int16_t SheetCode = 0;
    std::string ListFile;      // the field's value-list file
    std::string Caption;       // the value shown now; not stored in the project file
};

struct NumFieldRec : TextFormat {
    int16_t SheetCode = 0;
    int16_t Digits = 0;        // 1 to 4
    int16_t Value = 0;         // 0 marks a deleted slot
    int16_t OnFolder = 0;      // 1: the number is appended to the spine text
};

struct PicRec {
    int16_t SheetCode = 0;
    std::string FileName;      // empty marks a deleted slot
    int16_t Top = 0;
    int16_t Left = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t AutoScale = 0;     // display mode 1 or 2; 0 from files of the older layout
};

struct BackRec {
    int16_t SheetCode = 0;
    std::string FileName;      // empty, a picture path, or "~" and a decimal colour number
};

// Whether a record's slot is free: never used, or its object deleted. The project file holds only
// the records that are not, and only they are shown on their sheets. A character field without a
// value is not free while it has a list (one that could not be read when the project was opened):
// deleting a field empties both.
inline bool IsFree(const TextRec& r) { return r.Caption.empty(); }
inline bool IsFree(const CharFieldRec& r) { return r.Caption.empty() && r.ListFile.empty(); }
inline bool IsFree(const NumFieldRec& r) { return r.Value == 0; }
inline bool IsFree(const PicRec& r) { return r.FileName.empty(); }

// The number shown by a numeric field: leading zeros to `digits` digits (1 to 4), longer numbers in
// full; empty for any other number of digits.
std::string FormatFieldNumber(int32_t value, int16_t digits);
// The Value a number text gives a numeric field: the number it begins with, a half rounded to the
// even whole number. None when that is 0 (a field never takes 0, which frees it), when the text
// begins with no number, or when the number does not fit the 16-bit Value.
std::optional<int16_t> FieldNumberOf(std::string_view text);

// Highest index a record table can reach: the counters are 16-bit.
constexpr int RecordLimit = 32767;

// A control's position or size as a record's 16-bit geometry field holds it: rounded to whole
// twips and held within the field's range, so a label measured past 32767 twips is stored at 32767
// instead of wrapping round to a negative size.
int16_t Twips16(double twips);

// A record table: element 0 is never used, records live at 1 to UBound(). It grows on demand up
// to the 16-bit counters' limit, so a long editing session never runs out of slots; an insert
// that would pass RecordLimit is refused by its caller.
template <class T>
class RecordTable {
public:
    static constexpr int Limit = RecordLimit;

    // Empties the table and gives it the bounds 0 to upper (upper clamped to 0 to Limit).
    void Resize(int upper)
    {
        upper = upper < 0 ? 0 : upper > Limit ? Limit : upper;
        rows_.assign(static_cast<size_t>(upper) + 1, T{});
    }
    int UBound() const { return static_cast<int>(rows_.size()) - 1; }

    // The record at i, or nullptr outside the table's present bounds.
    T* Find(int i) { return i >= 0 && i <= UBound() ? &rows_[static_cast<size_t>(i)] : nullptr; }
    const T* Find(int i) const { return i >= 0 && i <= UBound() ? &rows_[static_cast<size_t>(i)] : nullptr; }

    // The record at i, growing the table to reach it; nullptr when i is outside 1 to Limit.
    T* Grow(int i)
    {
        if (i < 1 || i > Limit)
            return nullptr;
        if (i > UBound())
            rows_.resize(static_cast<size_t>(i) + 1);
        return &rows_[static_cast<size_t>(i)];
    }

private:
    std::vector<T> rows_ = std::vector<T>(1);
};

// The five record tables with their counters. Element 0 of each is never used; a counter holds the
// highest index used, shared by all sheets.
struct ProjectTables {
    RecordTable<TextRec> ObjRecs;        // sheet layer texts, control array OBJ
    RecordTable<TextRec> ObjInRecs;      // Pictext layer texts, control array OBJIN
    RecordTable<CharFieldRec> CharFieldRecs;
    RecordTable<NumFieldRec> NumFieldRecs;
    RecordTable<PicRec> PicRecs;
    int16_t ObjCount = 0, ObjInCount = 0, CharFieldCount = 0, NumFieldCount = 0, PicCount = 0;
};

// The three moments at which the record tables are sized, each emptying them (the counters keep
// their values). The tables grow on demand beyond these bounds.
enum class TableMoment { Startup, NewProject, Reading };
void SizeRecordTables(ProjectTables& tables, TableMoment moment);

// The spine strips of the inside cover: the text, the number of the numeric field linked to the
// spine, and how they are drawn.
struct SpineSettings {
    std::string FolderText, NumText, FolderCaption;
    std::string FolderFontName;
    int32_t FolderFontSize = 0;
    int32_t FolderBold = 0;              // -1/0, 32 bits
    uint8_t FolderItalic = 0, FolderUnderline = 0, FolderStrikethru = 0;   // 255/0
    int32_t FolderForeColor = 0, FolderBackColor = 0;
    int16_t SplineHidden = 0;            // -1 hidden; anything else shown
};

// The spine of a project that has none yet: no text, no number, default font, white strip, black
// text, 8 points, shown.
SpineSettings DefaultSpine();
