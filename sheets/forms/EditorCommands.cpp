#include "sheets/forms/EditorCommands.h"

#include "app/ProjectRecord.h"
#include "shell/forms/FormServices.h"
#include "sheets/CommandLoop.h"
#include "sheets/ImagesCommand.h"
#include "sheets/forms/Graphics.h"
#include "structure/forms/Ciel.h"

namespace sheetsforms {

namespace {

// General / images: drawing in input modes 2 and 5, deleting in 3, changing in 4.
void InstallImagesCommand(sheets::CommandRegistry& r)
{
    r.add(3, 2, [](sheets::CommandContext& c) { sheets::ImagesCommand(c.inputMode); });
}

} // namespace

void InstallSheetEditorCommands()
{
    sheets::CommandRegistry& r = sheets::EditorCommands();
    // Select / slab: the slab list, then the project's record keeps the slab chosen.
    r.add(-1, 1, [](sheets::CommandContext&) {
        structureforms::Ciel form(Graphics::Loaded());
        form.setWindowTitle(GlobalText(14));
        form.START();
        RefreshProjectData();
    });
    InstallImagesCommand(r);
}

} // namespace sheetsforms
