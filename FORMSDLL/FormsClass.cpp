// The class of the library: each member opens its dialog through the dialog's Start function, except the
// symbol check, which reads the symbol file itself.
#include "FORMSDLL/DialogLibrary.h"
#include "FORMSDLL/FORMSClS.h"
#include "FORMSDLL/forms/Dialogs.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ui/Dialogs.h"
#include "state/Prompts.h"

namespace formsdll {

namespace {

// Offsets of the symbol element record.
constexpr int SymPointCount = 15;
// Both blocks hold four-byte floats. The Y block starts 280 bytes behind the X block, so at most
// 70 X values fit between them.
constexpr int SymX = 45;
constexpr int SymY = 325;

// Has no fields of its own; what a member must keep beyond its call goes through Lib(). The class
// sits in an unnamed namespace, so other source files can use it only through the FORMSClS
// interface.
class FormsClass final : public FORMSClS {
public:
    // Reports in erri whether the symbol's first record can be used: 1 with the six floats filled,
    // 0 with them left as the caller passed them. Point 1 goes to WMS1 and WMS2, point 2 to WMS3
    // and WMS4, and point 3 to XMI and YMI. FTIT comes back trimmed in either case.
    void CHekSymboleBefDrawing(std::string& SYMDIR1, std::string& FTIT, float& XMI, float& YMI, float& WMS1,
                               float& WMS2, float& WMS3, float& WMS4, int16_t& erri) override
    {
        // Stored before any check, so the folder changes even when the symbol is then refused.
        Lib().DialogSymbolsFolder = SYMDIR1;
        // Cleared first, so the early returns for an unusable name or a missing file already
        // report failure.
        erri = 0;
        FTIT = platform::Trim(FTIT);
        // A symbol name is one file name in the symbols folder; anything else names no symbol.
        if (!platform::IsUsableName(FTIT, std::string::npos)) return;
        const std::string path = platform::JoinPath(SYMDIR1, FTIT + ".Sym");
        if (!platform::FileExists(path)) return;
        int fileNo = 0, recordLength = 0;
        long count = 0;
        OpenSymbolFile(fileNo, SYMDIR1, FTIT, recordLength, count);
        // Taken while the file is open, because the decision to remove it falls after it is
        // closed.
        const long long length = platform::Lof(fileNo);
        if (length != 0) {
            // An empty file has no first record, so the length is tested before this read.
            const platform::Record rec = platform::GetRecord(fileNo, 1);
            const int points = rec.i16(SymPointCount);
            if (rec.isLive() && points > 0) {
                // Indexed from 1 like the points, so element 0 stays unused. The zero filling
                // matters for short symbols: with 2 points, x[3] and y[3] are not read from the
                // record, and XMI and YMI become 0.
                float x[8] = {}, y[8] = {};
                // The cap at 7 keeps the index inside the eight-element arrays however large the
                // stored count is; a count of 20 still reads seven. Point 3 comes from offsets 45
                // + 8 = 53 and 325 + 8 = 333.
                for (int i = 1; i <= std::min(points, 7); ++i) {
                    x[i] = rec.f32(SymX + 4 * (i - 1));
                    y[i] = rec.f32(SymY + 4 * (i - 1));
                }
                erri = 1;
                WMS1 = x[1];
                WMS2 = y[1];
                WMS3 = x[2];
                WMS4 = y[2];
                XMI = x[3];
                YMI = y[3];
                // This path returns early, so it must close the file itself; the close further
                // down serves the empty or unusable file.
                platform::Close(fileNo);
                return;
            }
        }
        // The file is closed before it may be removed, because some systems refuse to delete an
        // open file.
        platform::Close(fileNo);
        // Only a file with nothing in it goes; a short or damaged one is left for the user to see.
        if (length == 0) platform::RemoveFile(path);
    }

