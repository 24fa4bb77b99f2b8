#pragma once
// The common pickers of the program: pick items from a list, pick a bar diameter, ask for a text or a number.
// Each shows its dialog modally (through MainWindowState.Forms, the program's QezForms object, or the
// bar-diameter picker of the reference tables) and returns the answer to its caller.
#include "FORMSDLL/FORMSClS.h"
#include "state/Prompts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace shell::forms {

// The program's dialogs object (MainWindowState.Forms); a form shown without the main window (as in tests) makes it.
formsdll::FORMSClS& FormsObject();

// The most rows the list picker offers; a longer list is cut to it (the picker can return no more).
constexpr int MaxPickListItems = 200;

// The list picker's answer: accepted after OK, with the rows ticked then.
struct ListPick {
    bool accepted = false;
    formsdll::IntArray selected;   // [1..count]: 1 = selected on OK (element 0 unused)
    // The first row selected (1-based); 0 after Cancel or when none is.
    std::size_t firstSelected() const;
};
// items[i][1..3] and defaults[i] (1 = selected as the list opens) for i = 1..count; column 2 is the text shown.
// heading: column heads shown over the rows in the rows' fixed-pitch font (lines split by a line feed).
ListPick PickItemFromList(int16_t count, const formsdll::VariantTable& items, const formsdll::IntArray& defaults,
                          const std::string& title, const std::string& heading = {});
// The bar catalogue's diameters with current preselected: the diameter chosen, none after Cancel.
std::optional<float> PickBarDiameter(float current);
// The one-line input box's answer: after OK the text (kind 0) or the number (kind 1) typed.
struct InputAnswer {
    bool accepted = false;
    std::string text;
    float number = 0;
};
// kind 0 text, 1 number; template "W.D"; the default as text.
InputAnswer AskInputValue(int16_t kind, const std::string& fieldTemplate, const std::string& title,
                          const std::string& label, const std::string& defaultText);

// The slab menu's New: asks the new slab's name, refuses a duplicate or a blank name, appends the slab with the
// starting values of the calculation code and opens its data. True when a slab was added.
bool AddNewSlab();

// Writes a text on a device in the platform's default face: its character cell height in the device's pixels,
// a colour as stored (red in the low byte), turned counter-clockwise by angle degrees about its reference
// point (x, y), the top left of its first character cell, each rounded to a whole pixel. The painter's pen
// and font are as they were afterwards. The beam result diagrams write their turned labels with it.
void DrawTextWithFont(QPainter& device, const std::string& text, float x, float y, int16_t height, int32_t colour,
                      int16_t angle);

} // namespace shell::forms
