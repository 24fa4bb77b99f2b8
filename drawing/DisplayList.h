#pragma once
// The display list DRAW.DAT of the project folder: what the last full redraw drew, in world units, 50 entries
// to a 1302-byte record, so a zoom or pan rebuilds the screen without walking the sheet again; and the screen
// bitmap DRAW.BMP from which the sheet editor restores its picture when it opens.
#include "drawing/DrawSurface.h"
#include "platform/Record.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drawing {

constexpr int DisplayListRecordLength = 1302;
constexpr int DisplayListSlots = 50;

// Entry kinds: 1 polyline vertex (pen state 0 starts a line, 1 continues it), 2 point marker (size = style),
// 3 circle and 33 filled circle (size = world radius), 4 one pixel.
struct DisplayListEntry {
    int16_t penState = 0;
    int16_t kind = 0;
    float size = 0;
    int32_t pen = 0;
    int16_t lineType = 0;
    float x = 0, y = 0;
    float width = 0;
};

struct DisplayListRecord {
    int16_t count = 0;
    std::array<DisplayListEntry, DisplayListSlots + 1> entries{};  // 1..50
};

DisplayListRecord DecodeDisplayListRecord(const platform::Record& rec);
platform::Record EncodeDisplayListRecord(const DisplayListRecord& r);

// Recording of a full redraw, in memory: drawing never waits on the list or fails with it. Start removes the
// folder's DRAW.BMP (where it can); End closes the list with its last record (so a finished recording holds at
// least one), keeps it for the replays of this session and removes the folder's DRAW.DAT, which showed an
// earlier picture. The list goes to DRAW.DAT (KeepDisplayList) for the next opening of the editor when the
// editor closes or the program ends, not on every redraw.
void StartDisplayListRecording(const std::string& projectFolder);
void EndDisplayListRecording();
bool IsDisplayListRecording();
// Writes the last list, if not yet written, whole to DRAW.DAT of its folder, where the folder can be written
// (through a temporary file; a list that cannot be written is not kept there and is not told: it only saves a
// redraw).
void KeepDisplayList();
// Drops the list this session keeps (a project opened afresh starts without one).
void ForgetDisplayList();
// The kept picture of the project folder no longer shows its sheet (items were taken off it): the list of this
// session, DRAW.DAT and DRAW.BMP go, so the sheet editor draws the sheet afresh when it next opens.
void MarkPictureStale(const std::string& projectFolder);

// A text kept in the list as what makes its strokes rather than the strokes themselves: a sheet's texts are most
// of its strokes, and a recording that held them vertex by vertex would be most of the memory of an opened sheet.
// Its strokes, made again, are the ones it drew, in the same order, float for float.
class ListedText {
public:
    virtual ~ListedText() = default;
    // Appends the text's strokes to out.
    virtual void strokes(std::vector<PathStep>& out) const = 0;
};

void RecordPrimitive(int16_t kind, const std::vector<PointW>& points, int32_t pen, int16_t lineType, float width);
void RecordVertex(int16_t kind, int16_t penState, float x, float y, int32_t pen, int16_t lineType, float width);
// A run of strokes as polyline vertices (kind 1), one entry a step, as RecordVertex would record them one by one.
void RecordSteps(const std::vector<PathStep>& steps, int32_t pen, int16_t lineType, float width);
// A text's strokes as one entry of the list: replayed as a path in its pen, and written to DRAW.DAT as the polyline
// vertices (kind 1, line type 1) RecordSteps would have recorded for its strokes.
void RecordText(std::unique_ptr<const ListedText> text, int32_t pen, float width);
void RecordMarkerOrCircle(int16_t kind, float x, float y, int32_t pen, int16_t lineType, float width, int16_t style,
                          float radius);

// Rebuilds the sheet editor's picture it is handed from the list of this session's last full redraw of
// state::Project.Path, else from its DRAW.DAT, with the current view window. Never raises.
void ReplayDisplayList(DrawSurface* picture);
// DRAW.BMP of state::Project.Path: the picture's image as a Windows bitmap. Save returns false when there is no raster
// picture or the file cannot be written; Load ignores every error.
bool SaveScreenBitmap(DrawSurface* picture);
void LoadScreenBitmap(DrawSurface* picture);
// Removes DRAW.BMP of state::Project.Path (nothing without a project).
void RemoveScreenBitmap();
// Removes the background picture, clears the picture to its back colour and refreshes it (none: nothing).
void ClearDrawingArea(DrawSurface* picture);

} // namespace drawing
