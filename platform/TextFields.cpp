/*
 * Parses delimited text with a forward-moving cursor and builds delimited or column-aligned output
 * in memory. Each field read by FieldReader also takes the delimiter behind it, so the next call
 * begins at the next field. PrintItems follows the column as it appends, because zones and tabs
 * are computed from it, while WriteItems only remembers whether a comma is due. Callers collect
 * the finished output through str().
 */
#include "platform/TextFields.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

namespace platform {

bool FieldReader::atLineEnd() const { return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n'); }

void FieldReader::consumeLineEnd()
{
    if (pos_ >= data_.size()) return;
    // CR LF is taken as one line end, whereas two CRs in a row are two, with an empty line between
    // them.
    if (data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (data_[pos_] == '\n') {
        ++pos_;
    }
}

void FieldReader::skipBlanks()
{
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

void FieldReader::consumeDelimiter()
{
    skipBlanks();
    if (pos_ >= data_.size()) return;
    // Other characters stay unread, which lets a blank alone separate numbers: after the 1 in "1
    // 2" the cursor stops at the 2.
    if (data_[pos_] == ',') ++pos_;
    else if (atLineEnd()) consumeLineEnd();
}

std::string FieldReader::lineInput()
{
    // A final line end opens no further line: "a\r\n" gives "a" and then this error on the next
    // call.
    if (eof()) throw RuntimeError(ErrInputPastEnd, "Input past end of file");
    std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    consumeLineEnd();
    return line;
}

std::string FieldReader::inputText()
{
    if (eof()) throw RuntimeError(ErrInputPastEnd, "Input past end of file");
    // Line ends are not skipped here, so an empty line reads as an empty field, unlike in
    // inputNumber.
    skipBlanks();
    std::string field;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        ++pos_;
        // Commas and blanks inside the quotes belong to the field, and a missing closing quote
        // ends it at the line end. From "a, b" x,7 with its quotes, the field is a, b and the 7 is
        // left for the next call.
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != '"' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
        field = data_.substr(start, pos_ - start);
        if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
    } else {
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
        field = data_.substr(start, pos_ - start);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    // Takes one delimiter and no more, so "a,,b" reads as a, an empty field and b.
    if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
    else consumeLineEnd();
    return field;
}

double FieldReader::inputNumber()
{
    if (eof()) throw RuntimeError(ErrInputPastEnd, "Input past end of file");
    skipBlanks();
    // A number may stand on a later line when the rest of this one is empty.
    while (atLineEnd()) {
        consumeLineEnd();
        skipBlanks();
    }
    std::size_t start = pos_;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        // A quoted number reads as the number in the quotes.
        ++pos_;
        start = pos_;
        while (pos_ < data_.size() && data_[pos_] != '"' && !atLineEnd()) ++pos_;
        std::string token = data_.substr(start, pos_ - start);
        if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
        consumeDelimiter();
        return Val(token);
    }
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != ' ' && data_[pos_] != '\t' && !atLineEnd())
        ++pos_;
    // The token is empty when a comma comes first; that comma is still consumed, so the reader
    // moves on.
    std::string token = data_.substr(start, pos_ - start);
    consumeDelimiter();
    return Val(token);
}

PrintItems& PrintItems::text(std::string_view s)
{
    for (char c : s) {
        out_ += c;
        // A line feed returns to column 1 and a carriage return takes no column; other bytes count
        // one each.
        if (c == '\n') col_ = 1;
        else if (c != '\r') ++col_;
    }
    return *this;
}

// Goes through text so that col_ advances with the digits.
PrintItems& PrintItems::num(double v) { return text(Str(v) + " "); }
PrintItems& PrintItems::num(float v) { return text(Str(v) + " "); }

PrintItems& PrintItems::zone()
{
    // Zones begin at columns 1, 15, 29 and so on. Column 14 moves to 15, but column 15 moves on to
    // 29, so two calls in a row leave a zone blank.
    int next = ((col_ - 1) / 14 + 1) * 14 + 1;
    out_.append(static_cast<std::size_t>(next - col_), ' ');
    col_ = next;
    return *this;
}

PrintItems& PrintItems::tab(int column)
{
    if (column < 1) column = 1;
    // newLine sets col_ back to 1, which keeps the blank count below from going negative. Being
    // exactly at the column adds nothing.
    if (col_ > column) newLine();
    out_.append(static_cast<std::size_t>(column - col_), ' ');
    col_ = column;
    return *this;
}

PrintItems& PrintItems::spc(int n)
{
    if (n > 0) {
        out_.append(static_cast<std::size_t>(n), ' ');
        col_ += n;
    }
    return *this;
}

PrintItems& PrintItems::newLine()
{
    out_ += "\r\n";
    col_ = 1;
    return *this;
}

void WriteItems::sep()
{
    // Called before each item, so no comma leads or trails the line.
    if (!first_) out_ += ',';
    first_ = false;
}

WriteItems& WriteItems::text(std::string_view s)
{
    sep();
    out_ += '"';
    out_ += s;
    out_ += '"';
    return *this;
}

WriteItems& WriteItems::num(double v)
{
    sep();
    out_ += NumText(v);
    return *this;
}

WriteItems& WriteItems::num(float v)
{
    sep();
    out_ += NumText(v);
    return *this;
}

} // namespace platform
