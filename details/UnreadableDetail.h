#pragma once
// A detail that cannot be drawn because a file it reads is there and cannot be read (a column groups file, say),
// raised before the drawing draws anything of its own. The sheet's redraw leaves the item out, draws on and tells
// once per file which items it left out; a plot names the item among those it left out, as it does for any part
// it cannot read. Its text, for a caller that tells it as it stands, names the file.
#include "platform/Errors.h"

#include <string>

namespace details {

class UnreadableDetailFile : public platform::RuntimeError {
public:
    explicit UnreadableDetailFile(const std::string& path);
    // The file that cannot be read, as the drawing named it.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What the user is told of a file the details cannot read: the text before the file and the items left out.
std::string UnreadableDetailText();

} // namespace details
