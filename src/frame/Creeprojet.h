// The new-project dialog: a new project of chosen sheet kinds (tab 0), or an existing project
// file picked from drive, folder and file lists (tab 1). Shown modally by MDIForm1.Nouveau_Prj,
// which reads the answer from the shared state when the show returns:
//   - Command1 (new project): PrjDialogFlag 0, ProjectFile and OpenRequestFile "", ProjectModified 0,
//     the kind flags NewPrjSimple, NewPrjDouble, NewPrjJacket, NewPrjInside, NewPrjCDROM set;
//   - Command2 (open project): PrjDialogFlag -1, ProjectFile and OpenRequestFile the path typed or
//     clicked, PrjOpenRequest -1; the caller opens that file once the show has returned;
//   - closed any other way: nothing changed (PrjDialogFlag stays as the caller set it).
#pragma once
#include <cstdint>
#include <string>

#include "runtime/Controls.h"
#include "runtime/Form.h"

class Creeprojet : public rt::Form {
public:
    Creeprojet();

    rt::TabStrip SSTab1{*this, 2};
    // Tab 0: a new project.
    rt::Frame Frame1{*this, SSTab1.Page(0)};
    rt::OptionButton Simple{*this, Frame1};
    rt::OptionButton DOUBLEC{*this, Frame1};
    rt::OptionButton Option1{*this, Frame1};   // paper jacket
    rt::CheckBox Inside{*this, Frame1};
    rt::CheckBox CDROM{*this, Frame1};
    rt::Label Label1{*this, SSTab1.Page(0)};
    rt::PictureBox Picture1{*this, SSTab1.Page(0)};
    rt::CommandButton Command1{*this, SSTab1.Page(0)};
    // Tab 1: an existing project.
    rt::DriveListBox Drive1{*this, SSTab1.Page(1)};
    rt::DirListBox Dir1{*this, SSTab1.Page(1)};
    rt::FileListBox File1{*this, SSTab1.Page(1)};
    rt::TextBox Text1{*this, SSTab1.Page(1)};
    rt::CommandButton Command2{*this, SSTab1.Page(1)};
    // Out of sight below the client area: the two preview images.
    rt::PictureBox Picture2{*this};   // a cover
    rt::PictureBox Picture3{*this};   // a paper jacket

    // Event handlers, also called as procedures.
    void Command1_Click();
    void Command2_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();
    void Simple_Click();
    void DOUBLEC_Click();
    void Option1_Click();
    void Simple_MouseMove();
    void DOUBLEC_MouseMove();
    void Option1_MouseMove();
    void Inside_MouseMove();
    void CDROM_MouseMove();
    void Command1_MouseMove();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Paint() override;
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;

private:
    void DrawPreviews();
    void ShowPreview(bool jacket);
    void FollowJacket();
    bool ShowFolder(const std::string& folder);
};
