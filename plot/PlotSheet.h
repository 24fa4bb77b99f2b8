#pragma once
// The plot command: one drawing sheet of the project on the screen simulation (recorded in <sheet>.PRP), an
// HP-GL file (optionally sent to a port), a DXF file or the printer; and, by input mode, sending HP-GL files
// to a port (view only with HP-GL) or deleting plot files (delete). The command takes its questions and pickers
// through PlotUi, so it runs without a window in tests.
//
// Plot files are written as they are made, in blocks, into a temporary file beside the named one, which they
// replace only when whole; a file of the typed name is replaced only after the user agrees. Item kinds are plotted in record order, each gated by column 1 of its
// row of the sheet's drawing attributes:
//   frame 2, image 9, text 7, note 11, symbol 8, north arrow 10, title block 3, beam elevation 12,
//   beam / rib / main-rib section 26, column and neck section 33, footing section 40.
#include "drawing/DrawSurface.h"
#include "drawing/FontSlots.h"
#include "sheets/CurrentSheet.h"
#include "sheets/records/SheetRecords.h"
#include "sheets/EditorState.h"
#include "plot/PlotDevice.h"
#include "plot/PlotFiles.h"
#include "shell/Slot.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

class PlotUi {
public:
    virtual ~PlotUi() = default;
    virtual void message(const std::string& text) = 0;
    // A pick from a list: the entry 1..n, or 0 for Escape.
    virtual int pickFromList(const std::string& caption, const std::vector<std::string>& items, int start) = 0;
    // A line of text; false when cancelled.
    virtual bool inputText(const std::string& prompt, const std::string& defaultText, std::string& answer) = 0;
    virtual bool confirm(const std::string& text) = 0;
    virtual void status(const std::string& line1) { (void)line1; }
    // The editor's picture, cleared, for the simulation (null: nothing is drawn, the .PRP file is written).
    virtual drawing::DrawSurface* beginSimulation() { return nullptr; }
    virtual void refresh() {}
    // The simulation viewer's zoom: the user picks a window into drawing::SheetView.window.view; key 27 ends the zoom. False
    // when there is no window to zoom in.
    virtual bool zoomWindow(int16_t& key) { key = 27; return false; }
    // The printer the user chose for the sheet of L x W cm named sheet (its size the paper asked for, its name
    // offered for a PDF file), owned by the caller and kept until the next choice; null when there is no printer or
    // the user cancelled. The plot's printer writer starts, fills and ends its document.
    virtual platform::Printer* choosePrinter(float lengthCm, float widthCm, const std::string& sheet)
    {
        (void)lengthCm;
        (void)widthCm;
        (void)sheet;
        return nullptr;
    }
    // Sends a plot file to a port ("COM1:" ...); the transfer reports its own failures.
    virtual void sendToPort(const std::string& path, const std::string& port) { (void)path; (void)port; }
    // Where the plot file goes when its place cannot be written (a read-only project): a file chooser on a folder
    // the user can write to, headed by the reason; suggestedName is the file name offered. False when cancelled.
    virtual bool chooseOutputFile(const std::string& reason, const std::string& suggestedName, std::string& path)
    {
        (void)reason;
        (void)suggestedName;
        (void)path;
        return false;
    }
};

// What a plot did (tests and the window).
struct PlotResult {
    bool plotted = false;
    std::string file;          // the file written (HP-GL, DXF, .PRP)
    long vertices = 0;
    std::vector<std::string> leftOut;   // the items left out because a part of them could not be read (told)
    double printScale = 1;     // the printer: page size to sheet size, below 1 when the sheet was reduced (told)
};

// The sheet a plot draws, held by the plot alone: its name, its entry (size, frame inside the margins, windows,
// titles), the text-size and scale factors and the fonts (slot names, default and current slot, general text
// sizes, the current font) it plots with. The command reads the picked sheet's entry into it (sheets::ReadSheetEntry)
// over the editor's factors and fonts, so a plot sets none of the editor's values and has none to put back.
struct PlotSheetValues {
    std::string name;
    sheets::SheetEntry entry;
    float textSizeFactor = 1;
    float drawScaleFactor = 1;
    drawing::FontSet fonts;
};
// The editor's current sheet values (drawing::SheetView, drawing::Drawing, drawing::Fonts, the sheet's titles and
// entry) as they stand, under the given name: a copy, for plotting the items of a sheet the editor holds.
PlotSheetValues EditorSheetValues(const std::string& sheetName);

// Runs the command. A requested device 2 becomes 3 (also in the caller's variable). Every value of the editor
// (its current sheet, size, frame, view, factors, fonts and attribute table) is the same afterwards as before:
// the plot never sets them.
PlotResult PlotSheet(sheets::InputMode inputMode, int& plotKind, PlotUi& ui);

// Plots the items of a sheet file onto a device that is already set up (the pass of the command): the frame,
// then every live item in record order as its row allows, in the sheet's values; before anything, it tells the
// device the text styles the items are expected to take (PlotDevice::expectTextStyles). An item a part of which cannot be
// read (a title or note file) is left out and the plot goes on; leftOut, when given, gets its name. Exposed for
// the benchmark and the tests; given a name only, the sheet takes the editor's current values (EditorSheetValues).
void PlotSheetItems(PlotDevice& device, const PlotSheetValues& sheet, const drawing::AttributeTable& table,
                    std::vector<std::string>* leftOut = nullptr);
void PlotSheetItems(PlotDevice& device, const std::string& sheetName, const drawing::AttributeTable& table,
                    std::vector<std::string>* leftOut = nullptr);

// The simulation viewer: picks a <sheet>.PRP file, replays it fitted to the editor's picture, then zooms into
// windows of it (the editor's zoom window, kind 3) until the user ends the zoom, and starts over with the file
// list; Escape at the list restores the project's view. Input mode Delete deletes simulation files instead.
void ZoomPlotSimulation(sheets::InputMode inputMode, PlotUi& ui);
// Draws the vertex blocks of a .PRP file (record 2 on) on a surface whose world units are the file's device
// units; returns the number of vertices drawn.
long ReplaySimulation(const std::string& prpBytes, drawing::DrawSurface& picture);
// The window of a .PRP file's page with 1 % added on every side (device units); false for a file without
// vertex blocks.
bool SimulationWindow(const std::string& prpBytes, drawing::WorldRect& window);

} // namespace plot
