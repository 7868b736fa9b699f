// Exporting the active sheet as a picture file: the sheet arranged as printing does, captured into
// the sheet's picture boxes, and written through its hidden converter.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Shared.h"
#include "runtime/MsgBox.h"
#include "runtime/Strings.h"
#include "sheet/PictFold.h"

namespace {

namespace fs = std::filesystem;

// The export types, as the extension that names each.
const char* const kTypes[] = {"bmp", "jpg", "eps", "tif"};

// The type an extension names ("jpg", ".JPEG", "tiff"...): one of kTypes, or empty.
std::string TypeOf(std::string extension)
{
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    extension = rt::LCase(extension);
    if (extension == "jpeg")
        return "jpg";
    if (extension == "tiff")
        return "tif";
    for (const char* type : kTypes)
        if (extension == type)
            return type;
    return {};
}

// The type the user chose: the chosen name's own, else the filter's (its default extension), else
// a bitmap, as the dialog proposes.
std::string ChosenType(const std::string& file, const std::string& filterExtension)
{
    if (std::string type = TypeOf(fs::path(file).extension().string()); !type.empty())
        return type;
    if (std::string type = TypeOf(filterExtension); !type.empty())
        return type;
    return "bmp";
}

}  // namespace

void PictFold::Export(rt::Form& frm)
{
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet || G.ExportFile.empty())
        return;
    rt::HandlerScope keep(*sheet);
    sheet->WindowState(rt::vbMaximized);
    sheet->Refresh();

    const std::string type = ChosenType(G.ExportFile, G.Dialogue1.DefaultExt);
    // Each file to write, with the box whose image it gets.
    std::vector<std::pair<std::string, rt::PictureBox*>> files;
    const int kind = sheet->Kind();
    if (kind == DoubleCover) {
        // Two files, one per layer, beside the chosen one: "1" and "2" followed by the chosen
        // name without its first character. The chosen name itself is not written.
        const fs::path folder = fs::path(G.ExportFile).parent_path();
        const std::string rest = rt::Trim(rt::Mid(G.ExportTitle, 2));
        sheet->ShowOwnPictures(false);
        sheet->Pictext.Visible(true);
        sheet->Refresh();
        sheet->Picture1.Picture(CaptureClient(frm).image);
        files.emplace_back((folder / ("1" + rest)).string(), &sheet->Picture1);

        sheet->ShowOwnPictures(true);
        sheet->Pictext.Visible(false);
        sheet->Refresh();
        sheet->Picture2.Move(0, 0, sheet->CSPicture1.Width(), sheet->CSPicture1.Height());
        sheet->Picture2.Picture(CaptureClient(frm).image);
        files.emplace_back((folder / ("2" + rest)).string(), &sheet->Picture2);
    } else {
        if (kind == CdRomLabel) {
            // The label's face alone: no background picture (a plain colour stays), no border.
            sheet->CSPicture1.SetBorderStyle(0);
            sheet->CSPicture1.SetPicture("");
            sheet->Refresh();
        }
        sheet->Picture1.Picture(CaptureClient(frm).image);
        if (kind == CdRomLabel)
            sheet->RestoreSurface();
        // A name without an extension gets the type's.
        std::string file = G.ExportFile;
        if (fs::path(file).extension().empty())
            file += "." + type;
        files.emplace_back(file, &sheet->Picture1);
    }

    plat::ImageMan& converter = sheet->ExportMan;
    for (const auto& [file, box] : files) {
        converter.SetImage(box->Image());
        converter.SetOverwrite(1);
        // The old converter's JPEG and EPS writers worked on 256 colours; bitmaps and TIFF keep
        // every colour.
        if (type == "jpg" || type == "eps")
            converter.ReduceTo(256);
        if (!converter.SaveAs(file, type)) {
            rt::MsgBox(file + "\n\n" + converter.LastError(), rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
            break;
        }
    }
    sheet->Refresh();
}
