#pragma once
// The design command of the footing groups: DesignFootingGroups designs the selected group or every live group of
// FootsGRP.Dat in record order. For each group it clears the old results (AsRequired 1 and 2, DesignedFlag) and
// writes them, stops at a group without load, hands the group to the design of its type, writes the group's
// calculation sheet TMPDIR/FtGrp_<group>.Analy from scratch and the records the design gives, and stops the run at
// the first group whose design did not finish. Each group is designed with its own bearing capacity; the project's
// stays as it is (it is saved with the project data and new groups take it). Each design leaves the last neck
// group it read in columns::CurrentColumnGroup. A group file that is
// there but cannot be read (a folder in its place) stops the run at once with result 2 and a message.
#include "beams/BarUtils.h"
#include "foundations/FootingDesign.h"

#include <functional>
#include <string>

namespace foundations {

using FootingMessage = std::function<void(const std::string& text)>;

struct FootingDriverResult {
    int result = 0;           // 0 designed, 1 a design ended early without a message, 2 stopped with a message
    int stoppedGroup = 0;     // record number of the group the run stopped at
    int designed = 0;         // groups designed in this run
    bool selectedCleared = false;   // the selected group's designed mark was cleared (the window unticks its box)
    std::string message;
};

// The calculation sheet of a group: <project>/TMPDIR/FtGrp_<trimmed name>.Analy, with every character that could
// leave the folder replaced by "_".
std::string FootingSheetPath(const std::string& projectFolder, const std::string& groupName);

// Column k (1 or 2) of a group: the linked neck group's section (read from FCOLSGRP.DAT into columns::CurrentColumnGroup)
// or the group's own; shape 0 is read as 1.
ColumnSection ReadFootingColumn(const std::string& projectFolder, const FootingGroupRecord& g, int k);

FootingDriverResult DesignFootingGroups(const std::string& projectFolder, int allGroups, int selectedGroupNo,
                                        const beams::BarList& bars, float maxRatioFactor,
                                        const FootingMessage& message = {});
// The same with the bar catalogue of the program's settings folder and MaxRatioFactor of the beam settings held in
// the current beam record, as the footing groups window runs it.
FootingDriverResult DesignFootingGroups(int allGroups, int selectedGroupNo, const FootingMessage& message = {});

} // namespace foundations
