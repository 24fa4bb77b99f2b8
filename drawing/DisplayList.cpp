#include "drawing/DisplayList.h"

#include "drawing/PictureFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
#include "drawing/Targets.h"
#include "drawing/Transforms.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "drawing/Pens.h"
#include "state/Project.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <bit>
#include <cstring>

namespace drw {

namespace {

// The recording of a full redraw, kept in memory: a sheet is only looked at, so the list never stops the picture
// and never has to be written to be drawn.
struct Writer {
    int slot = 0;
    bool recording = false;
    std::string folder;
    DisplayListRecord buffer;
    std::vector<rt::Record> records;
} g_writer;

// The last finished list and the project folder it was drawn for: what a zoom or a pan replays.
struct LastList {
    std::string folder;
    std::vector<rt::Record> records;
} g_last;

std::string DrawDatPath() { return DrawingFilePath(state::Project.Path, "DRAW.DAT"); }
std::string DrawBmpPath() { return DrawingFilePath(state::Project.Path, "DRAW.BMP"); }

// One entry into the list being recorded (the caller has checked that a list is being recorded).
void AppendOpen(const DisplayListEntry& e)
{
    ++g_writer.slot;
    if (g_writer.slot > DisplayListSlots) {
        g_writer.buffer.count = DisplayListSlots;
        g_writer.records.push_back(EncodeDisplayListRecord(g_writer.buffer));
        g_writer.slot = 1;
    }
    g_writer.buffer.entries[g_writer.slot] = e;
    g_writer.buffer.count = static_cast<int16_t>(g_writer.slot);
}

bool ListOpen() { return g_writer.recording; }

void Append(const DisplayListEntry& e)
{
    if (ListOpen()) AppendOpen(e);
}

// DRAW.DAT for the next opening of the editor, where the project folder can be written; whole or not at all. A
// list that cannot be kept there costs the next opening a redraw, nothing more, so it is not told.
void KeepListFile(const std::string& folder, const std::vector<rt::Record>& records)
{
    const std::string path = DrawingFilePath(folder, "DRAW.DAT");
    if (path.empty() || !rt::CanWrite(path)) return;
    std::string bytes;
    bytes.reserve(records.size() * static_cast<std::size_t>(DisplayListRecordLength));
    // A copy of each record's bytes in one go (an append of byte iterators goes byte by byte).
    for (const rt::Record& r : records)
        bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size());
    if (!rt::WriteFileAtomic(path, bytes, false)) rt::RemoveFile(path);
}

} // namespace

DisplayListRecord DecodeDisplayListRecord(const rt::Record& in)
{
    rt::Record rec = in;
    rec.resize(DisplayListRecordLength);
    DisplayListRecord r;
    r.count = rec.i16(0);
    for (int i = 1; i <= DisplayListSlots; ++i) {
        DisplayListEntry& e = r.entries[i];
        const std::size_t k = static_cast<std::size_t>(i - 1);
        e.penState = rec.i16(2 + 2 * k);
        e.kind = rec.i16(102 + 2 * k);
        e.size = rec.f32(202 + 4 * k);
        e.pen = rec.i32(402 + 4 * k);
        e.lineType = rec.i16(602 + 2 * k);
        e.x = rec.f32(702 + 4 * k);
        e.y = rec.f32(902 + 4 * k);
        e.width = rec.f32(1102 + 4 * k);
    }
    return r;
}

namespace {

// Little-endian fields: a copy of the value's bytes on a little-endian machine, byte by byte elsewhere.
void PutLE16(uint8_t* b, std::size_t off, int16_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b + off, &v, 2);
    } else {
        const uint16_t u = static_cast<uint16_t>(v);
        b[off] = static_cast<uint8_t>(u & 0xFF);
        b[off + 1] = static_cast<uint8_t>(u >> 8);
    }
}

void PutLE32(uint8_t* b, std::size_t off, uint32_t u)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b + off, &u, 4);
    } else {
        for (std::size_t i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(u >> (8 * i));
    }
}

void PutLEFloat(uint8_t* b, std::size_t off, float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    PutLE32(b, off, u);
}

} // namespace

