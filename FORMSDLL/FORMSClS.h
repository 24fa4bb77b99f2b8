#pragma once
// QezForms: the standard dialogs of the suite behind one class, FORMSClS.
//
// Every member but CHekSymboleBefDrawing shows one modal dialog and returns only after it has closed; results
// and the accepted flag come back in the by-reference arguments. No member returns a value of its own.
//
// Argument conventions (the same in every member):
// - Integer arguments are int16_t, Long arguments int32_t, Single arguments float.
// - Texts are std::string holding single-byte text in the current code page, as the records hold them.
// - Arrays are 1-based std::vectors: element 0 is unused and the upper bound is size() - 1, so an array with
//   elements 1..n has size n + 1. The library reads elements 1..upper bound of what it is given.
// - PGNRL / GLBGNRL1 is the caller's prompt array (the main program passes state::Prompts.Global); prompt n is
//   element n. Prompt 35 captions every OK button and prompt 36 every Cancel button that a dialog captions.
// - Paths use "/" (a "\" given by a caller is read as "/"). Folder results carry no trailing "/" except "/".
// - A limit the caller must respect (a prompt array above 120 elements, more than 10 fields or buttons, more
//   than 20 options ...) makes the member throw platform::RuntimeError(platform::ErrSubscript) before any window opens.
#include "state/Prompts.h"
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Symbols the library offers to the program (default visibility on this platform).
#define QEZFORMS_EXPORT Q_DECL_EXPORT

namespace formsdll {
using PromptArray = std::vector<std::string>;           // 1-based texts
using IntArray = std::vector<int16_t>;                   // 1-based Integer array
using SingleArray = std::vector<float>;                  // 1-based Single array
using LongArray = std::vector<int32_t>;                  // 1-based Long array
using SingleTable = std::vector<std::vector<float>>;     // [row][column], both 1-based
// A table of variants, [row][column] both 1-based, each value already as its text (a number as platform::CStr gives it).
using VariantTable = std::vector<std::vector<std::string>>;

class QEZFORMS_EXPORT FORMSClS {
public:
    virtual ~FORMSClS() = default;

