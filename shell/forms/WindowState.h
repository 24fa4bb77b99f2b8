#pragma once
// What the windows share about the main window: its tag, the work area the child forms fill (twips), the form
// colours and table font, and the program's one dialogs object (QezForms), made when the main window starts
// and released when it closes.
#include "FORMSDLL/FORMSClS.h"

#include <cstdint>
#include <memory>
#include <string>

namespace shell::forms {

struct WindowState {
    std::string Tag = "MDIQEZ";          // the main window's tag, shown when no form is active
    int16_t WorkAreaReserve = 1000;      // kept free above the dialogs
    int32_t Width = 0;
    int32_t Top = 0;
    int16_t WorkAreaHeight = 0;
    std::string TableFontName = "FIXEDSYS"; // the fixed-pitch font of tables and lists
    int32_t BackColor = 0x800000;        // dark blue (red 0, green 0, blue 128)
    std::unique_ptr<formsdll::FORMSClS> Forms;
};

inline WindowState MainWindowState;

} // namespace shell::forms
