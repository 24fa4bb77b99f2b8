#pragma once
// One drawing-attribute set (4227 bytes): a live flag, a set name, four general values and nine columns of 100
// rows (draw flag, line pen, line width, line type, text flag, text pen, text stroke width, character width,
// character height). The program-wide default set is record 1 of DefClr.dat; the project's DrwPlot.INF holds
// one named set per sheet. Every field not touched is carried through a read-modify-write unchanged.
#include "platform/Record.h"

#include <string>

namespace drawing {

constexpr int DrawAttributesRecordLength = 4227;
constexpr int AttributeRows = 100;
constexpr int AttributeColumns = 9;

class DrawAttributesRecord {
public:
    DrawAttributesRecord() : rec_(DrawAttributesRecordLength) {}
    explicit DrawAttributesRecord(platform::Record rec) : rec_(std::move(rec)) { rec_.resize(DrawAttributesRecordLength); }

    const platform::Record& record() const { return rec_; }

    char flag() const { return rec_.flag(); }
    void setFlag(char c) { rec_.setFlag(c); }
    std::string setName() const { return rec_.text(1, 10); }
    void setSetName(const std::string& name) { rec_.setText(1, 10, name); }
    float general(int i) const { return rec_.f32(11 + 4 * (i - 1)); }          // i = 1..4
    void setGeneral(int i, float v) { rec_.setF32(11 + 4 * (i - 1), v); }
    std::string rowName(int row) const { return rec_.rawText(1427 + 8 * (row - 1), 8); }

    // Row 1..100, column 1..9, as a Single whatever the stored type.
    float value(int row, int column) const;
    // Stores a value; the pen columns (2, 6) and the line-type column (4) are rounded to whole numbers, an
    // exact half to the even number, and clamped to their field's range.
    void setValue(int row, int column, float v);

private:
    platform::Record rec_;
};

} // namespace drawing
