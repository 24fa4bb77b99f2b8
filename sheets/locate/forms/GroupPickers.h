#pragma once
// The group pickers of Locate / Column section and Footing section, installed as the commands' services.

namespace sheetsforms {

// Installs SlcClGrp (mode 2) as the column-section command's picker.
void InstallColumnGroupPicker();

} // namespace sheetsforms
