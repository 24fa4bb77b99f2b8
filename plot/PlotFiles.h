#pragma once
// The plot files: the framing of the HP-GL and DXF files their writers (plot/PlotWriters.h) put round the items,
// the .PRP simulation file, and the writing of a plot file as it is made, block by block, into a temporary file
// beside the named one that replaces it only when whole.
#include "plot/PlotDevice.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

// The HP-GL level of a level value read from Plotter.DAT: 2 (HP-GL/2) from 2 up, else 1 (also for no number).
int HpglLevelOf(float stored);
void WriteHpglStart(ZoneText& out, int level);
void WriteHpglTrailer(ZoneText& out, int level);
// The DXF file in three parts, written one after the other without joining megabytes of entities first: the
// head (HEADER, one TABLES section with the DXF.DEF line types, the layers of the rows switched on and the styles
// used, and the ENTITIES section's opening), the entities, and the end (ENDSEC and EOF).
// dxfDef: the lines of DXF.DEF (empty when missing).
std::string DxfFileHead(const PlotContext& c, const drawing::AttributeTable& table, const std::vector<std::string>& dxfDef,
                        const std::array<std::string, 16>& styles);
inline constexpr std::string_view DxfFileEnd = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
// The .PRP file: header block (1, PlotScale), (0, 0), (L, W) x PlotScale, then the vertex blocks.
std::string PrpFileText(float plotScale, float lengthCm, float widthCm, const std::vector<PointBlock>& blocks);
// A plot file of HP-GL or DXF written as the plot makes it, framed by the writer of its format (plot/PlotWriters.h:
// WriteHpglStart, items, the item separator and WriteHpglTrailer; DxfFileHead, the entities, DxfFileEnd): the
// device's text reaches a temporary file beside path in blocks, and the whole file replaces the one at path only
// when every byte of it was written. A DXF file's head names the text styles its entities use: written first
// with the styles the items are expected to take (PlotSheetItems tells them before it plots), it is written once
// and the entities follow it; only when the entities took other styles (or none were told) does the head change
// in the file, the entities moving within the file itself, so a plot needs no more room than its file (or, where
// the head first written named styles no entity took, than that longer head and the entities). False
// when it could not be written: the old file is as it was and nothing is left beside it. items plots onto the
// device; the plot was stopped when drawing::Redraw.stopRequest is 2 afterwards, and its file then holds the items
// plotted until then, ended as a whole file is (trailer, end).
bool WritePlotFile(PlotDevice& device, const std::string& path, const drawing::AttributeTable& table,
                   const std::vector<std::string>& dxfDef, const std::function<void()>& items);
// Removes the plot files' temporaries (<name>.PLT.~tmp<id>, <name>.DXF.~tmp<id>) that a plot cut short by a kill
// left in a folder: those whose process no longer runs. A plot running in another program keeps its own.
void RemoveLeftPlotTemporaries(const std::string& folder);
// Writes a file whole through a temporary file; false when it could not.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// The same for a file given as parts written one after the other.
bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> parts);
// The lines of <state::Program.Path>/DRIVERS/DXF.DEF; empty when there is none.
std::vector<std::string> ReadDxfDef();

} // namespace plot
