#pragma once
// The rich-text editor's edge between an RTF document and the Qt text document its text box edits.
// Pictures travel with their original bytes inside the image format, so a picture that was only shown is
// written back unchanged.
#include "shell/rtf/RtfDocument.h"

class QTextDocument;

namespace shell::forms {

// Replaces the content of out with the document. The page header and page setup have no place in a Qt
// text document: the caller keeps them (see Document::header, Document::page).
void ToTextDocument(const rtf::Document& doc, QTextDocument& out);
// The content of a text document as an RTF document stored in the given code page.
rtf::Document FromTextDocument(const QTextDocument& doc, int codePage);

} // namespace shell::forms
