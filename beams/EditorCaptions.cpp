/*
 * Maps the controls of the beam editor window to the prompt lines that supply their texts, as one
 * constant table behind a single accessor. Each row names a control, its array index, whether the
 * text is a tool tip or a caption, and the line to take. The rows only describe this assignment;
 * nothing here reads a prompt or touches a control, so the caller has to walk the table and apply
 * it. Several controls may share one line, so changing one prompt can change many labels.
 */
#include "beams/EditorCaptions.h"

namespace beams {

namespace {

// Turns a prompt entry into its line number, so Entry(2) gives 505 and Entry(102) gives 605. The
// range is not checked. Lines of the general prompts must not pass through here: the EXITAST row
// gives 89 directly, since the offset would make it 592.
constexpr int Entry(int k) { return 503 + k; }

} // namespace

const std::vector<EditorCaption>& EditorCaptions()
{
    // Built once, on the first call, and shared by later calls. A control may have two rows, as
    // Command3D1 has one for its caption and one for its tool tip, so name and index alone do not
    // identify a row. Index 0 can also be an array element: UpDlbl has rows 0 and 1.
    static const std::vector<EditorCaption> table = {
        {"model", 0, false, Entry(2)},
        {"SNPLBL", 0, false, Entry(6)},
        {"Command3D1", 0, false, Entry(7)},
        {"Command3D1", 0, true, Entry(99)},
        {"Command3D3", 0, false, Entry(8)},
        {"cont_ast", 0, false, Entry(9)},
        {"grfexit", 0, false, Entry(10)},
        {"gotostrucdsgn", 0, false, Entry(11)},
        {"SSCommand1", 0, false, Entry(12)},
        {"Label6", 0, false, Entry(13)},
        {"Label5", 0, false, Entry(15)},
        {"Label4", 0, false, Entry(16)},
        {"EXITAST", 0, false, 89, true},
        {"MOMLBL", 0, false, Entry(22)},
        {"SHRFLBL", 0, false, Entry(23)},
        {"Refleclbl", 0, false, Entry(24)},
        {"defl_Lbl", 0, false, Entry(25)},
        {"joint_panel", 0, false, Entry(27)},
        {"span_panel", 0, false, Entry(28)},
        {"load_panel", 0, false, Entry(29)},
        {"jointk", 1, true, Entry(31)},
        {"jointk", 2, true, Entry(32)},
        {"jointk", 3, true, Entry(33)},
        {"sup_Panel", 0, false, Entry(34)},
        // Label9 stands beside the name box (Text1), Label8 beside the width box (Text2).
        {"Label9", 0, false, Entry(36)},
        {"Label8", 0, false, Entry(35)},
        {"Lbllength", 0, false, Entry(37)},
        // SUPK(k) sets the fixity k: 1 fixed, 2 hinged.
        {"SUPK", 1, false, Entry(39)},
        {"SUPK", 2, false, Entry(38)},
        {"spank", 1, true, Entry(41)},
        {"spank", 2, true, Entry(42)},
        {"spank", 3, true, Entry(43)},
        {"spank", 4, true, Entry(44)},
        {"UpDlbl", 0, false, Entry(46)},
        {"UpDlbl", 1, false, Entry(46)},
        {"Label17", 0, false, Entry(47)},
        {"Label23", 0, false, Entry(47)},
        {"Label18", 0, false, Entry(47)},
        {"Label27", 0, false, Entry(47)},
        {"Label7", 0, false, Entry(48)},
        {"Label12", 0, false, Entry(48)},
        {"Label15", 0, false, Entry(48)},
        {"Label25", 0, false, Entry(48)},
        {"Label20", 0, false, Entry(48)},
        {"Label29", 0, false, Entry(48)},
        {"Label1", 0, false, Entry(48)},
        {"Label31", 0, false, Entry(48)},
        {"Label16", 0, false, Entry(49)},
        {"Label24", 0, false, Entry(49)},
        {"Label19", 0, false, Entry(49)},
        {"Label28", 0, false, Entry(49)},
        {"Label11", 0, false, Entry(50)},
        {"Label13", 0, false, Entry(50)},
        {"Label14", 0, false, Entry(50)},
        {"Label22", 0, false, Entry(50)},
        {"Label21", 0, false, Entry(50)},
        {"Label26", 0, false, Entry(50)},
        {"Label2", 0, false, Entry(50)},
        {"Label30", 0, false, Entry(50)},
        {"Spnllbl", 0, false, Entry(37)},
        {"ChkJALL", 0, false, Entry(52)},
        {"ChkSALL", 0, false, Entry(52)},
        {"ChkLall", 0, false, Entry(52)},
        {"cmdjchange", 0, false, Entry(53)},
        {"cmdSchange", 0, false, Entry(53)},
        {"CmdLchange", 0, false, Entry(53)},
        {"loadk", 1, true, Entry(55)},
        {"loadk", 2, true, Entry(56)},
        {"loadk", 3, true, Entry(102)},
        {"LV_PANEL", 0, false, Entry(58)},
        {"lvlbl", 0, false, Entry(60)},
        {"CmdmoveLft", 0, true, Entry(100)},
        {"CmdmoveRt", 0, true, Entry(101)},
    };
    return table;
}

} // namespace beams
