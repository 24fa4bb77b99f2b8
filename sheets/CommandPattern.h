#pragma once
// The pattern every sheet command follows, as one helper: on start the files a previous command left open are
// closed, the command is marked active and the stop request cleared, its prompt lines are read, the view scale
// is recomputed and the sheet's item file is opened for the whole command (noted in sheets::Editor.openFiles). Each
// input shows the command's tool buttons and two status lines and asks the point input; a view change is
// carried out (RefreshDrawing) and the command's own items drawn again. At the end the marked files are closed
// and the point input reset, whichever way the command leaves.
//
//   sheets::SheetCommand cmd(187, 55);                 // GRPGNRL lines 187..241
//   for (;;) {
//       auto q = PointRequest::at(cursor); ...
//       if (!cmd.ask(q, "07,45,", cmd.prompt(239))) break;     // drawing::Redraw.stopRequest > 0: the command ends
//       if (q.keyCode == 27) break;
//       if (q.toolCode == 7) { ...; continue; }
//       if (q.toolCode != 0) { if (!cmd.viewRequest(redrawMine)) break; continue; }
//       ... the step's action on the point, through SheetItem and cmd.file() ...
//   }
#include "drawing/DrawSurface.h"
#include "sheets/PointInput.h"
#include "sheets/records/SheetItemFile.h"
#include "state/Prompts.h"

#include <functional>
#include <memory>
#include <string>

namespace sheets {

class SheetCommand {
public:
    SheetCommand(int firstLine, int count, const std::string& block = "GRPGNRL");
    ~SheetCommand();
    SheetCommand(const SheetCommand&) = delete;
    SheetCommand& operator=(const SheetCommand&) = delete;

    // A prompt line of the command by its line number in the block; empty outside the lines read.
    std::string prompt(int line) const;
    records::SheetItemFile& file() { return *file_; }

    // Shows the tool buttons and the status lines, clears the refresh request and asks for one input.
    // False when the command must end (a stop request after the input).
    bool ask(PointRequest& request, const std::string& toolButtons, const std::string& line1,
             const std::string& line2 = std::string());
    // A tool button the command has no action for: carries out the refresh request and redraws the command's own
    // items. False when a stop request ends the command. showAgain says the step's buttons and status are to be
    // shown again (after a zoom).
    bool viewRequest(const std::function<void()>& redrawOwn, bool* showAgain = nullptr);
    // Two points, the second with a rubber band from the first, the pointer starting at `cursor` (which follows
    // the points), tool buttons "07,": 1 with both points, 0 after Esc, -1 when the command ends. Tool 7 starts
    // over; any other tool is a view request (after a zoom the picking starts over when restartOnZoom).
    int askTwoPoints(drawing::PointW& cursor, const std::string& line1, const std::function<void()>& redrawOwn,
                     bool restartOnZoom, drawing::PointW& first, drawing::PointW& second);

private:
    int first_;
    state::PromptArray prompts_;
    std::unique_ptr<records::SheetItemFile> file_;
};

} // namespace sheets
