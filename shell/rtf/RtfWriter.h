#pragma once
// Writes a document as RTF 1.x that word processors open: a font table and a colour table, character
// formats per run, paragraph indents, alignment and tab stops, page breaks, a page header, and pictures
// as PNG, JPEG or device-independent bitmaps. Text is stored in the document's code page (\ansicpg); a
// character that code page has no byte for is written as Unicode (\u) with '?' for older readers.
#include "shell/rtf/RtfDocument.h"

#include <string>

namespace shell::rtf {

// The whole file: 7-bit ASCII bytes, lines of at most about 130 characters.
std::string Write(const Document& doc);

// A text escaped for an RTF body in a code page: '\', '{' and '}' escaped, tabs and line breaks as
// control words, other characters as \'hh or \uN.
std::string EscapeText(const QString& text, int codePage);

} // namespace shell::rtf
