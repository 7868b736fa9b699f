// The main window's commands that are not written yet: each does nothing for now. Whoever writes
// one deletes its line here.
#include "frame/MDIForm1.h"

// --- preferences ---
void MDIForm1::PREFERENCE_Click() {}

// --- printing and export ---
void MDIForm1::curprt() {}
void MDIForm1::PrintProj() {}
void MDIForm1::PrintSelected() {}
void MDIForm1::HowMany() {}
void MDIForm1::Trois() {}
void MDIForm1::Un() {}
void MDIForm1::Quatre() {}
void MDIForm1::Deux() {}
void MDIForm1::PSP() {}
void MDIForm1::imprime_Click() {}
void MDIForm1::IMPPRJ_Click() {}
void MDIForm1::PRNSELECT_Click() {}
void MDIForm1::MPCS_Click() {}
void MDIForm1::MPPRJ_Click() {}
void MDIForm1::MFPrnSelect_Click() {}
void MDIForm1::SSCommand1_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand1_Click() {}
void MDIForm1::Exportshhet_Click() {}

// --- editing: insert, clipboard, stacking order ---
void MDIForm1::Insertext_Click() {}
void MDIForm1::SSCommand12_Click() {}
void MDIForm1::Txtfold_Click() {}
void MDIForm1::SSCommand15_Click() {}
void MDIForm1::Backpic_Click() {}
void MDIForm1::SSCommand14_Click() {}
void MDIForm1::InsertPic_Click() {}
void MDIForm1::SSCommand13_Click() {}
void MDIForm1::FieldCharacter_Click() {}
void MDIForm1::FDA_Click() {}
void MDIForm1::FieldNumeric_Click() {}
void MDIForm1::FDN_Click() {}
void MDIForm1::Copy_Clip() {}
void MDIForm1::Cut_Clip() {}
void MDIForm1::Paste_Clip() {}
void MDIForm1::ClipCopy_Click() {}
void MDIForm1::clipcut_Click() {}
void MDIForm1::Clipaste_Click() {}
void MDIForm1::copyobj_Click() {}
void MDIForm1::Cutobj_Click() {}
void MDIForm1::Pasteobj_Click() {}
void MDIForm1::MBTF_Click() {}
void MDIForm1::BTF_Click() {}
void MDIForm1::MSTB_Click() {}
void MDIForm1::CHGOrder_Click() {}

// --- object pop-ups ---
void MDIForm1::EditObj_Click() {}
void MDIForm1::DelOBJ_Click() {}
void MDIForm1::MoveObj_Click() {}
void MDIForm1::resObj_Click() {}
void MDIForm1::Picedit_Click() {}
void MDIForm1::DelPic_Click() {}
void MDIForm1::PicMove_Click() {}
void MDIForm1::PicRes_Click() {}
void MDIForm1::PicView_Click() {}
void MDIForm1::PicChg_Click() {}
void MDIForm1::voirnext_Click() {}
void MDIForm1::VoirPrevious_Click() {}
void MDIForm1::AAEdit_Click() {}
void MDIForm1::AADelete_Click() {}
void MDIForm1::AAMove_Click() {}
void MDIForm1::raz_Click() {}
void MDIForm1::Plus1_Click() {}
void MDIForm1::Moins1_Click() {}
void MDIForm1::Nedit_Click() {}
void MDIForm1::NDelete_Click() {}
void MDIForm1::Nmove_Click() {}

// --- the sheet's Tools pop-up, the layer button, the tool panel ---
void MDIForm1::PREVIEW_Click() {}
void MDIForm1::FMSP_Click() {}
void MDIForm1::FMSimple_Click() {}
void MDIForm1::FMDouble_Click() {}
void MDIForm1::FMInside_Click() {}
void MDIForm1::FMCDROM_Click() {}
void MDIForm1::ToolHide_Click() {}
void MDIForm1::Tools_Click() {}
void MDIForm1::SSCommand2_Click() {}

// --- window arrangement ---
void MDIForm1::Active_Windows() {}
void MDIForm1::WCasc_Click() {}
void MDIForm1::WtileH_Click() {}
void MDIForm1::WTILEV_Click() {}
void MDIForm1::SSCommand8_Click() {}
void MDIForm1::SSCommand9_Click() {}
void MDIForm1::SSCommand10_Click() {}

// --- nudge buttons and the step value ---
void MDIForm1::SSCommand4_Click() {}
void MDIForm1::SSCommand5_Click() {}
void MDIForm1::SSCommand6_Click() {}
void MDIForm1::SSCommand7_Click() {}
void MDIForm1::LU_Click() {}
void MDIForm1::RU_Click() {}
void MDIForm1::LD_Click() {}
void MDIForm1::RD_Click() {}
void MDIForm1::SSCommand4_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand5_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand6_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand4_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand5_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand6_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand7_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::Stepping_Change() {}
void MDIForm1::MHSlide1_Change() {}
void MDIForm1::MHSlide1_Scroll() {}
