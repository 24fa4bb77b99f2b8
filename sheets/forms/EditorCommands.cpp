#include "sheets/forms/EditorCommands.h"

#include "app/ProjectRecord.h"
#include "shell/forms/FormServices.h"
#include "sheets/CommandLoop.h"
#include "sheets/GeneralCommands.h"
#include "sheets/SymbolsCommand.h"
#include "sheets/locate/LocateBeamCommands.h"
#include "sheets/locate/LocateGroupCommands.h"
#include "sheets/locate/LocateServices.h"
#include "sheets/locate/forms/GroupPickers.h"
#include "sheets/locate/forms/SlcFtGrp.h"
#include "sheets/locate/forms/SlctBmCr.h"
#include "sheets/ImagesCommand.h"
#include "sheets/forms/Graphics.h"
#include "sheets/forms/SheetForms.h"
#include "structure/forms/Ciel.h"

namespace sheets::forms {

namespace {

// General: texts, notes, the north arrow and title blocks (the title-block editor in input mode Library).
void InstallTextAndTitleCommands(sheets::CommandRegistry& r)
{
    r.add(3, 3, [](sheets::CommandContext& c) { sheets::TextCommand(c.inputMode); });
    r.add(3, 4, [](sheets::CommandContext& c) { sheets::NotesCommand(c.inputMode); });
    r.add(3, 6, [](sheets::CommandContext& c) { sheets::NorthArrowCommand(c.inputMode); });
    r.add(3, 7, [](sheets::CommandContext& c) {
        if (c.inputMode == sheets::InputMode::Library) sheets::TitleCommandMode5(c.inputMode);
        else sheets::TitleCommand(c.inputMode);
    });
}

// General / Symbols: the symbol library editor in input mode Library, the Symbols command in every other mode.
void InstallSymbolsCommand(sheets::CommandRegistry& r)
{
    r.add(3, 5, [](sheets::CommandContext& c) {
        if (c.inputMode == sheets::InputMode::Library) sheets::SymbolsCommandMode5(c.inputMode);
        else sheets::SymbolsCommand(c.inputMode);
    });
}

// General / images: drawing in input modes Draw and Library, deleting in Delete, changing in Change.
void InstallImagesCommand(sheets::CommandRegistry& r)
{
    r.add(3, 2, [](sheets::CommandContext& c) { sheets::ImagesCommand(c.inputMode); });
}

// Locate / Beam elevation and Beam or rib section (the beam picker is the host's).
void InstallLocateBeamCommands(sheets::CommandRegistry& r)
{
    r.add(4, 2, [](sheets::CommandContext& c) { sheets::locate::LocateBeamCommand(c.inputMode); });
    r.add(4, 3, [](sheets::CommandContext& c) { sheets::locate::LocateBeamSectionCommand(c.inputMode); });
}

// Locate / Main rib section, Column section and Footing section (the group pickers are the host's).
void InstallLocateGroupCommands(sheets::CommandRegistry& r)
{
    r.add(4, 5, [](sheets::CommandContext& c) { sheets::locate::LocateColumnSectionCommand(c.inputMode); });
    r.add(4, 6, [](sheets::CommandContext& c) { sheets::locate::LocateFootingSectionCommand(c.inputMode); });
    r.add(4, 4, [](sheets::CommandContext& c) { sheets::locate::LocateMainRipSectionCommand(c.inputMode); });
}

} // namespace

void InstallSheetEditorCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    // Select / slab: the slab list, then the project's record keeps the slab chosen.
    r.add(-1, 1, [](sheets::CommandContext&) {
        structure::forms::Ciel form(Graphics::Loaded());
        form.setWindowTitle(shell::forms::GlobalText(14));
        form.START();
        app::RefreshProjectData();
    });
    InstallSheetMenuCommands();
    InstallTextAndTitleCommands(r);
    InstallSymbolsCommand(r);
    InstallImagesCommand(r);
    InstallLocateBeamCommands(r);
    InstallLocateGroupCommands(r);
}

} // namespace sheets::forms
