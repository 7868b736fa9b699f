// The common dialog's Open and Save, in the old control's shape: set Filter ("Name|*.ext|..."),
// DefaultExt, InitDir, FileName and Flags, call ShowOpen or ShowSave, read FileName and FileTitle.
// The control keeps its last file name and folder between uses. Cancel is a result (false), not an
// error. Open gives only a file that exists.
// Its font and colour windows likewise: set the font properties (or Color), call ShowFont or
// ShowColor, read them back; a cancelled window changes none of them.
//
// The windows themselves are services (CommonDialogService, FontDialogService in
// runtime/FontDialog.h, ColorDialogService in runtime/ColorDialog.h), so tests answer them from a
// script.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// Flags of the old control (only those with an effect here are honoured; the rest are accepted).
constexpr int32_t cdlOFNReadOnly = 0x1;
constexpr int32_t cdlOFNOverwritePrompt = 0x2;
constexpr int32_t cdlOFNHideReadOnly = 0x4;
constexpr int32_t cdlOFNNoChangeDir = 0x8;
constexpr int32_t cdlOFNPathMustExist = 0x800;
constexpr int32_t cdlOFNFileMustExist = 0x1000;
constexpr int32_t cdlOFNCreatePrompt = 0x2000;
constexpr int32_t cdlOFNNoReadOnlyReturn = 0x8000;
constexpr int32_t cdlOFNExplorer = 0x80000;
constexpr int32_t cdlOFNNoDereferenceLinks = 0x100000;
constexpr int32_t cdlOFNLongNames = 0x200000;
// Font window flags: CFLimitSize makes Min and Max the size limits; the others are what this
// window always does (screen and printer fonts are one list here, the effects are always offered,
// and only a listed family or the one it started with can be chosen).
constexpr int32_t cdlCFScreenFonts = 0x1;
constexpr int32_t cdlCFPrinterFonts = 0x2;
constexpr int32_t cdlCFBoth = 0x3;
constexpr int32_t cdlCFEffects = 0x100;
constexpr int32_t cdlCFApply = 0x200;
constexpr int32_t cdlCFLimitSize = 0x2000;
constexpr int32_t cdlCFForceFontExist = 0x10000;
// Colour window flags: CCRGBInit starts it from Color (else from black); it always opens full.
constexpr int32_t cdlCCRGBInit = 0x1;
constexpr int32_t cdlCCFullOpen = 0x2;

struct FileFilter {
    std::string Description;           // as the user reads it, e.g. "Project (*.prj)"
    std::vector<std::string> Patterns; // e.g. "*.prj"
};

// "Project (*.prj)|*.prj|All Files (*.*)|*.*" as its pairs; patterns split at ';'.
std::vector<FileFilter> ParseFilter(const std::string& filter);

enum class FileDialogMode { Open, Save };

// What the window is asked to show.
struct FileDialogRequest {
    FileDialogMode Mode = FileDialogMode::Open;
    std::string Title;                 // empty: the window's usual title
    std::vector<FileFilter> Filters;
    int FilterIndex = 1;               // 1-based
    std::string Folder;                // where it opens
    std::string FileName;              // the name it proposes, without a folder
    std::string DefaultExt;            // without the dot; a name typed without one gets one (below)
    bool ConfirmOverwrite = false;     // Save: ask before replacing an existing file
    bool PathMustExist = false;        // Save: only a name in a folder that exists is accepted
    bool ResolveLinks = true;
};

// The extension Save gives a name typed without one: that of the filter picked (1-based) when its
// first pattern names one ("*.jpg": "jpg"), else DefaultExt; none when DefaultExt is empty.
std::string SuffixFor(const FileDialogRequest& request, int filterIndex);

struct FileDialogAnswer {
    bool Accepted = false;
    std::string Path;                  // the full path chosen
    int FilterIndex = 1;
};

class CommonDialogService {
public:
    virtual ~CommonDialogService() = default;
    // Shows the Open or Save window modally. For Open only an existing file can be accepted.
    virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
};

// The service in use: Qt's file dialog unless a test installed another.
CommonDialogService& CommonDialogs();
// Installs a service and returns the one it replaces; nullptr puts the Qt one back.
std::unique_ptr<CommonDialogService> SetCommonDialogService(std::unique_ptr<CommonDialogService> service);

// One common dialog control. Plain data plus the two calls; copyable.
class CommonDialog {
public:
    std::string DialogTitle;
    std::string Filter;
    int16_t FilterIndex = 1;
    std::string DefaultExt;            // "prj" or ".prj"
    std::string InitDir;
    std::string FileName;              // in: proposed name or path; out: the full path chosen
    std::string FileTitle;             // out: the chosen name without its folder
    int32_t Flags = 0;
    // The font window's values, in and out.
    std::string FontName;
    float FontSize = 0;                // points
    bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
    int32_t Color = 0;                 // the font's colour, and the colour window's
    int16_t Min = 0, Max = 0;          // size limits in points, with cdlCFLimitSize

    // False when the user cancelled; FileName and FileTitle are then unchanged. With
    // cdlOFNPathMustExist a Save gives only a name in a folder that exists.
    bool ShowOpen();
    bool ShowSave();
    // The font window (runtime/FontDialog.cpp), offering `families`; false when cancelled, the
    // values then unchanged.
    // Without cdlCFLimitSize (or with limits that make no range) sizes go from 8 to 72 points.
    bool ShowFont(const std::vector<std::string>& families);
    // The colour window (runtime/ColorDialog.cpp); false when cancelled, Color then unchanged.
    bool ShowColor();

    // The request the next show would make (where it opens, what it proposes).
    FileDialogRequest Request(FileDialogMode mode) const;

private:
    bool Show(FileDialogMode mode);
    std::string lastFolder_;
};

} // namespace rt