rt::Record EncodeDisplayListRecord(const DisplayListRecord& r)
{
    // Straight into the bytes: a redraw writes a record every 50 entries.
    rt::Record rec(DisplayListRecordLength);
    uint8_t* b = rec.bytes().data();
    PutLE16(b, 0, r.count);
    for (int i = 1; i <= DisplayListSlots; ++i) {
        const DisplayListEntry& e = r.entries[static_cast<std::size_t>(i)];
        const std::size_t k = static_cast<std::size_t>(i - 1);
        PutLE16(b, 2 + 2 * k, e.penState);
        PutLE16(b, 102 + 2 * k, e.kind);
        PutLEFloat(b, 202 + 4 * k, e.size);
        PutLE32(b, 402 + 4 * k, static_cast<uint32_t>(e.pen));
        PutLE16(b, 602 + 2 * k, e.lineType);
        PutLEFloat(b, 702 + 4 * k, e.x);
        PutLEFloat(b, 902 + 4 * k, e.y);
        PutLEFloat(b, 1102 + 4 * k, e.width);
    }
    return rec;
}

void StartDisplayListRecording(const std::string& projectFolder)
{
    g_writer = Writer{};
    g_writer.recording = true;
    g_writer.folder = projectFolder;
    // The bitmap of the picture before this redraw is out of date (nothing is removed from a folder that cannot
    // be written, and without a project there is none).
    const std::string bmp = DrawingFilePath(projectFolder, "DRAW.BMP");
    if (!bmp.empty() && rt::CanWrite(bmp)) rt::RemoveFile(bmp);
}

void EndDisplayListRecording()
{
    if (!g_writer.recording) return;
    g_writer.records.push_back(EncodeDisplayListRecord(g_writer.buffer));
    g_last.folder = g_writer.folder;
    g_last.records = std::move(g_writer.records);
    g_writer = Writer{};
    KeepListFile(g_last.folder, g_last.records);
}

void ForgetDisplayList() { g_last = LastList{}; }

void MarkPictureStale(const std::string& projectFolder)
{
    if (rt::Trim(projectFolder).empty()) return;
    if (g_last.folder == projectFolder) g_last = LastList{};
    for (const char* name : {"DRAW.DAT", "DRAW.BMP"}) {
        const std::string path = DrawingFilePath(projectFolder, name);
        if (!path.empty() && rt::FileExists(path)) rt::RemoveFile(path);
    }
}

bool IsDisplayListRecording() { return g_writer.recording; }

void RecordPrimitive(int16_t kind, const std::vector<PointW>& points, int32_t pen, int16_t lineType, float width)
{
    // One entry filled once, its vertex and pen state changed from point to point.
    if (!ListOpen()) return;
    DisplayListEntry e;
    e.kind = kind;
    e.pen = pen;
    e.lineType = lineType;
    e.width = width;
    for (std::size_t i = 0; i < points.size(); ++i) {
        e.penState = i == 0 ? 0 : 1;
        e.x = static_cast<float>(points[i].x);
        e.y = static_cast<float>(points[i].y);
        AppendOpen(e);
    }
}

void RecordVertex(int16_t kind, int16_t penState, float x, float y, int32_t pen, int16_t lineType, float width)
{
    DisplayListEntry e;
    e.penState = penState;
    e.kind = kind;
    e.pen = pen;
    e.lineType = lineType;
    e.x = x;
    e.y = y;
    e.width = width;
    Append(e);
}

void RecordSteps(const std::vector<PathStep>& steps, int32_t pen, int16_t lineType, float width)
{
    if (!ListOpen()) return;
    DisplayListEntry e;
    e.kind = 1;
    e.pen = pen;
    e.lineType = lineType;
    e.width = width;
    for (const PathStep& s : steps) {
        e.penState = s.down ? 1 : 0;
        e.x = static_cast<float>(s.p.x);
        e.y = static_cast<float>(s.p.y);
        AppendOpen(e);
    }
}

void RecordMarkerOrCircle(int16_t kind, float x, float y, int32_t pen, int16_t lineType, float width, int16_t style,
                          float radius)
{
    if (kind != 2 && kind != 3 && kind != 33) return;
    DisplayListEntry e;
    e.kind = kind;
    e.size = kind == 2 ? static_cast<float>(style) : radius;
    e.pen = pen;
    e.lineType = lineType;
    e.x = x;
    e.y = y;
    e.width = width;
    Append(e);
}

