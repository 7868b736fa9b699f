/*
 * Turns a numbered sequence of text items into the program's visible wording. ReadMessageFile
 * steps through every position in order and hands each one to Deliver, which picks the destination
 * from the item's number alone: a shared table in G, a caption or splash text sent through the
 * MessageSink, or both. Tool tips take two steps, since Deliver only stores them and ApplyToolTips
 * later pushes them to the buttons, so the read has to come first.
 */
#include "frame/MessageFile.h"

#include <array>
#include <iostream>

#include "app/Shared.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

namespace {

// Items 10 to 54, one main-window menu entry each; "" marks the two items read and not used.
constexpr std::array<std::string_view, 45> menuEntries = {
    "MFile",      "newsheet",  "Openfile",  "MCURPROJ",      "AddForm",      "Mremove",
    "savefilefirst", "saveas", "Exportshhet", "Capture",     "imprime",      "IMPPRJ",
    "PRNSELECT",  "PRTFNTCAT", "PRTPICCAT", "PREFERENCE",    "quit",         "Medit",
    "ClipCopy",   "clipcut",   "Clipaste",  "mtools",        "Minsert",      "Backpic",
    "InsertPic",  "Insertxt",  "Insertext", "Txtfold",       "MneuField",    "FieldCharacter",
    "FieldNumeric", "MBTF",    "MSTB",      "Tools",         "Mwind",        "WCasc",
    "WtileH",     "WTILEV",    "ArrIcons",  "Mhelp",         "Helpprog",     "Tutorial",
    "",           "",          "about",
};

// Items 55 to 66: one text for the like entry of several pop-ups.
const std::array<std::vector<std::string_view>, 12> popupEntries = {{
    {"EditObj", "Picedit", "AAEdit", "Nedit"},
    {"DelOBJ", "DelPic", "AADelete", "NDelete"},
    {"MoveObj", "PicMove", "AAMove", "Nmove"},
    {"resObj", "PicRes"},
    {"PicChg"},
    {"ToolHide"},
    {"MPCS"},
    {"MPPRJ"},
    {"MFPrnSelect"},
    {"voirnext", "Plus1"},
    {"VoirPrevious", "Moins1"},
    {"raz"},
}};

void SetCaptionFromScratch(MessageSink& sink, std::string_view entry, const std::string& item)
{
    // The sink receives a reference to the shared scratch text, which the next caption item
    // overwrites.
    G.MsgScratch = item;
    sink.SetCaption(entry, G.MsgScratch);
}

// The tests are upper bounds tried in rising order, so each branch relies on the ones before it
// having taken the smaller numbers. Moving a bound also shifts the offsets in the branches, and n
// must stay within 1 to MessageFileItems.
void Deliver(int n, const std::string& item, MessageSink& sink)
{
    if (n <= 4) {
        sink.SplashText(n, item);
    } else if (n <= 9) {
        // Items 5 to 9 land in entries 1 to 5. The endings and captions wait for item 9 because
        // they need all five names; entry 0 stays untouched.
        G.SheetKindNames[n - 4] = item;
        if (n == 9) {
            // The endings a maximised sheet leaves on the main window's caption.
            for (int k = 1; k <= 5; ++k)
                G.SheetKindNames[k + 5] = rt::Right(G.SheetKindNames[k], 3) + "]";
            // Four of the five kinds have an add entry to caption; the paper jacket's name is only
            // stored.
            sink.SetCaption("AdFrmSimpl", G.SheetKindNames[SheetKindName::SimpleCover]);
            sink.SetCaption("AdFrmDbl", G.SheetKindNames[SheetKindName::DoubleCover]);
            sink.SetCaption("AdFrmCDR", G.SheetKindNames[SheetKindName::CdRomLabel]);
            sink.SetCaption("AdFrmIns", G.SheetKindNames[SheetKindName::InsideCover]);
        }
    } else if (n <= 54) {
        // Item 10 reads index 0, "MFile", and item 54 reads index 44, "about". Items 52 and 53
        // meet the empty names and set no caption.
        const std::string_view entry = menuEntries[n - 10];
        G.MsgScratch = item;
        if (!entry.empty())
            sink.SetCaption(entry, G.MsgScratch);
    } else if (n <= 66) {
        G.MsgScratch = item;
        for (std::string_view entry : popupEntries[n - 55])
            sink.SetCaption(entry, G.MsgScratch);
    } else if (n <= 68) {
        // Item 67 fills entry 1 and item 68 entry 2, yet the caption set at 68 is entry 1, the
        // text of item 67.
        G.StretchCaptions[n - 66] = item;
        if (n == 68)
            sink.SetCaption("PicView", G.StretchCaptions[StretchCaption::Stretch]);
    } else if (n <= 94) {
        // Item 69 becomes tip 1 and item 94 tip 26.
        G.ToolTips[n - 68] = item;
    } else if (n <= 170) {
        G.Messages[n - 94] = item;
    } else if (n == 171) {
        G.SplineCaptions[SplineCaption::Hide] = item;
        sink.SetCaption("FMSP", G.SplineCaptions[SplineCaption::Hide]);
    } else if (n == 172) {
        G.SplineCaptions[SplineCaption::Show] = item;
    } else if (n == 173) {
        SetCaptionFromScratch(sink, "PREVIEW", item);
    } else if (n == 174) {
        SetCaptionFromScratch(sink, "ScanSel", item);
    } else if (n == 175) {
        // Kept for every later build of the selector too: start-up unloads the one it captions.
        G.ScannerCaption = item;
        SetCaptionFromScratch(sink, "PICSELECT.Scanner", item);
    } else {
        // Items 171 to 175 go elsewhere, so the offset grows by five from 94 to 99: item 176 is
        // message 77 and item 185 message 86.
        G.Messages[n - 99] = item;
    }
}

} // namespace