    // 1. Reads the header record of SYMDIR1/FTIT.Sym (no window). FTIT comes back trimmed. erri 1 with the symbol's
    //    window (WMS1, WMS2 = point 1; WMS3, WMS4 = point 2) and insertion point (XMI, YMI = point 3), else 0.
    //    A zero-length symbol file is deleted.
    virtual void CHekSymboleBefDrawing(std::string& SYMDIR1, std::string& FTIT, float& XMI, float& YMI, float& WMS1,
                                       float& WMS2, float& WMS3, float& WMS4, int16_t& erri) = 0;
    // 2. Drawing option picker: GWD81 options (GWLN1), up to 15 as buttons, more as a list; heading GC1 or
    //    GLBGRP1(3). GIPC91 in: start option, out: chosen option. BACKFLAG1 0 chosen, 27 cancelled.
    virtual void CLS_GRP_UT07(int16_t& BACKFLAG1, int16_t& GIPC91, int16_t& GWD81, std::string& GC1,
                              PromptArray& GLBGRP1, PromptArray& GWLN1, PromptArray& PGNRL) = 0;
    // 3. Drawing message box showing GMaseg1; BACKFLAG1 always 0.
    virtual void CLS_GRP_UT08(int16_t& BACKFLAG1, std::string& GMaseg1, PromptArray& PGNRL) = 0;
    // 4. Field input page: GINPlines1 fields (1..10) with labels GINPlin1, values GINPno1 / texts GINPstr1 and
    //    templates GINPSN1 ("K,WW.D,@1:min,@2:max"). BACKFLAG1 1 after OK (values edited), 0 after Cancel.
    virtual void CLS_GRP_UT02(int16_t& BACKFLAG1, int16_t& GINPlines1, PromptArray& GINPlin1,
                              formsdll::SingleArray& GINPno1, PromptArray& GINPstr1, PromptArray& GINPSN1,
                              PromptArray& GINPLABEL1, PromptArray& PGNRL) = 0;
    // 5. Drawing list picker: NoItems1 items WLN1 under heading NMBOX1; GIPC91 start/chosen number, GC1 chosen
    //    text. BACKFLAG1 1 chosen, 0 cancelled.
    virtual void CLS_GRP_UT09(int16_t& BACKFLAG1, int16_t& NoItems1, std::string& NMBOX1, PromptArray& WLN1,
                              int16_t& GIPC91, std::string& GC1, PromptArray& GLBGNRL1) = 0;
    // 6. Symbol picker over the NoItems1 names WLN1 of folder SYMDIR1, listed sorted, GC1 preselected (any case,
    //    blanks ignored), with a preview at SS3 and DXY world units per picture unit. GSI11, GSI21 factors H, V
    //    (0 means 1) and GROT1 rotation R. BACKFLAG1 1 after OK with GIPC91 the place in the sorted list, GC1, H,
    //    V and R; 0 after Cancel or Esc with everything unchanged. INCH1 and GenTbpl1 are not read.
    virtual void CLS_GRP_UT10(float& SS3, float& DXY, std::string& SYMDIR1, int16_t& BACKFLAG1, int16_t& GIPC91,
                              std::string& GC1, float& GSI11, float& GSI21, float& GROT1, float& INCH1,
                              int16_t& NoItems1, PromptArray& WLN1, formsdll::SingleTable& GenTbpl1,
                              PromptArray& GLBGNRL1, formsdll::LongArray& PenColor1) = 0;
    // 7. Line-type picker. Stores WCADIPATH1 and CH1 for the library (CH1 decides the label font); BACKDASH1 in:
    //    the style shown chosen (0..6), out: the chosen style, or -1 after Cancel or Esc.
    virtual void CLS_GRP_UT01(int16_t& BACKDASH1, PromptArray& PGNRL, std::string& WCADIPATH1, std::string& CH1) = 0;
    // 8. Open (MnuItm 1) or delete (MnuItm 2) a project folder "<name>.prj" of the projects folder MT.
    //    COPFF in: the current project's folder name; out: the chosen "<name>.prj", empty after Cancel.
    //    BFROM 1 after a project was chosen for opening, else 0.
    virtual void OPENPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL,
                             int16_t& MnuItm) = 0;
    // 9. Select a file starting in folder MT; sfile1 in: a file to preselect, out: the chosen file's full path
    //    (empty after Cancel). BFROM 1 after OK.
    virtual void SELECTAFILE(std::string& MT, std::string& sfile1, int16_t& BFROM, PromptArray& PGNRL) = 0;
    // 10. Select a folder starting in SPath1; out: the chosen folder (empty after Cancel). BFROM 1 after OK.
    virtual void SELECTPATH(std::string& MT, std::string& SPath1, int16_t& BFROM, PromptArray& PGNRL) = 0;
    // 11. Input box: strnuminp 0 text (Vinp1), 1 number (C0inp1); lenginp "W.D" width and decimals; caption
    //     titlep; label lbcap (a line feed splits it in two lines). BFLG 1 after OK. Cancel gives "" or 0.
    virtual void inputboxW(int16_t& strnuminp, std::string& lenginp, std::string& titlep, std::string& lbcap,
                           int16_t& BFLG, float& C0inp1, std::string& Vinp1, PromptArray& PGNRL) = 0;
    // 12. New project: a folder and a typed name; COPFF out: folder + "/" + name, empty after Cancel. BFROM 1 after OK.
    virtual void NEWPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL) = 0;
    // 13. Option picker: NoItems1 (1..20) captions CAPOPT1, option DEFOPTINDEX1 on at the start; ITEMOPTINDEX1 out:
    //     the chosen option (the default after Cancel). BFLG 1 after OK. KeepUpSpace1: twips kept free at the top.
    virtual void GETWHICHOPTION(int16_t& NoItems1, int16_t& DEFOPTINDEX1, int16_t& ITEMOPTINDEX1,
                                PromptArray& CAPOPT1, int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1) = 0;
    // 14. User response: NoItems1 (1..10) buttons captioned CmdCap1 at screen point LocX1, LocY1 (twips);
    //     Cmdslcted1 out: the button pressed (1 when the window closed otherwise).
    virtual void GetUserResponse(int16_t& NoItems1, int16_t& Cmdslcted1, PromptArray& CmdCap1, float& LocX1,
                                 float& LocY1) = 0;
    // 15. Check-list picker with an " ALL" box: DEFCHKINDX1 start ticks (1 ticked); OPTINDX1 out: 1 ticked, 0 not;
    //     after Cancel a copy of DEFCHKINDX1. BFLG 1 after OK.
    virtual void GETWHICHITEMS(int16_t& NoItems1, formsdll::IntArray& DEFCHKINDX1, formsdll::IntArray& OPTINDX1,
                               PromptArray& CAPOPT1, int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1) = 0;
    // 16. List picker: rows LISTITEMS1 (column 2 shown), DEFSELECT1 start selection (1 selected), caption
    //     TITLELIST1. ITEMINDEX1 out: 1 for the selected row, 0 for the others (all 0 after Cancel). BFLG 1 after OK.
    //     WIDTHMDI1: the main window's width in twips (the dialog centres on it).
    virtual void GETITEMFROMLIST(int16_t& NoItems1, formsdll::VariantTable& LISTITEMS1, formsdll::IntArray& DEFSELECT1,
                                 std::string& TITLELIST1, int16_t& BFLG, formsdll::IntArray& ITEMINDEX1,
                                 PromptArray& PGNRL, int16_t& KeepUpSpace1, float& WIDTHMDI1) = 0;
    // 17. Pick another project's folder to copy data from, starting beside project folder MT; COPFF out: the
    //     chosen folder, empty after Cancel. BFROM 1 after OK.
    virtual void copyfdirPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL) = 0;
    // 18. Printer or file: PrtFilePrt 1 printer / 2 file, FilApndRplac 1 append / 2 replace, PrtFILeN the print
    //     file's name. Only when the user accepts: BFROM 1 and the three values written back; on Cancel nothing
    //     changes (callers set BFROM to 0 first).
    virtual void FilePrinter(int16_t& PrtFilePrt, int16_t& FilApndRplac, std::string& PrtFILeN, int16_t& BFROM,
                             PromptArray& PGNRL) = 0;
    // 19. Report viewer with head lines showing whole lines (tags included). TMP.REC lives in MT while it is open.
    virtual void fileshwfascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& Scrollheadlines1,
                               int16_t& KeepUpSpace1, int16_t& DownLocation1, int32_t& FormBacColr1) = 0;
    // 20. Column report viewer: tagged report lines ("@0:" ...) shown as columns, Scrollheadlines1 fixed head lines.
    virtual void fileAshwfascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& Scrollheadlines1,
                                int16_t& KeepUpSpace1, int16_t& DownLocation1, int32_t& FormBacColr1) = 0;
    // 21. Plain report viewer: 16 lines of 78 characters on back colour FormBacColr1.
    virtual void fileshowascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& KeepUpSpace1,
                               int16_t& DownLocation1, int32_t& FormBacColr1) = 0;
};

// Makes a FORMSClS object; the main window makes one at start-up and keeps it.
QEZFORMS_EXPORT std::unique_ptr<FORMSClS> CreateFORMSClS();

} // namespace formsdll