    // The caller's references are handed on in the order received, and with a void result an
    // answer can only come back through them.
    void CLS_GRP_UT07(int16_t& BACKFLAG1, int16_t& GIPC91, int16_t& GWD81, std::string& GC1, PromptArray& GLBGRP1,
                      PromptArray& GWLN1, PromptArray& PGNRL) override
    {
        forms::StartGraphicsOptionPicker(BACKFLAG1, GIPC91, GWD81, GC1, GLBGRP1, GWLN1, PGNRL);
    }

    void CLS_GRP_UT08(int16_t& BACKFLAG1, std::string& GMaseg1, PromptArray& PGNRL) override
    {
        forms::StartGraphicsMessage(BACKFLAG1, GMaseg1, PGNRL);
    }

    void CLS_GRP_UT02(int16_t& BACKFLAG1, int16_t& GINPlines1, PromptArray& GINPlin1, SingleArray& GINPno1,
                      PromptArray& GINPstr1, PromptArray& GINPSN1, PromptArray& GINPLABEL1, PromptArray& PGNRL) override
    {
        forms::StartFieldPage(BACKFLAG1, GINPlines1, GINPlin1, GINPno1, GINPstr1, GINPSN1, GINPLABEL1, PGNRL);
    }

    void CLS_GRP_UT09(int16_t& BACKFLAG1, int16_t& NoItems1, std::string& NMBOX1, PromptArray& WLN1, int16_t& GIPC91,
                      std::string& GC1, PromptArray& GLBGNRL1) override
    {
        forms::StartGraphicsListPicker(BACKFLAG1, NoItems1, NMBOX1, WLN1, GIPC91, GC1, GLBGNRL1);
    }

    void CLS_GRP_UT10(float& SS3, float& DXY, std::string& SYMDIR1, int16_t& BACKFLAG1, int16_t& GIPC91,
                      std::string& GC1, float& GSI11, float& GSI21, float& GROT1, float& INCH1, int16_t& NoItems1,
                      PromptArray& WLN1, SingleTable& GenTbpl1, PromptArray& GLBGNRL1, LongArray& PenColor1) override
    {
        forms::StartSymbolPicker(SS3, DXY, SYMDIR1, BACKFLAG1, GIPC91, GC1, GSI11, GSI21, GROT1, INCH1, NoItems1, WLN1,
                          GenTbpl1, GLBGNRL1, PenColor1);
    }

    // StartLineTypePicker takes only BACKDASH1, so the prompts, the folder and the language are
    // put into Lib() instead, and this has to happen before the call.
    void CLS_GRP_UT01(int16_t& BACKDASH1, PromptArray& PGNRL, std::string& WCADIPATH1, std::string& CH1) override
    {
        // The folder and the language stay for the rest of the run (the language decides the label font).
        CopyPromptArray(PGNRL, Lib().DialogPrompts);
        Lib().DialogProgramFolder = WCADIPATH1;
        Lib().DialogLanguage = CH1;
        forms::StartLineTypePicker(BACKDASH1);
    }

    void OPENPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL, int16_t& MnuItm) override
    {
        forms::StartOpenProject(MT, COPFF, BFROM, PGNRL, MnuItm);
    }

    void SELECTAFILE(std::string& MT, std::string& sfile1, int16_t& BFROM, PromptArray& PGNRL) override
    {
        forms::StartSelectFile(MT, sfile1, BFROM, PGNRL);
    }

    void SELECTPATH(std::string& MT, std::string& SPath1, int16_t& BFROM, PromptArray& PGNRL) override
    {
        forms::StartSelectPath(MT, SPath1, BFROM, PGNRL);
    }

    void inputboxW(int16_t& strnuminp, std::string& lenginp, std::string& titlep, std::string& lbcap, int16_t& BFLG,
                   float& C0inp1, std::string& Vinp1, PromptArray& PGNRL) override
    {
        forms::StartInputBox(strnuminp, lenginp, titlep, lbcap, BFLG, C0inp1, Vinp1, PGNRL);
    }

    void NEWPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL) override
    {
        forms::StartNewProject(MT, COPFF, BFROM, PGNRL);
    }

