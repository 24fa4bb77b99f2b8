#pragma once
// The dialogs of the library, one START routine each: it takes the member's arguments, shows its dialog modally
// and writes the results back. FORMSClS forwards to these.
#include "FORMSDLL/FORMSClS.h"
#include "state/Prompts.h"

class QPushButton;
class QWidget;

namespace formsdll::forms {

void StartOpenProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL, int16_t& MnuItm);
void StartNewProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL);
void StartCopyFromProject(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL);
void StartSelectFile(std::string& MT, std::string& sfile1, int16_t& BFROM, PromptArray& PGNRL);
void StartSelectPath(std::string& MT, std::string& SPath1, int16_t& BFROM, PromptArray& PGNRL);
void StartInputBox(int16_t& strnuminp, std::string& lenginp, std::string& titlep, std::string& lbcap, int16_t& BFLG,
                   float& C0inp1, std::string& Vinp1, PromptArray& PGNRL);
void StartUserResponse(int16_t& NoItems1, int16_t& Cmdslcted1, PromptArray& CmdCap1, float& LocX1, float& LocY1);
void StartOptionPicker(int16_t& NoItems1, int16_t& DEFOPTINDEX1, int16_t& ITEMOPTINDEX1, PromptArray& CAPOPT1,
                       int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1);
void StartCheckListPicker(int16_t& NoItems1, IntArray& DEFCHKINDX1, IntArray& OPTINDX1, PromptArray& CAPOPT1,
                          int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1);
void StartListPicker(int16_t& NoItems1, VariantTable& LISTITEMS1, IntArray& DEFSELECT1, std::string& TITLELIST1,
                     int16_t& BFLG, IntArray& ITEMINDEX1, PromptArray& PGNRL, int16_t& KeepUpSpace1, float& WIDTHMDI1);
void StartFilePrinter(int16_t& PrtFilePrt, int16_t& FilApndRplac, std::string& PrtFILeN, int16_t& BFROM,
                      PromptArray& PGNRL);
// kind 0: column report viewer (cells), 1: viewer with head lines (whole lines), 2: plain viewer.
void StartReportViewer(int kind, std::string& MT, std::string& SHOWASCIFILE1, int16_t headLines, int16_t KeepUpSpace1,
                       int16_t DownLocation1, int32_t FormBacColr1);
void StartFieldPage(int16_t& BACKFLAG1, int16_t& GINPlines1, PromptArray& GINPlin1, SingleArray& GINPno1,
                    PromptArray& GINPstr1, PromptArray& GINPSN1, PromptArray& GINPLABEL1, PromptArray& PGNRL);
void StartGraphicsOptionPicker(int16_t& BACKFLAG1, int16_t& GIPC91, int16_t& GWD81, std::string& GC1,
                               PromptArray& GLBGRP1, PromptArray& GWLN1, PromptArray& PGNRL);
void StartGraphicsMessage(int16_t& BACKFLAG1, std::string& GMaseg1, PromptArray& PGNRL);
void StartGraphicsListPicker(int16_t& BACKFLAG1, int16_t& NoItems1, std::string& NMBOX1, PromptArray& WLN1,
                             int16_t& GIPC91, std::string& GC1, PromptArray& GLBGNRL1);

// The symbol picker: BACKFLAG1 1 with the chosen place in the sorted list, name, factors and angle; 0 after
// Cancel with everything unchanged.
void StartSymbolPicker(float& SS3, float& DXY, std::string& SYMDIR1, int16_t& BACKFLAG1, int16_t& GIPC91,
                       std::string& GC1, float& GSI11, float& GSI21, float& GROT1, float& INCH1, int16_t& NoItems1,
                       PromptArray& WLN1, SingleTable& GenTbpl1, PromptArray& GLBGNRL1, LongArray& PenColor1);

// The line-type picker: BACKDASH1 in the start style, out the chosen style 0..6 or -1 after Cancel.
void StartLineTypePicker(int16_t& BACKDASH1);

// A push button of a dialog; a default button is pressed by Enter anywhere in the dialog.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool isDefault = false);

} // namespace formsdll::forms
