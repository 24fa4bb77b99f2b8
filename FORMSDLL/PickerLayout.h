#pragma once
// Sizes and places of the pickers, in twips, from their item counts and text measures (taken in the form's font).
#include "FORMSDLL/FORMSClS.h"

#include <vector>

namespace formsdll {

// The column of option buttons or check boxes (the check list adds an " ALL" box under its items).
struct ColumnLayout {
    double windowTop = 0, windowLeft = 3500, windowWidth = 0, windowHeight = 0;
    double frameWidth = 0, frameHeight = 0;
    double boxWidth = 0, boxHeight = 0;
    std::vector<double> boxTops;   // boxes 1..N at index 0..N-1
    double okLeft = 0, cancelLeft = 0, buttonTop = 0;
};
// w36, w10, h10: widths of "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ" and "1234567890", height of "1234567890".
// A top reserve whose window top would not fit 16 bits raises ErrOverflow.
QEZFORMS_EXPORT ColumnLayout LayOutColumn(int items, bool checkList, int maxCaptionLength, double w36, double w10,
                                          double h10, int topReserve, double buttonWidth = 1000);

// The list picker.
struct ListLayout {
    double windowTop = 0, windowLeft = 0, windowWidth = 0, windowHeight = 0;
    double frameWidth = 0, frameHeight = 0;
    double listWidth = 0, listHeight = 0;
    double okLeft = 0, cancelLeft = 0, buttonTop = 0;
};
// h5: height of "12345"; w15: width of "123456789012345"; mainWidth: the main window's width.
QEZFORMS_EXPORT ListLayout LayOutList(int items, int maxTextLength, double h5, double w15, int topReserve,
                                      double mainWidth, double buttonWidth = 1000);

} // namespace formsdll
