#pragma once
// The window-free steps of the program's start and end, in the order the main window runs them. Each step
// traps what its routines raise: a start must never fail because a file or folder is missing or read-only.
#include "drawing/DrawingHooks.h"
#include "platform/Paths.h"
#include "state/Project.h"

#include <exception>
#include <string>
#include <vector>

namespace app {

// What the failed steps raised, one text each in the order they ran. The start runs before the main window can
// show a message, so a failure is kept here and the window tells them all once it can; taking them empties the
// list.
void NoteStepFailure(const std::string& what);
std::vector<std::string> TakeStepFailures();

// Runs one step of a sequence; whatever it raises is noted (NoteStepFailure) and the next step still runs: what
// the step would have set keeps its default.
template <class F> void Step(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        NoteStepFailure(e.what());
    }
}

// A step that says by its result whether it could write what it writes: a false result is noted with the place it
// could not write, as a step that raised would be. True when it wrote.
template <class F> bool Making(const std::string& where, F&& f)
{
    bool made = false;
    Step([&] {
        made = f();
        if (!made) NoteStepFailure(platform::NativePath(where));
    });
    return made;
}

// The fixed names and the program folder (the executable's folder, or the folder a test set).
void SetFixedNames();

// The defaults, the program's folders, the software settings (and the code page of their language), the
// factory reference tables and design settings a fresh installation needs, and the last-projects file.
// A last project whose folder is gone leaves no current project and no projects folder.
void ReadSettingsAndLastProject();

// With a current project: its general record (its current slab and sheet become current), its data-source
// project and its work folder.
void OpenStartupProject();

// The pen table and the default drawing attributes (written with the factory values on a first start), the
// vector-font database opened for the run, and the drawing hooks: vector text and symbols, and the project's
// texts for title blocks.
void LoadDrawingTables();

// The 19 texts of title-block fields: the company lines, the title lines, dates and header lines of the project
// record as stored now (read again), and the first three title texts of the sheet drawn (the editor's current
// sheet unless told).
drawing::TitleFieldTexts TitleTextsOfProject(const std::vector<std::string>& sheetTitles = state::Project.SheetTitleTexts);

// With a current project: opens its DEFPARAM.DAT (made empty when missing) on shell::DefParamFileNo for the run.
void OpenStartupDefParam();

// The end of the run: PRJNO written, the two library objects released, every file and the steel quantities
// store closed, then the current project's empty files swept away. Never raises.
void ShutDown();

// The language's code page becomes the code page of every text read or shown from now on.
void ApplyLanguageCodePage();

} // namespace app
