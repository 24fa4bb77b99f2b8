#pragma once
// Line-oriented text files: line and field reading, print-style and write-style writing.
// Reading: whole lines (any of CR LF, LF or CR ends a line) or fields. A number field skips leading blanks and
// ends at a comma, a blank or the line end; a text field skips leading blanks and ends at a comma or the line
// end (trailing blanks dropped) or, when it starts with a double quote, at the next double quote. Two commas
// in a row give an empty field; a line end separates fields like a comma.
// Writing: print-style (numbers with a leading blank for >= 0 and a trailing blank, "," to the next 14-column
// zone, Tab(n) to column n) or write-style (texts in double quotes, numbers bare, commas between). CR LF ends
// every line written.
#include <string>
#include <string_view>

namespace platform {

class FieldReader {
public:
    FieldReader() = default;
    explicit FieldReader(std::string content) : data_(std::move(content)) {}
    bool eof() const { return pos_ >= data_.size(); }
    std::string lineInput();
    std::string inputText();
    double inputNumber();
    std::size_t position() const { return pos_; }

private:
    void skipBlanks();
    bool atLineEnd() const;
    void consumeLineEnd();
    void consumeDelimiter(); // after a field: blanks, then one comma or one line end
    std::string data_;
    std::size_t pos_ = 0;
};

// Builds print-style output, keeping the column for zones and Tab.
class PrintItems {
public:
    PrintItems& num(double v);   // Str(v) and a trailing blank
    PrintItems& num(float v);
    PrintItems& num(int v) { return num(static_cast<double>(v)); }
    PrintItems& text(std::string_view s);
    PrintItems& zone();          // the "," separator: to the next 14-column zone
    PrintItems& tab(int column); // Tab(n): to column n (from 1), on a new line when already past it
    PrintItems& spc(int n);
    PrintItems& newLine();       // CR LF
    const std::string& str() const { return out_; }
    int column() const { return col_; }

private:
    std::string out_;
    int col_ = 1;
};

// Builds one write-style line: texts quoted, numbers bare, separated by commas (no line end).
class WriteItems {
public:
    WriteItems& text(std::string_view s);
    WriteItems& num(double v);
    WriteItems& num(float v);
    WriteItems& num(int v) { return num(static_cast<double>(v)); }
    const std::string& str() const { return out_; }
private:
    void sep();
    std::string out_;
    bool first_ = true;
};

} // namespace platform
