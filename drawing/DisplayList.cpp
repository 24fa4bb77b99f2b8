#include "drawing/DisplayList.h"

#include "drawing/PictureFiles.h"
#include "drawing/DrawingGlobals.h"
#include "drawing/Primitives.h"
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
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace drawing {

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

// A text of a recording and where it stands among the entries.
struct TextAt {
    std::size_t before = 0;   // the entries recorded before it
    int32_t pen = 0;
    float width = 0;
    std::unique_ptr<const ListedText> text;
};

// Entries in blocks of a fixed size: a list that grows is never copied, and its memory is touched once. The
// blocks of a list that goes are kept for the next one (some, up to a bound): a redraw records its list while the
// last one still stands, and taking fresh memory for every list costs more than filling it.
constexpr std::size_t BlockEntries = 4096;
using EntryBlock = std::array<DisplayListEntry, BlockEntries>;
// Made before the lists below and so gone after them.
std::vector<std::unique_ptr<EntryBlock>> g_spareBlocks;

class EntryStore {
public:
    EntryStore() = default;
    ~EntryStore() { release(); }
    EntryStore(const EntryStore&) = delete;
    EntryStore& operator=(const EntryStore&) = delete;
    EntryStore(EntryStore&& o) noexcept : blocks_(std::move(o.blocks_)), size_(std::exchange(o.size_, 0)) {}
    EntryStore& operator=(EntryStore&& o) noexcept
    {
        if (this == &o) return *this;
        release();
        blocks_ = std::move(o.blocks_);
        o.blocks_.clear();
        size_ = std::exchange(o.size_, 0);
        return *this;
    }
    std::size_t size() const { return size_; }
    const DisplayListEntry& operator[](std::size_t i) const { return (*blocks_[i / BlockEntries])[i % BlockEntries]; }
    void push_back(const DisplayListEntry& e)
    {
        if (size_ == blocks_.size() * BlockEntries) {
            if (g_spareBlocks.empty()) {
                blocks_.push_back(std::make_unique<EntryBlock>());
            } else {
                blocks_.push_back(std::move(g_spareBlocks.back()));
                g_spareBlocks.pop_back();
            }
        }
        (*blocks_.back())[size_ % BlockEntries] = e;
        ++size_;
    }

private:
    static constexpr std::size_t SpareBlocks = 64;   // about 7 MB: the lists of sheets of some 250,000 vertices
    void release() noexcept
    {
        std::vector<std::unique_ptr<EntryBlock>>& pool = g_spareBlocks;
        try {
            for (auto& b : blocks_)
                if (pool.size() < SpareBlocks) pool.push_back(std::move(b));
        } catch (...) {
            // No room to keep them: the blocks left go back to the system.
        }
        blocks_.clear();
        size_ = 0;
    }
    std::vector<std::unique_ptr<EntryBlock>> blocks_;
    std::size_t size_ = 0;
};

// A recording in memory: its entries in the order they came, and its texts between them. A sheet is only looked
// at, so the list never stops the picture and never has to be written to be drawn.
struct List {
    EntryStore entries;
    std::vector<TextAt> texts;
};

struct Writer {
    bool recording = false;
    std::string folder;
    List list;
} g_writer;

// The last finished list and the project folder it was drawn for: what a zoom or a pan replays.
struct LastList {
    std::string folder;
    List list;
    bool unkept = false;    // not yet in the folder's DRAW.DAT
} g_last;

std::string DrawDatPath() { return DrawingFilePath(state::Project.Path, "DRAW.DAT"); }
std::string DrawBmpPath() { return DrawingFilePath(state::Project.Path, "DRAW.BMP"); }

bool ListOpen() { return g_writer.recording; }

void Append(const DisplayListEntry& e)
{
    if (ListOpen()) g_writer.list.entries.push_back(e);
}

// The entries of a list in order, each text as the polyline vertices of its strokes.
template <class EntryFn>
bool ForEachEntry(const List& list, EntryFn&& take)
{
    std::vector<PathStep> steps;
    std::size_t t = 0;
    auto textsBefore = [&](std::size_t i) {
        for (; t < list.texts.size() && list.texts[t].before <= i; ++t) {
            const TextAt& a = list.texts[t];
            steps.clear();
            a.text->strokes(steps);
            DisplayListEntry e;
            e.kind = 1;
            e.pen = a.pen;
            e.lineType = 1;
            e.width = a.width;
            for (const PathStep& s : steps) {
                e.penState = s.down ? 1 : 0;
                e.x = static_cast<float>(s.p.x);
                e.y = static_cast<float>(s.p.y);
                if (!take(e)) return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (!textsBefore(i) || !take(list.entries[i])) return false;
    return textsBefore(list.entries.size());
}

// The records of a list, handed on some hundreds at a time, as one record buffer reused from record to record
// gives them: each closed at 50 entries, the slots past a short last record's count holding what the record
// before had there; a list without entries is one empty record.
template <class PutFn>
bool MakeRecords(const List& list, PutFn&& put)
{
    constexpr std::size_t ChunkRecords = 512;
    std::string chunk;
    chunk.reserve(ChunkRecords * RecordBytes);
    std::array<uint8_t, RecordBytes> record{};
    int slot = 0;
    auto close = [&](int count) {
        PutLE16(record.data(), 0, static_cast<int16_t>(count));
        chunk.append(reinterpret_cast<const char*>(record.data()), RecordBytes);
    };
    const bool whole = ForEachEntry(list, [&](const DisplayListEntry& e) {
        if (slot == DisplayListSlots) {
            close(DisplayListSlots);
            slot = 0;
            if (chunk.size() >= ChunkRecords * RecordBytes) {
                if (!put(chunk)) return false;
                chunk.clear();
            }
        }
        PutEntry(record.data(), ++slot, e);
        return true;
    });
    if (!whole) return false;
    close(slot);
    return put(chunk);
}

// DRAW.DAT for the next opening of the editor, where the project folder can be written; whole or not at all (a
// temporary file beside it, renamed into place). Written as it is made, so the file of a large sheet is never
// whole in memory. A list that cannot be kept there costs the next opening a redraw, nothing more, so it is not
// told.
void KeepListFile(const std::string& folder, const List& list)
{
    const std::string path = DrawingFilePath(folder, "DRAW.DAT");
    if (path.empty() || !platform::CanWrite(path)) return;
    const std::string target = platform::ResolvePath(path);
    bool ok = !platform::WriteFaultAt(target);
    if (ok) {
        platform::RemoveStaleTemporaries(target);
        const std::string temporary = platform::TemporaryPathFor(target);
        if (std::FILE* fp = std::fopen(temporary.c_str(), "wb")) {
            try {
                // A short write (a full disk, a size limit) can pass unnoticed until the flush.
                ok = MakeRecords(list, [fp](const std::string& b) {
                    return b.empty() || std::fwrite(b.data(), 1, b.size(), fp) == b.size();
                });
            } catch (...) {
                ok = false;
            }
            ok = std::fflush(fp) == 0 && ok;
            ok = std::fclose(fp) == 0 && ok;
            std::error_code ec;
            if (ok) std::filesystem::rename(temporary, target, ec);
            if (!ok || ec) {
                std::filesystem::remove(temporary, ec);
                ok = false;
            }
        } else {
            ok = false;
        }
    }
    if (!ok) platform::RemoveFile(path);
}

// One entry onto the picture, as the list's replay draws it; an entry of no known kind or pen state is left out.
void ReplayEntry(DrawSurface* s, const DisplayListEntry& e)
{
    const bool kindOk = e.kind == 1 || e.kind == 2 || e.kind == 3 || e.kind == 4 || e.kind == 33;
    if (!kindOk || e.penState < 0 || e.penState > 2) return;
    int32_t pen = e.pen;
    drawing::ChkColorIndex(pen);
    switch (e.kind) {
    case 1:
        if (!s) break;
        ApplyPen(*s, pen, 0, e.lineType, e.width);
        if (e.penState == 0) s->moveTo({e.x, e.y});
        else s->lineTo({e.x, e.y});
        break;
    case 2: {
        float width = 1.0f;
        DrawPointMarker(s, WorldToScreenX(e.x), WorldToScreenY(e.y), 0, e.lineType, pen, width, platform::CIntClamped(e.size),
                        0);
        break;
    }
    case 3:
    case 33:
        DrawCircleW(EditorPictureContext(s), 0, pen, e.lineType, e.x, e.y, e.size, e.width, e.kind == 33 ? 1 : 0);
        break;
    case 4:
        if (!s) break;
        ApplyPen(*s, pen, 0, e.lineType, e.width);
        s->pixel({e.x, e.y});
        break;
    }
}

// The picture shows the replay so far now and then (about twenty times in all).
struct ReplayProgress {
    DrawSurface* s;
    std::size_t step, done = 0;
    ReplayProgress(DrawSurface* surface, std::size_t total) : s(surface), step(std::max<std::size_t>(total / 20, 1)) {}
    void tick()
    {
        if (++done % step == 0 && s) s->refresh();
    }
};

// The list of this session in memory: each text drawn as the path its strokes make, in its pen.
void ReplayList(DrawSurface* s, const List& list)
{
    ReplayProgress progress(s, list.entries.size() + list.texts.size());
    std::vector<PathStep> steps;
    std::size_t t = 0;
    auto textsBefore = [&](std::size_t i) {
        for (; t < list.texts.size() && list.texts[t].before <= i; ++t) {
            const TextAt& a = list.texts[t];
            if (s) {
                steps.clear();
                a.text->strokes(steps);
                int32_t pen = a.pen;
                drawing::ChkColorIndex(pen);
                ApplyPen(*s, pen, 0, 1, a.width);
                if (!steps.empty()) s->path(steps);
            }
            progress.tick();
        }
    };
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        textsBefore(i);
        ReplayEntry(s, list.entries[i]);
        progress.tick();
    }
    textsBefore(list.entries.size());
}

// DRAW.DAT, read some hundred records at a time; a half record at the end (a list cut short) is completed with
// zeros, as a record read would be.
void ReplayListFile(DrawSurface* s, std::ifstream& in, std::size_t bytes)
{
    ReplayProgress progress(s, (bytes + RecordBytes - 1) / RecordBytes * DisplayListSlots);
    constexpr std::size_t ChunkRecords = 512;
    std::vector<uint8_t> chunk(ChunkRecords * RecordBytes);
    for (;;) {
        in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        const std::size_t n = (got + RecordBytes - 1) / RecordBytes;
        std::fill(chunk.data() + got, chunk.data() + n * RecordBytes, uint8_t{0});
        for (std::size_t r = 0; r < n; ++r) {
            const uint8_t* b = chunk.data() + r * RecordBytes;
            const int16_t stored = GetLE16(b, 0);
            const int count = stored < 0 ? 0 : (stored > DisplayListSlots ? DisplayListSlots : stored);
            for (int i = 1; i <= count; ++i) {
                ReplayEntry(s, EntryAt(b, i));
                progress.tick();
            }
        }
        if (got < chunk.size()) break;
    }
}

} // namespace

DisplayListRecord DecodeDisplayListRecord(const platform::Record& in)
{
    platform::Record rec = in;
    rec.resize(DisplayListRecordLength);
    const uint8_t* b = rec.bytes().data();
    DisplayListRecord r;
    r.count = GetLE16(b, 0);
    for (int i = 1; i <= DisplayListSlots; ++i) r.entries[static_cast<std::size_t>(i)] = EntryAt(b, i);
    return r;
}

platform::Record EncodeDisplayListRecord(const DisplayListRecord& r)
{
    platform::Record rec(DisplayListRecordLength);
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
    // Room for as many texts as the last list held.
    g_writer.list.texts.reserve(g_last.list.texts.size());
    // The bitmap of the picture before this redraw is out of date (nothing is removed from a folder that cannot
    // be written, and without a project there is none).
    const std::string bmp = DrawingFilePath(projectFolder, "DRAW.BMP");
    if (!bmp.empty() && platform::CanWrite(bmp)) platform::RemoveFile(bmp);
}

void EndDisplayListRecording()
{
    if (!g_writer.recording) return;
    // A list of another folder not yet written is written before this one takes its place.
    if (g_last.unkept && g_last.folder != g_writer.folder) KeepDisplayList();
    g_last.folder = g_writer.folder;
    g_last.list = std::move(g_writer.list);
    g_last.unkept = true;
    g_writer = Writer{};
    // The folder's DRAW.DAT shows an earlier picture: it goes now, the new list is written when the editor
    // closes (KeepDisplayList), not on every redraw.
    const std::string dat = DrawingFilePath(g_last.folder, "DRAW.DAT");
    if (!dat.empty() && platform::CanWrite(dat) && platform::FileExists(dat)) platform::RemoveFile(dat);
}

void KeepDisplayList()
{
    if (!g_last.unkept) return;
    g_last.unkept = false;
    KeepListFile(g_last.folder, g_last.list);
}

void ForgetDisplayList() { g_last = LastList{}; }

void MarkPictureStale(const std::string& projectFolder)
{
    if (platform::Trim(projectFolder).empty()) return;
    if (g_last.folder == projectFolder) g_last = LastList{};
    for (const char* name : {"DRAW.DAT", "DRAW.BMP"}) {
        const std::string path = DrawingFilePath(projectFolder, name);
        if (!path.empty() && platform::FileExists(path)) platform::RemoveFile(path);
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
    EntryStore& entries = g_writer.list.entries;
    for (std::size_t i = 0; i < points.size(); ++i) {
        e.penState = i == 0 ? 0 : 1;
        e.x = static_cast<float>(points[i].x);
        e.y = static_cast<float>(points[i].y);
        entries.push_back(e);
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
    EntryStore& entries = g_writer.list.entries;
    for (const PathStep& s : steps) {
        e.penState = s.down ? 1 : 0;
        e.x = static_cast<float>(s.p.x);
        e.y = static_cast<float>(s.p.y);
        entries.push_back(e);
    }
}

void RecordText(std::unique_ptr<const ListedText> text, int32_t pen, float width)
{
    if (!ListOpen() || !text) return;
    g_writer.list.texts.push_back({g_writer.list.entries.size(), pen, width, std::move(text)});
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

void ReplayDisplayList(DrawSurface* picture)
{
    try {
        drawing::Redraw.stopRequest = 0;
        RemoveScreenBitmap();
        // The list of this session's last redraw of the project; else the one an earlier session kept.
        const bool inMemory = !g_last.folder.empty() && g_last.folder == state::Project.Path;
        std::ifstream file;
        std::size_t bytes = 0;
        if (!inMemory) {
            if (DrawDatPath().empty() || !platform::FileExists(DrawDatPath())) return;
            const std::string path = platform::ResolvePath(DrawDatPath());
            std::error_code ec;
            if (std::filesystem::is_directory(path, ec)) return;
            bytes = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
            file.open(path, std::ios::binary);
            if (ec || !file) return;
        }
        ClearDrawingArea(picture);
        CalcViewScale();
        drawing::Redraw.state = RedrawPhase::Replay;
        DrawSurface* s = picture;
        if (inMemory) ReplayList(s, g_last.list);
        else ReplayListFile(s, file, bytes);
        if (s) s->refresh();
    } catch (...) {
        // A damaged list ends the replay; what was drawn stays.
    }
    drawing::Redraw.state = RedrawPhase::Idle;
}


bool SaveScreenBitmap(DrawSurface* picture)
{
    DrawSurface* s = picture;
    const std::string path = DrawBmpPath();
    if (!s || !s->isRaster() || path.empty()) return false;
    return s->image().save(QString::fromStdString(platform::NativePath(path)), "BMP");
}

void RemoveScreenBitmap()
{
    const std::string path = DrawBmpPath();
    if (!path.empty() && platform::CanWrite(path)) platform::RemoveFile(path);
}

void LoadScreenBitmap(DrawSurface* picture)
{
    DrawSurface* s = picture;
    const std::string path = DrawBmpPath();
    if (!s || !platform::FileExists(path)) return;
    QImageReader reader(QString::fromStdString(platform::ResolvePath(path)), "BMP");
    const QImage kept = reader.read();
    if (kept.isNull()) return;
    ClearDrawingArea(s);
    s->setBackgroundPicture(kept);
    s->refresh();
}

void ClearDrawingArea(DrawSurface* picture)
{
    DrawSurface* s = picture;
    if (!s) return;
    s->removeBackgroundPicture();
    s->clear();
    s->refresh();
}

} // namespace drawing
