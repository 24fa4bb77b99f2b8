#pragma once
// The drawing sheet editor's part of the engineer's road: from the main window's Graphics item on the open
// project, zoom into a window whose first corner is clicked and whose second corner is typed into the X and Y
// boxes, check the view, place a text from General / Text, and leave by Select / exit.
#include <QString>

#include <deque>
#include <functional>

namespace app::forms {
class MdiQEZ;
}
class QTimer;

namespace sheetwalk {

// Runs steps one after another while the editor's point input waits (they run inside its nested event loop).
// When a step list is not used up within the time limit, F2 ends the wait so that nothing hangs; done() then
// says false.
class WaitingDriver {
public:
    explicit WaitingDriver(std::deque<std::function<void()>> steps, int limitMs = 8000);
    ~WaitingDriver();
    bool done() const { return steps_.empty() && !timedOut_; }

private:
    std::deque<std::function<void()>> steps_;
    QTimer* timer_;
    bool timedOut_ = false;
};

} // namespace sheetwalk

// Opens the editor, zooms, types a coordinate and closes it; checks each step with gtest assertions.
void WalkSheets(app::forms::MdiQEZ& main, const QString& projectFolder);

// The beam placed by WalkSheets detailed again: from the Beam menu's structure manager the beam editor on B1,
// analysed, designed and on to the bars; the question that names the sheet showing the beam is answered Yes and the
// bar editor is left at once. The sheet then shows the marks of the beam's rows, none 0. The detailing's message of
// layers that cannot hold their bars is shown here again, as it was the first time (the walk's beam).
void WalkDetailPlacedBeamAgain(app::forms::MdiQEZ& main, const QString& projectFolder);

#include <set>
#include <string>
// The sheets whose items show a beam (an elevation or a section), in the order of their names, joined by ", " as
// the questions name them.
std::string SheetsShowingBeams();

// The marks the sheet's beam details show, as their plot on that sheet draws them: the number in each ring and the
// mark a stirrup label opens with, "(n) ...".
std::multiset<std::string> BeamMarksOnSheet(const std::string& sheet);

// The marks of the sheet's beam details in its DXF file: each mark the details draw is a text of the file as often as
// they draw it, and no text of the file is a mark 0.
void CheckBeamMarksPlotted(const std::string& sheet, const std::string& dxf);
