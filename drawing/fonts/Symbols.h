#pragma once
// Symbols: small drawings kept once in the program's Symbols folder (<name>.Sym, 687-byte element records,
// record 1 the header: points 1 and 2 the symbol's window, point 3 its base point) and placed on sheets any
// number of times. Opening, rewriting and choosing symbol files; drawing a symbol placed (scaled, rotated,
// moved so its base point lands on the insertion point); drawing a symbol's definition as stored; and the
// drag image that follows the cursor while a symbol is placed.
//
// A symbol name is one plain file name inside the Symbols folder: names read from sheet, title-block or symbol
// files that hold a path separator or ".." are refused and never create or read a file elsewhere.
#include "platform/Record.h"
#include "shell/Host.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drawing {
struct DrawContext;
class DrawSurface;
}

namespace drawing::fonts {

// The scale factors and rotation of the last symbol chosen in the picker (0 until then).
inline float LastSymbolScaleX = 0;
inline float LastSymbolScaleY = 0;
inline float LastSymbolRotation = 0;

constexpr int SymbolRecordLength = 687;
constexpr int MaxSymbolPoints = 70;
constexpr int ImageBlockLength = 2002;
constexpr int ImageBlockVertices = 100;

// Element kinds: 1 polyline, 2 point, 3 circle or arc, 4 text. Circle sub-kinds: 3 by centre and radius,
// 4 by centre and a point, 5 arc through three points.
struct SymbolElement {
    char flag = ' ';
    int16_t kind = 0;
    int16_t subKind = 0;
    int16_t pointCount = 0;
    int32_t pen = 0;
    float width = 0;
    int16_t lineType = 0;
    float charWidth = 0, charHeight = 0, slant = 0, angle = 0;
    std::array<float, MaxSymbolPoints + 1> x{};   // points 1..70
    std::array<float, MaxSymbolPoints + 1> y{};
    std::string text;                             // 80 characters as stored
    int16_t frame = 0;
    bool isLive() const { return flag == '1'; }
    // The number of points to use: the count brought into 0..70.
    int points() const;
};

SymbolElement DecodeSymbolElement(const platform::Record& rec);
// Writes the element's fields over a record (a blank 687-byte one for a new element).
void EncodeSymbolElement(const SymbolElement& e, platform::Record& rec);

// <state::Program.SymbolsPath>/<name>.Sym; empty for a name the name rule refuses (platform::IsUsableName, any length).
std::string SymbolFilePath(const std::string& name);

// Opens a symbol file for random access (taking a free number when fileNo is 0 or less; a missing file is
// created empty) and returns its record count. An unsafe name raises ErrBadFileName.
long OpenSymbolFile(int& fileNo, const std::string& name, int& recordLength, long& recordCount);

// Rewrites a symbol file with only its live elements whose kind differs from kindToDrop, in order. The header
// (record 1) always stays first. The name is trimmed in place.
void CopySymbolThroughTemp(std::string& name, int16_t kindToDrop);

// Writing the elements of an open symbol file (fileNo from OpenSymbolFile). An element whose point count lies
// outside 0..70 is refused with ErrSubscript before anything is written.
// Appends an element: record count + 1, or 2 in an empty file (record 1 stays for the frame). Returns the record.
long AppendSymbolElement(int fileNo, const SymbolElement& e);
// Writes an element over record n (from 1), keeping the record's other bytes.
void PutSymbolElement(int fileNo, long n, const SymbolElement& e);
// Record n decoded; a record beyond the end reads as an empty, deleted element.
SymbolElement GetSymbolElement(int fileNo, long n);
// Flag "1" (live) or "0" (deleted) on record n; other records keep their numbers.
void SetSymbolElementLive(int fileNo, long n, bool live);
// Deletes <name>.Sym from the Symbols folder; false for an unsafe name or a file that cannot be removed.
bool DeleteSymbolFile(const std::string& name);

// Reads a symbol's header: true with the base point (and the window) when record 1 is live and has points.
// A symbol file of no bytes is deleted. The name is trimmed in place.
bool CheckSymbolHeader(const std::string& symbolsFolder, std::string& name, float& baseX, float& baseY);

// One symbol placed as a sheet's symbol items, its north arrow and its title blocks place it, on the sheet picture
// and on the plot alike.
struct SymbolPlacement {
    std::string name;
    int16_t penFlag = 0;       // 0: each element in its own pen
    int32_t pen = 1;
    int16_t rasterMode = 0;
    float x = 0, y = 0;        // insertion point
    float baseX = 0, baseY = 0;
    float sizeFactor = 1, angle = 0, scaleX = 1, scaleY = 1;
    int16_t frameFlag = 0;
};

// The symbol file's base point for a placement (CheckSymbolHeader on a copy of its name): false when the symbol
// cannot be drawn.
bool CheckPlacedSymbol(const std::string& symbolsFolder, SymbolPlacement& placement);
// Draws a placement (DrawSymbolAt, no leader) in a context.
void DrawPlacedSymbol(const drawing::DrawContext& on, const SymbolPlacement& placement);

// The library picker is the host's (shell::Pickers::pickSymbol).
using SymbolPickRequest = shell::SymbolPickRequest;
// The name list holds count names, each followed by the character of code 1. result 0 chosen, 27 cancelled.
void PickSymbolFromList(int16_t& position, int16_t count, const std::string& list, std::string& name,
                        int16_t& result, float& scaleX, float& scaleY, float& rotation);

// Draws a symbol in a context (on its surface, sized by its text-size factor, its texts in its font): points
// scaled by overall·scaleX and overall·scaleY, turned by rotation degrees counterclockwise, moved so the base point
// lands on (x, y). onePen 0: each element in its own pen, else all in pen. leader above 0: a leader line between
// two points given in leaderPoints first.
void DrawSymbolAt(const drawing::DrawContext& on, int16_t onePen, int16_t drawMode, int32_t pen, const std::string& name,
                  float x, float y, float baseX, float baseY, float overall, float rotation, float scaleX, float scaleY,
                  int16_t leader, const std::array<float, 4>& leaderPoints = {});

// Draws every element of a symbol as stored, in the symbol's own coordinates, on the sheet editor's picture it is
// handed (in the editor's context on it).
void DrawSymbolDefinition(drawing::DrawSurface* picture, std::string& name);

// The drag image SYM.INT of a folder: the symbol flattened to screen vertices at build time. result 1 built,
// 0 the symbol file does not exist. fileNo comes back with SYM.INT open.
void BuildSymbolImage(int& fileNo, float x, float y, float scaleX, float scaleY, float rotation, float overall,
                      const std::string& folder, std::string& name, int16_t& result);
// Draws the image with its reference vertex at the cursor point (world units) on the picture it is handed.
void DrawSymbolImage(drawing::DrawSurface* picture, int fileNo, float cursorX, float cursorY, int16_t drawMode, int32_t pen,
                     int16_t onePen);

// One block of the drag image.
struct ImageBlock {
    int16_t count = 0;
    struct Vertex {
        int16_t penDown = 0;
        int32_t pen = 0;
        float width = 0;
        int16_t lineType = 0;
        float x = 0, y = 0;
    };
    std::array<Vertex, ImageBlockVertices + 1> v{};   // 1..100
};
ImageBlock DecodeImageBlock(const platform::Record& rec);
platform::Record EncodeImageBlock(const ImageBlock& b);

} // namespace drawing::fonts
