/*
 * Runs the shared steps of a sheet command around the command's own loop: the constructor prepares
 * the state and opens the item file, ask and viewRequest take turns inside the loop, and the
 * destructor closes up. They meet in drawing::Redraw. ask empties the refresh request before the
 * input and viewRequest acts on what the input left there, so it belongs between one ask and the
 * next. A stop request reaches the caller as false.
 */
#include "sheets/CommandPattern.h"

#include "drawing/DrawingGlobals.h"
#include "sheets/redraw/SheetRedraw.h"
#include "drawing/Transforms.h"
#include "shell/Prompts.h"
#include "sheets/EditorState.h"
#include "sheets/EditorUi.h"

namespace sheets {

SheetCommand::SheetCommand(int firstLine, int count, const std::string& block) : first_(firstLine)
{
    sheets::Editor.openFiles.closeMarked();
    sheets::Editor.commandActive = true;
    drawing::Redraw.stopRequest = 0;
    prompts_ = shell::LoadFormPrompts(block, firstLine, count);
    drawing::CalcViewScale();
    file_ = std::make_unique<records::SheetItemFile>();
    sheets::Editor.openFiles.mark(file_->fileNo());
}

SheetCommand::~SheetCommand()
{
    try {
        if (file_) file_->close();
        sheets::Editor.openFiles.closeMarked();
        ResetGraphicInput();
    } catch (...) {
        // A destructor must not raise; the next command closes the marked files again as it starts.
    }
}

std::string SheetCommand::prompt(int line) const
{
    const int k = line - first_ + 1;
    return k >= 1 && k < static_cast<int>(prompts_.size()) ? prompts_[static_cast<std::size_t>(k)] : std::string();
}

bool SheetCommand::ask(PointRequest& q, const std::string& tools, const std::string& line1, const std::string& line2)
{
    ShowToolButtons(tools);
    ShowStatusLines(line1, line2);
    drawing::Redraw.refresh = drawing::RefreshRequest::None;
    GetGraphicPoint(q);
    return drawing::Redraw.stopRequest <= 0;
}

bool SheetCommand::viewRequest(const std::function<void()>& redrawOwn, bool* showAgain)
{
    // Copied first, so the later tests go by the request the input left even if the redraw changes
    // the global.
    const drawing::RefreshRequest mode = drawing::Redraw.refresh;
    if (showAgain) *showAgain = false;
    if (mode != drawing::RefreshRequest::None) sheets::redraw::RefreshDrawing(sheets::Editor.picture);
    if (mode != drawing::RefreshRequest::None) {
        if (redrawOwn) redrawOwn();
        // Only 2 ends the command here, while ask ends it on any value above 0.
        if (drawing::Redraw.stopRequest == 2) return false;
    }
    if ((mode == drawing::RefreshRequest::ZoomWindow || mode == drawing::RefreshRequest::DynamicZoom) && showAgain) *showAgain = true;
    return true;
}

int SheetCommand::askTwoPoints(drawing::PointW& cursor, const std::string& line1,
                               const std::function<void()>& redrawOwn, bool restartOnZoom, drawing::PointW& first,
                               drawing::PointW& second)
{
    std::vector<drawing::PointW> pts;
    for (;;) {
        auto q = PointRequest::at(cursor);
        if (!pts.empty()) q.bandFrom(LineBand, pts[0]);
        if (!ask(q, "07,", line1)) return -1;
        if (q.keyCode == 27) return 0;
        if (q.toolCode == tool::Undo) {
            pts.clear();
            continue;
        }
        if (q.toolCode != 0 || q.result != 1) {
            bool again = false;
            if (!viewRequest(redrawOwn, restartOnZoom ? &again : nullptr)) return -1;
            if (again) pts.clear();
            continue;
        }
        pts.push_back({q.pointX, q.pointY});
        cursor = pts.back();
        // first and second are written only here; Esc or a stop leaves them untouched, though
        // cursor may already have moved to the first point.
        if (pts.size() == 2) {
            first = pts[0];
            second = pts[1];
            return 1;
        }
    }
}

} // namespace sheets
