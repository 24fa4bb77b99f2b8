#pragma once
// The fuzz targets: each takes one input of any bytes and runs a reader of outside data on it. libFuzzer
// drives them (tests/fuzz/run_fuzz.sh, built with clang); the replay test runs every kept input through them
// as an ordinary test. A target returns 0; a crash, a sanitizer report or a hang is the failure.
#include <cstddef>
#include <cstdint>

namespace fuzz {

int RtfReader(const uint8_t* data, std::size_t size);      // rich-text files
int ShapeFont(const uint8_t* data, std::size_t size);      // .SHX vector fonts and their shape programs
int SymbolFile(const uint8_t* data, std::size_t size);     // .Sym symbol files, checked and drawn
int RecordReaders(const uint8_t* data, std::size_t size);  // stored records and settings: first byte picks the kind
                                                           // (10 column group, 11 columns grouped, 12 footing
                                                           // group, 13 PROJSET.DAT and Plotter.DAT)
int SheetRedraw(const uint8_t* data, std::size_t size);  // a sheet redrawn or plotted from a damaged file: first
                                                           // byte picks the file (sheet, a bar file, beams, column
                                                           // groups, footing groups, slabs; % 6) and the output
                                                           // (picture, DXF, HP-GL; / 6 % 3)
int SheetPlot(const uint8_t* data, std::size_t size);    // the plot command on a sheet of every detail, one file
                                                           // damaged: first byte picks it (sheet, sheet index, drawing
                                                           // attributes, plotter; % 4) and DXF or HP-GL (/ 4 % 2)
int DisplayList(const uint8_t* data, std::size_t size);  // DRAW.DAT, the kept list of the editor's picture, replayed
int MemberDesign(const uint8_t* data, std::size_t size); // a member designed from a damaged file: first byte picks it
                                                           // (% 4: the beams file, its beam analysed, designed,
                                                           // detailed, its stirrups designed and its deflection
                                                           // checked; the column groups file; the footing groups
                                                           // file; the bar catalogue, with every member designed)
int MemberReports(const uint8_t* data, std::size_t size); // a member's report from damaged data: first byte picks
                                                           // it (% 4: the beam report of a beam record, the column
                                                           // report of a group record, each with its calculation
                                                           // sheet after the record; the footing report of a
                                                           // footing groups file; the steel quantity reports of
                                                           // stored rows and catalogue weights)
int ProjectOpening(const uint8_t* data, std::size_t size); // the located project opened with one file damaged (% 9:
                                                           // project record, sheet, sheet index, beams, a bar file,
                                                           // column groups, footing groups, quantities store, a
                                                           // beam change's journal), a beam's bars followed and the
                                                           // sheet deleted
int PromptFile(const uint8_t* data, std::size_t size);     // prompt files: last 4 bytes pick the lines read

} // namespace fuzz
