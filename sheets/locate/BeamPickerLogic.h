#pragma once
// What the beam picker (SlctBmCr) decides, without its window: the beam shown for a list row (read by the
// row's own record number, so deleted records before it never shift the choice), the indicators of the
// whole-beam mode, the default section label of the section mode, and the checks of OK.
#include "sheets/locate/LocateServices.h"
#include "structure/BeamRecord.h"

#include <string>

namespace sheets::locate {

class BeamPickerLogic {
public:
    explicit BeamPickerLogic(BeamPick& pick) : p_(pick) {}

    bool sectionMode() const { return p_.mode == 2; }
    // A list row (0-based) becomes the selection: the position, the beam read, and in section mode the
    // default label when the beam has spans. False when the row names no readable beam.
    bool select(int row);
    const structure::BeamRecord& beam() const { return rec_; }
    bool hasSpans() const { return have_ && rec_.spanCount() > 0; }

    // Whole-beam mode indicators.
    bool analysed() const { return have_ && rec_.Analysed == -1; }
    bool elevationPlaced() const { return have_ && rec_.Located == -1; }
    std::string elevationSheet() const;
    bool sectionsPlaced() const;
    // The kind option to set (1..3; kind 0 shows as 1), 0 for none.
    int kindOption() const;

    // OK with the boxes' texts: true when accepted (the pick holds the values); else message is the text to show
    // and the dialog stays.
    bool accept(const std::string& spanText, const std::string& nameText, const std::string& locationText,
                const std::string& scaleText, std::string& message);

private:
    BeamPick& p_;
    structure::BeamRecord rec_;
    bool have_ = false;
};

} // namespace sheets::locate
