// What the text dialog's tests stand on: the dialog driven as its callers drive it (the shared
// state set, the dialog touched, shown modally and answered), the message tables filled with their
// item numbers ("M43", "T18"), and the person's side scripted: message boxes, the font, colour and
// file windows, the screen.
#pragma once
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Shared.h"
#include "dialogs/TXTFORM.h"
#include "runtime/Form.h"
#include "support/FakeColorDialog.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeFontDialog.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScreen.h"
#include "support/Modal.h"
#include "support/PersonActions.h"

namespace text_dialog_test {

using Layer = TXTFORM::Layer;

class TextDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ResetShared();
        for (size_t i = 1; i < G.Messages.size(); ++i)
            G.Messages[i] = "M" + std::to_string(i);
        for (size_t i = 1; i < G.ToolTips.size(); ++i)
            G.ToolTips[i] = "T" + std::to_string(i);
        G.Messages[Msg::TextFileFilter] = "Text (*.txt)|*.txt|All files (*.*)|*.*";
    }
    void TearDown() override
    {
        rt::ResetForms();
        ResetShared();
    }

    static TXTFORM& Dlg() { return rt::Default<TXTFORM>(); }

    static TextRec& Rec(Layer layer, int index) { return *(layer == Layer::Sheet ? G.ObjRecs : G.ObjInRecs).Grow(index); }

    // Object mode on record `index` of `layer`, as an insertion or an edit sets it up; builds the
    // dialog.
    static TXTFORM& Editing(Layer layer, int16_t index, const std::string& text = "")
    {
        G.FolderTextMode = 0;
        G.TextBuffer = text;
        G.CurIndex = index;
        Rec(layer, index);
        Dlg().EditedLayer = layer;
        Dlg().Load();
        return Dlg();
    }

    // Spine mode with the spine text `text`, as the spine-text command sets it up; builds the dialog.
    static TXTFORM& EditingSpine(const std::string& text, const std::string& textBuffer = "ZIRKA")
    {
        G.FolderTextMode = -1;
        G.InsertKind = 2;
        G.FolderText = text;
        G.TextBuffer = textBuffer;
        Dlg().Load();
        return Dlg();
    }

    // Shows the dialog modally; `answer` ends it with OK or Cancel.
    static void Run(const std::function<void(TXTFORM&)>& answer) { run_dialog<TXTFORM>(Dlg(), answer); }

    std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

    QTemporaryDir dir_;
    FakeScreenGuard screen_;
    FakeMsgBoxGuard boxes_;
    FakeFontDialogGuard fonts_;
    FakeColorDialogGuard colours_;
    FakeCommonDialogGuard files_;
};

} // namespace text_dialog_test
