#pragma once
// Reads RTF into a document: what our writer produces and, tolerantly, what word processors write.
// Unknown control words and destinations are skipped; fields show their result; table cells become
// tab-separated text, one paragraph a row. Nothing in the input can make the reader fail other than
// a text that is not RTF at all.
#include "shell/rtf/RtfDocument.h"

#include <string>
#include <string_view>

namespace shell::rtf {

struct ReadResult {
    bool ok = false;
    std::string error;   // why the text is not RTF
};

// Fills doc (replacing what it held) from the RTF bytes. On failure doc is left as it was.
ReadResult Read(std::string_view rtfBytes, Document& doc);

// True when the bytes start like an RTF file ("{\rtf", blanks allowed before it).
bool LooksLikeRtf(std::string_view bytes);

} // namespace shell::rtf