void ReplayDisplayList()
{
    try {
        drw::Redraw.stopRequest = 0;
        RemoveScreenBitmap();
        // The list of this session's last redraw of the project; else the one an earlier session kept.
        std::vector<rt::Record> kept;
        const std::vector<rt::Record>* records = &kept;
        if (!g_last.folder.empty() && g_last.folder == state::Project.Path) {
            records = &g_last.records;
        } else {
            std::string bytes;
            if (DrawDatPath().empty() || !rt::FileExists(DrawDatPath()) || !rt::ReadWholeFile(DrawDatPath(), bytes)) return;
            const std::size_t len = static_cast<std::size_t>(DisplayListRecordLength);
            // A half record at the end (a list cut short) is completed with zeros, as a record read would be.
            for (std::size_t at = 0; at < bytes.size(); at += len) {
                rt::Record rec(DisplayListRecordLength);
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), std::min(len, bytes.size() - at),
                            rec.bytes().begin());
                kept.push_back(std::move(rec));
            }
        }
        ClearDrawingArea();
        CalcViewScale();
        const long n = static_cast<long>(records->size());
        drw::Redraw.state = RedrawPhase::Replay;
        DrawSurface* s = SheetPicture();
        long sinceRefresh = 0;
        for (long r = 1; r <= n; ++r) {
            const DisplayListRecord rec = DecodeDisplayListRecord((*records)[static_cast<std::size_t>(r - 1)]);
            const int count = rec.count < 0 ? 0 : (rec.count > DisplayListSlots ? DisplayListSlots : rec.count);
            for (int i = 1; i <= count; ++i) {
                const DisplayListEntry& e = rec.entries[i];
                const bool kindOk = e.kind == 1 || e.kind == 2 || e.kind == 3 || e.kind == 4 || e.kind == 33;
                if (!kindOk || e.penState < 0 || e.penState > 2) continue;
                int32_t pen = e.pen;
                plt::ChkColorIndex(pen);
                switch (e.kind) {
                case 1:
                    if (!s) break;
                    ApplyPen(*s, pen, 0, e.lineType, e.width);
                    if (e.penState == 0) s->moveTo({e.x, e.y});
                    else s->lineTo({e.x, e.y});
                    break;
                case 2: {
                    float width = 1.0f;
                    DrawPointMarker(WorldToScreenX(e.x), WorldToScreenY(e.y), 0, e.lineType, pen, width,
                                    rt::CIntClamped(e.size), 0);
                    break;
                }
                case 3:
                case 33: DrawCircleW(0, pen, e.lineType, e.x, e.y, e.size, e.width, e.kind == 33 ? 1 : 0); break;
                case 4:
                    if (!s) break;
                    ApplyPen(*s, pen, 0, e.lineType, e.width);
                    s->pixel({e.x, e.y});
                    break;
                }
            }
            if (++sinceRefresh > n * 0.05) {
                if (s) s->refresh();
                sinceRefresh = 0;
            }
        }
        if (s) s->refresh();
    } catch (...) {
        // A damaged list ends the replay; what was drawn stays.
    }
    drw::Redraw.state = RedrawPhase::Idle;
}

bool SaveScreenBitmap()
{
    DrawSurface* s = SheetPicture();
    const std::string path = DrawBmpPath();
    if (!s || !s->isRaster() || path.empty()) return false;
    return s->image().save(QString::fromStdString(rt::NativePath(path)), "BMP");
}

void RemoveScreenBitmap()
{
    const std::string path = DrawBmpPath();
    if (!path.empty() && rt::CanWrite(path)) rt::RemoveFile(path);
}

void LoadScreenBitmap()
{
    DrawSurface* s = SheetPicture();
    const std::string path = DrawBmpPath();
    if (!s || !rt::FileExists(path)) return;
    QImageReader reader(QString::fromStdString(rt::ResolvePath(path)), "BMP");
    const QImage picture = reader.read();
    if (picture.isNull()) return;
    ClearDrawingArea();
    s->setBackgroundPicture(picture);
    s->refresh();
}

void ClearDrawingArea()
{
    DrawSurface* s = SheetPicture();
    if (!s) return;
    s->removeBackgroundPicture();
    s->clear();
    s->refresh();
}

} // namespace drw
