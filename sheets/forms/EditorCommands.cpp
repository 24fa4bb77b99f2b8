#include "sheets/forms/EditorCommands.h"

#include "app/ProjectRecord.h"
#include "shell/forms/FormServices.h"
#include "sheets/CommandLoop.h"
#include "sheets/forms/Graphics.h"
#include "structure/forms/Ciel.h"

namespace sheetsforms {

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
}

} // namespace sheetsforms
