#pragma once
// The common pickers of the program: pick items from a list, pick one of several options, pick a bar diameter,
// ask for a text or a number. Each fills the shared dialog variables below, shows its dialog modally (through
// MainWindowState.Forms, the program's QezForms object, or the bar-diameter picker of the reference tables) and leaves
// the answer in them for the caller to read.
#include "FORMSDLL/FORMSClS.h"
#include "state/Prompts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Shared dialog variables.
inline int16_t DialogAccepted = 0;                      // 1 after OK, 0 after Cancel
inline int16_t PickListCount = 0;
inline formsdll::VariantTable PickListItems;            // [item][1..3], 1-based; column 2 is the text shown
inline formsdll::IntArray PickListDefaults;             // 1-based: 1 = selected as the list opens
inline std::string PickListTitle;
inline formsdll::IntArray PickListSelected = formsdll::IntArray(201);   // 1..200: 1 = selected on OK
inline PromptArray OptionCaptions = PromptArray(21);    // 1..20
inline int16_t PickedOption = 0;                        // the option the option picker opens with
inline int16_t ChosenOption = 0;                        // its answer (the default after Cancel)
inline float DefaultBarDiameter = 0;
inline std::vector<float> BarDiameterList = std::vector<float>(51);   // 1..50
inline float PickedBarDiameter = 0;
inline std::string InputBoxText;
inline float InputBoxNumber = 0;

// The program's dialogs object (MainWindowState.Forms); a form shown without the main window (as in tests) makes it.
FORMSClS& FormsObject();

// Limits of the shared arrays; a larger request is cut to them (a list longer than the picker can return).
constexpr int MaxPickListItems = 200;
constexpr int MaxOptions = 20;

// items[i][1..3] and defaults[i] for i = 1..count. DialogAccepted and PickListSelected[1..count] come back.
// heading: column heads shown over the rows in the rows' fixed-pitch font (lines split by a line feed).
void PickItemFromList(int16_t count, const formsdll::VariantTable& items, const formsdll::IntArray& defaults,
                      const std::string& title, const std::string& heading = {});
// captions[1..count]; ChosenOption and DialogAccepted come back.
void PickOption(int16_t count, int16_t defaultOption, const PromptArray& captions);
// The bar catalogue's diameters with current preselected; DialogAccepted and PickedBarDiameter come back.
void PickBarDiameter(float current);
// kind 0 text, 1 number; template "W.D"; the default as text. DialogAccepted and InputBoxText (kind 0) or
// InputBoxNumber (kind 1) come back.
void AskInputValue(int16_t kind, const std::string& fieldTemplate, const std::string& title, const std::string& label,
                   const std::string& defaultText);

// The slab menu's New: asks the new slab's name, refuses a duplicate or a blank name, appends the slab with the
// starting values of the calculation code and opens its data. True when a slab was added.
bool AddNewSlab();

class QPainter;
// Writes a text on a device in the platform's default face: its character cell height in the device's pixels,
// a colour as stored (red in the low byte), turned counter-clockwise by angle degrees about its reference
// point (x, y), the top left of its first character cell, each rounded to a whole pixel. The painter's pen
// and font are as they were afterwards. The beam result diagrams write their turned labels with it.
void DrawTextWithFont(QPainter& device, const std::string& text, float x, float y, int16_t height, int32_t colour,
                      int16_t angle);
