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

int16_t GetLE16(const uint8_t* b, std::size_t off)
{
    uint16_t u;
    if constexpr (std::endian::native == std::endian::little) std::memcpy(&u, b + off, 2);
    else u = static_cast<uint16_t>(b[off] | (b[off + 1] << 8));
    return static_cast<int16_t>(u);
}

uint32_t GetLE32(const uint8_t* b, std::size_t off)
{
    uint32_t u = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&u, b + off, 4);
    } else {
        for (std::size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[off + i]) << (8 * i);
    }
    return u;
}

float GetLEFloat(const uint8_t* b, std::size_t off)
{
    const uint32_t u = GetLE32(b, off);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

// Entry i (1..50) of the record at b.
void PutEntry(uint8_t* b, int i, const DisplayListEntry& e)
{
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

DisplayListEntry EntryAt(const uint8_t* b, int i)
{
    const std::size_t k = static_cast<std::size_t>(i - 1);
    DisplayListEntry e;
    e.penState = GetLE16(b, 2 + 2 * k);
    e.kind = GetLE16(b, 102 + 2 * k);
    e.size = GetLEFloat(b, 202 + 4 * k);
    e.pen = static_cast<int32_t>(GetLE32(b, 402 + 4 * k));
    e.lineType = GetLE16(b, 602 + 2 * k);
    e.x = GetLEFloat(b, 702 + 4 * k);
    e.y = GetLEFloat(b, 902 + 4 * k);
    e.width = GetLEFloat(b, 1102 + 4 * k);
    return e;
}

constexpr std::size_t RecordBytes = static_cast<std::size_t>(DisplayListRecordLength);

// The recording of a full redraw, kept in memory as the bytes of its records: a sheet is only looked at, so the
// list never stops the picture and never has to be written to be drawn. Each entry goes straight into the bytes
// of the open record (the last one), whose count is written when it closes; a new record starts as a copy of
// the one before, so the slots past its count hold what they held there, as one record buffer reused from
// record to record would.
struct Writer {
    int slot = 0;   // entries in the open record
    bool recording = false;
    std::string folder;
    std::string bytes;
} g_writer;

// The last finished list and the project folder it was drawn for: what a zoom or a pan replays.
struct LastList {
    std::string folder;
    std::string bytes;      // whole records
    bool unkept = false;    // not yet in the folder's DRAW.DAT
} g_last;

std::string DrawDatPath() { return DrawingFilePath(state::Project.Path, "DRAW.DAT"); }
std::string DrawBmpPath() { return DrawingFilePath(state::Project.Path, "DRAW.BMP"); }

// The open record, a new one when it is full.
uint8_t* OpenRecord()
{
    std::string& bytes = g_writer.bytes;
    if (g_writer.slot == DisplayListSlots) {
        const std::size_t full = bytes.size() - RecordBytes;
        PutLE16(reinterpret_cast<uint8_t*>(bytes.data()) + full, 0, DisplayListSlots);
        // Room first (doubling), so that the copy reads from where it stays.
        if (bytes.capacity() < bytes.size() + RecordBytes) bytes.reserve(std::max(bytes.size() + RecordBytes, 2 * bytes.capacity()));
        bytes.append(bytes.data() + full, RecordBytes);
        g_writer.slot = 0;
    }
    return reinterpret_cast<uint8_t*>(bytes.data()) + (bytes.size() - RecordBytes);
}

// One entry into the list being recorded (the caller has checked that a list is being recorded).
void AppendOpen(const DisplayListEntry& e)
{
    uint8_t* b = OpenRecord();
    PutEntry(b, ++g_writer.slot, e);
}

bool ListOpen() { return g_writer.recording; }

void Append(const DisplayListEntry& e)
{
    if (ListOpen()) AppendOpen(e);
}

// DRAW.DAT for the next opening of the editor, where the project folder can be written; whole or not at all. A
// list that cannot be kept there costs the next opening a redraw, nothing more, so it is not told.
void KeepListFile(const std::string& folder, const std::string& bytes)
{
    const std::string path = DrawingFilePath(folder, "DRAW.DAT");
    if (path.empty() || !rt::CanWrite(path)) return;
    if (!rt::WriteFileAtomic(path, bytes, false)) rt::RemoveFile(path);
}

} // namespace

DisplayListRecord DecodeDisplayListRecord(const rt::Record& in)
{
    rt::Record rec = in;
    rec.resize(DisplayListRecordLength);
    const uint8_t* b = rec.bytes().data();
    DisplayListRecord r;
    r.count = GetLE16(b, 0);
    for (int i = 1; i <= DisplayListSlots; ++i) r.entries[static_cast<std::size_t>(i)] = EntryAt(b, i);
    return r;
}

rt::Record EncodeDisplayListRecord(const DisplayListRecord& r)
{
    rt::Record rec(DisplayListRecordLength);
    uint8_t* b = rec.bytes().data();
    PutLE16(b, 0, r.count);
    for (int i = 1; i <= DisplayListSlots; ++i) PutEntry(b, i, r.entries[static_cast<std::size_t>(i)]);
    return rec;
}

void StartDisplayListRecording(const std::string& projectFolder)
{
    g_writer = Writer{};
    g_writer.recording = true;
    g_writer.folder = projectFolder;
    // Room for a list as long as the last one, and the first record, empty.
    g_writer.bytes.reserve(std::max(g_last.bytes.size(), RecordBytes));
    g_writer.bytes.assign(RecordBytes, '\0');
    // The bitmap of the picture before this redraw is out of date (nothing is removed from a folder that cannot
    // be written, and without a project there is none).
    const std::string bmp = DrawingFilePath(projectFolder, "DRAW.BMP");
    if (!bmp.empty() && rt::CanWrite(bmp)) rt::RemoveFile(bmp);
}

void EndDisplayListRecording()
{
    if (!g_writer.recording) return;
    PutLE16(reinterpret_cast<uint8_t*>(g_writer.bytes.data()) + (g_writer.bytes.size() - RecordBytes), 0,
            static_cast<int16_t>(g_writer.slot));
    // A list of another folder not yet written is written before this one takes its place.
    if (g_last.unkept && g_last.folder != g_writer.folder) KeepDisplayList();
    g_last.folder = g_writer.folder;
    g_last.bytes = std::move(g_writer.bytes);
    g_last.unkept = true;
    g_writer = Writer{};
    // The folder's DRAW.DAT shows an earlier picture: it goes now, the new list is written when the editor
    // closes (KeepDisplayList), not on every redraw.
    const std::string dat = DrawingFilePath(g_last.folder, "DRAW.DAT");
    if (!dat.empty() && rt::CanWrite(dat) && rt::FileExists(dat)) rt::RemoveFile(dat);
}

void KeepDisplayList()
{
    if (!g_last.unkept) return;
    g_last.unkept = false;
    KeepListFile(g_last.folder, g_last.bytes);
}

bool HasDisplayList()
{
    if (!g_last.folder.empty() && g_last.folder == state::Project.Path) return true;
    return !DrawDatPath().empty() && rt::FileExists(DrawDatPath());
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
    // Kind, pen, line type and width are the same for every step: only its pen state and point change.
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
        std::string kept;
        const std::string* bytes = &kept;
        if (!g_last.folder.empty() && g_last.folder == state::Project.Path) {
            bytes = &g_last.bytes;
        } else {
            if (DrawDatPath().empty() || !rt::FileExists(DrawDatPath()) || !rt::ReadWholeFile(DrawDatPath(), kept)) return;
            // A half record at the end (a list cut short) is completed with zeros, as a record read would be.
            if (kept.size() % RecordBytes != 0) kept.resize((kept.size() / RecordBytes + 1) * RecordBytes, '\0');
        }
        ClearDrawingArea();
        CalcViewScale();
        const long n = static_cast<long>(bytes->size() / RecordBytes);
        drw::Redraw.state = RedrawPhase::Replay;
        DrawSurface* s = SheetPicture();
        long sinceRefresh = 0;
        for (long r = 1; r <= n; ++r) {
            const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes->data()) + static_cast<std::size_t>(r - 1) * RecordBytes;
            const int16_t stored = GetLE16(b, 0);
            const int count = stored < 0 ? 0 : (stored > DisplayListSlots ? DisplayListSlots : stored);
            for (int i = 1; i <= count; ++i) {
                const DisplayListEntry e = EntryAt(b, i);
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
