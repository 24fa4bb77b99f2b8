#include "FORMSDLL/PickerLayout.h"

#include "platform/Errors.h"

#include <algorithm>

namespace formsdll {

namespace {
int Top16(int reserve, int offset)
{
    // The window top is a 16-bit value, as it always was.
    if (reserve + offset > 32767 || reserve + offset < -32768) throw platform::RuntimeError(platform::ErrOverflow, "Overflow");
    return reserve + offset;
}
} // namespace

ColumnLayout LayOutColumn(int n, bool checkList, int maxLen, double w36, double w10, double h10, int topReserve,
                          double buttonWidth)
{
    ColumnLayout r;
    r.windowTop = Top16(topReserve, n <= 10 ? 1200 : (checkList ? 800 : 500));
    const int boxes = checkList ? n + 1 : n;
    r.boxWidth = (maxLen + 3) * w36 / 36;
    r.boxHeight = h10;
    for (int i = 1; i <= boxes; ++i) {
        if (i == 1) r.boxTops.push_back(200);
        else if (checkList && i == n + 1) r.boxTops.push_back(r.boxTops[n - 1] + 500);
        else r.boxTops.push_back(r.boxTops.back() + 300);
    }
    const double last = r.boxTops.empty() ? 200 : r.boxTops.back();
    r.frameHeight = last + 1000;
    r.windowHeight = r.frameHeight + 200;
    // Wide enough for its captions, and for its two buttons side by side with a margin on each side (short
    // captions would leave the buttons hanging over the window's edges).
    r.frameWidth = std::max(maxLen * w10 / 10 + 1500, 2 * buttonWidth + 300);
    r.windowWidth = r.frameWidth + 200;
    r.buttonTop = last + 500;
    if (checkList) {
        r.okLeft = r.frameWidth / 6;
        r.cancelLeft = r.okLeft + 1000;
    } else {
        r.okLeft = (r.frameWidth - buttonWidth - buttonWidth - 100) / 2;
        r.cancelLeft = r.okLeft + 1200;
    }
    return r;
}

ListLayout LayOutList(int n, int maxLen, double h5, double w15, int topReserve, double mainWidth, double buttonWidth)
{
    ListLayout r;
    r.windowTop = Top16(topReserve, 800);
    const double listTop = 200, listLeft = 300, frameLeft = 100;
    r.listHeight = (n <= 10 ? n : 10) * h5;
    r.listWidth = (std::max(maxLen, 15) + 5) * w15 / 15;
    r.frameHeight = listTop + r.listHeight + 800;
    r.windowHeight = r.frameHeight + 600;
    r.frameWidth = r.listWidth + 600;
    r.windowWidth = r.frameWidth + 300;
    r.buttonTop = listTop + r.listHeight + 200;
    r.okLeft = r.listWidth / 4 + listLeft;
    r.cancelLeft = r.okLeft + buttonWidth + 200;
    r.windowLeft = (mainWidth - r.frameWidth) / 2;
    // Narrow lists are widened so both buttons fit; the window keeps the place worked out before.
    if (r.cancelLeft + buttonWidth + 500 > frameLeft + r.frameWidth) {
        r.frameWidth = r.cancelLeft + buttonWidth + 300;
        r.windowWidth = r.frameWidth + 300;
        r.okLeft = listLeft + 200;
        r.cancelLeft = r.okLeft + 1200;
    }
    return r;
}

} // namespace formsdll