    // Plain int16_t values stand in the second and third places here, where GETWHICHITEMS passes
    // an IntArray in each.
    void GETWHICHOPTION(int16_t& NoItems1, int16_t& DEFOPTINDEX1, int16_t& ITEMOPTINDEX1, PromptArray& CAPOPT1,
                        int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1) override
    {
        forms::StartOptionPicker(NoItems1, DEFOPTINDEX1, ITEMOPTINDEX1, CAPOPT1, BFLG, PGNRL, KeepUpSpace1);
    }

    void GetUserResponse(int16_t& NoItems1, int16_t& Cmdslcted1, PromptArray& CmdCap1, float& LocX1,
                         float& LocY1) override
    {
        forms::StartUserResponse(NoItems1, Cmdslcted1, CmdCap1, LocX1, LocY1);
    }

    void GETWHICHITEMS(int16_t& NoItems1, IntArray& DEFCHKINDX1, IntArray& OPTINDX1, PromptArray& CAPOPT1,
                       int16_t& BFLG, PromptArray& PGNRL, int16_t& KeepUpSpace1) override
    {
        forms::StartCheckListPicker(NoItems1, DEFCHKINDX1, OPTINDX1, CAPOPT1, BFLG, PGNRL, KeepUpSpace1);
    }

    void GETITEMFROMLIST(int16_t& NoItems1, VariantTable& LISTITEMS1, IntArray& DEFSELECT1, std::string& TITLELIST1,
                         int16_t& BFLG, IntArray& ITEMINDEX1, PromptArray& PGNRL, int16_t& KeepUpSpace1,
                         float& WIDTHMDI1) override
    {
        forms::StartListPicker(NoItems1, LISTITEMS1, DEFSELECT1, TITLELIST1, BFLG, ITEMINDEX1, PGNRL, KeepUpSpace1,
                        WIDTHMDI1);
    }

    void copyfdirPROJECT(std::string& MT, std::string& COPFF, int16_t& BFROM, PromptArray& PGNRL) override
    {
        forms::StartCopyFromProject(MT, COPFF, BFROM, PGNRL);
    }

    void FilePrinter(int16_t& PrtFilePrt, int16_t& FilApndRplac, std::string& PrtFILeN, int16_t& BFROM,
                     PromptArray& PGNRL) override
    {
        forms::StartFilePrinter(PrtFilePrt, FilApndRplac, PrtFILeN, BFROM, PGNRL);
    }

    // Shares StartReportViewer with fileAshwfascii and fileshowascii; the first argument, 1 here
    // and 0 and 2 there, tells the three apart.
    void fileshwfascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& Scrollheadlines1, int16_t& KeepUpSpace1,
                       int16_t& DownLocation1, int32_t& FormBacColr1) override
    {
        forms::StartReportViewer(1, MT, SHOWASCIFILE1, Scrollheadlines1, KeepUpSpace1, DownLocation1, FormBacColr1);
    }

    void fileAshwfascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& Scrollheadlines1,
                        int16_t& KeepUpSpace1, int16_t& DownLocation1, int32_t& FormBacColr1) override
    {
        forms::StartReportViewer(0, MT, SHOWASCIFILE1, Scrollheadlines1, KeepUpSpace1, DownLocation1, FormBacColr1);
    }

    void fileshowascii(std::string& MT, std::string& SHOWASCIFILE1, int16_t& KeepUpSpace1, int16_t& DownLocation1,
                       int32_t& FormBacColr1) override
    {
        // This entry has no Scrollheadlines1 parameter, so the viewer gets 0 in that place.
        forms::StartReportViewer(2, MT, SHOWASCIFILE1, 0, KeepUpSpace1, DownLocation1, FormBacColr1);
    }
};

} // namespace

// The class is local to this file, so other code gets an instance only from here. The caller owns
// it through the returned pointer.
std::unique_ptr<FORMSClS> CreateFORMSClS() { return std::make_unique<FormsClass>(); }

} // namespace formsdll