std::string MessageFilePath(const std::string& programFolder)
{
    if (!programFolder.empty() && programFolder.back() == '/')
        return programFolder + "Default.msg";
    return programFolder + "/Default.msg";
}

int ReadMessageFile(const std::string& path, MessageSink& sink)
{
    rt::TextFileReader reader;
    std::string error;
    const bool opened = reader.Open(path, &error);
    // A failed open starts with reading off, so the loop never touches the reader and delivers 185
    // empty texts.
    bool reading = opened;
    int read = 0;
    // Every position is delivered, read or not, so that nothing keeps a design-time text when
    // the file is missing or short.
    for (int n = 1; n <= MessageFileItems; ++n) {
        std::string item;
        if (reading && !reader.Eof() && reader.InputItem(item))
            ++read;
        else {
            // The first failure ends reading for good. A later item can then never slip into an
            // earlier position, and the count is also the number of the last item read.
            reading = false;
            // Drops whatever a failed read may have left in the item.
            item.clear();
        }
        Deliver(n, item, sink);
    }
    // No message box: nothing could be worded without the file. One line so the fault shows.
    if (!opened)
        std::cerr << "Kestrova: cannot read the message file " << path << " (" << error
                  << "); menus, tips and messages are left empty.\n";
    else if (read < MessageFileItems) {
        const auto e = reader.LastError();
        if (e == rt::TextFileReader::Error::TooLong || e == rt::TextFileReader::Error::Io)
            std::cerr << "Kestrova: the message file " << path << " cannot be read past item "
                      << read << " (" << reader.ErrorText()
                      << "); the texts after it are left empty.\n";
        else
            std::cerr << "Kestrova: the message file " << path << " holds only " << read << " of "
                      << MessageFileItems << " items; the texts after them are left empty.\n";
    }
    return read;
}

const std::vector<ToolTipSlot>& ToolTipSlots()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ToolTipSlot> table = {
        {Tip::NewProject, "newprj"},        {Tip::OpenProject, "openprj"},
        {Tip::SaveProject, "Saveprj"},      {Tip::AddSheet, "AddSheet"},
        {Tip::RemoveSheet, "removesheet"},  {Tip::Copy, "copyobj"},
        {Tip::Cut, "Cutobj"},               {Tip::Paste, "Pasteobj"},
        {Tip::BringToFront, "BTF"},         {Tip::SendToBack, "CHGOrder"},
        {Tip::Print, "SSCommand1"},         {Tip::NewBackground, "SSCommand14"},
        {Tip::InsertText, "SSCommand12"},   {Tip::SpineText, "SSCommand15"},
        {Tip::Layer, "SSCommand2"},         {Tip::InsertPicture, "SSCommand13"},
        {Tip::Up, "SSCommand4"},            {Tip::Left, "SSCommand7"},
        {Tip::Right, "SSCommand6"},         {Tip::Down, "SSCommand5"},
        {Tip::TileHorizontally, "SSCommand9"}, {Tip::TileVertically, "SSCommand10"},
        {Tip::Cascade, "SSCommand8"},       {Tip::Help, "SSCommand11"},
        {Tip::NumericField, "FDN"},         {Tip::CharacterField, "FDA"},
    };
    return table;
}

void ApplyToolTips(MessageSink& sink)
{
    for (const ToolTipSlot& slot : ToolTipSlots())
        sink.SetToolTip(slot.Button, G.ToolTips[slot.Tip]);
}
