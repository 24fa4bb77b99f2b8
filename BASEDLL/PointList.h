#pragma once
// Point lists and result tables of the geometry library: a two-subscript array of 4-byte floats whose first
// subscript is the point number (from 1 unless the owner chose another lower bound) and whose second is the
// coordinate, 1 for x and 2 for y (tables of crossings have 3 or 4 columns). Every access is checked: a
// subscript outside the bounds raises RuntimeError(ErrSubscript) instead of reading or writing past the data.
#include "platform/Errors.h"

#include <string>
#include <vector>

namespace basedll {

class PointList {
public:
    PointList() = default;
    // Rows firstRow..lastRow (none when lastRow < firstRow), columns 1..columns, all 0.
    explicit PointList(int lastRow, int columns = 2, int firstRow = 1)
    {
        redim(lastRow, columns, firstRow);
    }

    int firstRow() const { return first_; }
    int lastRow() const { return first_ + rows_ - 1; }
    int rowCount() const { return rows_; }
    int columns() const { return cols_; }
    bool hasRow(int i) const { return i >= first_ && i < first_ + rows_; }

    float& operator()(int i, int j) { return data_[index(i, j)]; }
    float operator()(int i, int j) const { return data_[index(i, j)]; }
    float x(int i) const { return (*this)(i, 1); }
    float y(int i) const { return (*this)(i, 2); }
    void set(int i, float x, float y)
    {
        (*this)(i, 1) = x;
        (*this)(i, 2) = y;
    }

    // New bounds, all values 0.
    void redim(int lastRow, int columns = 2, int firstRow = 1)
    {
        first_ = firstRow;
        rows_ = lastRow >= firstRow ? lastRow - firstRow + 1 : 0;
        cols_ = columns > 0 ? columns : 0;
        data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0.0f);
    }
    // New last row, keeping the values of the rows that remain (the lower bound and the columns stay).
    void resizeRows(int lastRow)
    {
        int rows = lastRow >= first_ ? lastRow - first_ + 1 : 0;
        data_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_), 0.0f);
        rows_ = rows;
    }

private:
    std::size_t index(int i, int j) const
    {
        if (i < first_ || i >= first_ + rows_ || j < 1 || j > cols_)
            throw platform::RuntimeError(platform::ErrSubscript, "Subscript out of range: point list (" + std::to_string(i) +
                                                         ", " + std::to_string(j) + ")");
        return static_cast<std::size_t>(i - first_) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(j - 1);
    }

    std::vector<float> data_;
    int first_ = 1;
    int rows_ = 0;
    int cols_ = 2;
};

} // namespace basedll
