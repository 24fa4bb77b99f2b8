#pragma once
// The footing pictures (1 isolated, 2 combined, 3 pile with cap, 6 pile without cap) read from the line drawings
// of Pictures/FootingTypes.txt in the program folder and painted into an image for the forms and the reports.
#include <QImage>
#include <QSize>

#include <string>

namespace foundations {

std::string FootingPicturesPath();   // state::Program.Path + "/Pictures/FootingTypes.txt"
// Picture k at the given size, white background; a blank picture for a number the file does not hold or a
// missing file.
QImage FootingTypePicture(int k, QSize size, const std::string& path = FootingPicturesPath());

} // namespace foundations
