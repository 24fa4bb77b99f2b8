#pragma once
// The drawing sheet editor's part of the engineer's road: from the main window's Graphics item on the open
// project, zoom into a window whose first corner is clicked and whose second corner is typed into the X and Y
// boxes, check the view, place a text from General / Text, and leave by Select / exit.
#include <QString>

#include <deque>
#include <functional>

class MdiQEZ;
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
void WalkSheets(MdiQEZ& main, const QString& projectFolder);
