#pragma once
// One bar group of a beam's bar file I_<beam>.<n> or of a slab's main-rib bar file IMRip.<n>: 335 bytes,
// little-endian, no padding; arrays stored column by column (first the 15 x, then the 15 y; first the 15 run
// lengths, then the 15 run end points).
//
//   0 Flag (1 char, "1" live, "0" free)   1 BarClass   3 BarSpan   5 BarText (30 bytes)   35 PointCount
//   37 PointX[15]   97 PointY[15]   157 PointCodes[15]   187 PointValues(k,1)[15]   247 PointValues(k,2)[15]
//   307 BarNumber   309 BarCount   311 BarDiameter   315 BarSpacing   319 BarSets   321 BarLength   325 Layer
//   327 BarShape   329 Position   331 Origin   333 SectionVariant
//
// Every byte belongs to a field, so decode followed by encode gives back the same 335 bytes: a reused record keeps
// its BarText and SectionVariant as they were, a record appended past the end of the file starts from zero bytes.
// Points are in the units of the beam's bar drawing (50 cm a unit, joint 1 at x = 1.0); the beam record's
// DetailFrame turns them back into cm.
#include "platform/Record.h"
#include "structure/BeamRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beams {

constexpr int BarRecordLength = 335;
constexpr int MaxBarPoints = 15;

// What wrote a record.
enum BarOrigin { OriginDetailing = 1, OriginSection = 2 };
// Bar classes: a group over an interior support, a group of a span.
enum BarClassCode { ClassSupport = 1, ClassSpan = 2 };

struct BarRecord {
    static constexpr int Length = BarRecordLength;

    char Flag = '\0';                                        // 0: '1' live, '0' free
    int16_t BarClass = 0;                                    // 1
    int16_t BarSpan = 0;                                     // 3: joint (class 1) or span (class 2)
    std::string BarText = std::string(30, '\0');             // 5, 30 bytes exactly as stored
    int16_t PointCount = 0;                                  // 35
    structure::Table1<float, 1, 15> PointX;                  // 37
    structure::Table1<float, 1, 15> PointY;                  // 97
    structure::Table1<int16_t, 1, 15> PointCodes;            // 157
    structure::Table2<float, 1, 15, 1, 2> PointValues;       // 187: (k,1) run length cm, (k,2) run end point
    int16_t BarNumber = 0;                                   // 307
    int16_t BarCount = 0;                                    // 309
    float BarDiameter = 0;                                   // 311, mm
    float BarSpacing = 0;                                    // 315, cm
    int16_t BarSets = 0;                                     // 319
    float BarLength = 0;                                     // 321, cm
    int16_t Layer = 0;                                       // 325
    int16_t BarShape = 0;                                    // 327
    int16_t Position = 0;                                    // 329
    int16_t Origin = 0;                                      // 331
    int16_t SectionVariant = 0;                              // 333

    bool isLive() const { return Flag == '1'; }

    static BarRecord decode(const platform::Record& rec);   // a shorter record reads as if completed with zeros
    void encode(platform::Record& rec) const;                // every byte of the 335 (rec resized when shorter)
    platform::Record toRecord() const;

    bool operator==(const BarRecord&) const = default;
};

// The program-wide record buffer every reader and writer of bar files uses.
inline BarRecord CurrentBar;

// Record n (from 1) of an open bar file; beyond the end it reads as zero bytes.
BarRecord GetBar(int fileNo, long recordNo);
void PutBar(int fileNo, long recordNo, const BarRecord& bar);
// Every record of an open bar file in record order.
std::vector<BarRecord> ReadBars(int fileNo);

// The name of a beam's bar file: "I_" & the trimmed beam name & "." & the slab's record number; empty when the
// beam name is blank or would leave the project folder.
std::string BeamBarFileName(const std::string& beamName, int slabNo);
// Removes the temporaries of beam bar files and beam records ("I_<beam>.<n>.~tmp<process id>",
// "BEAMS.<n>.~tmp<process id>": a change of a placed beam writes there) that no running program holds: what a kill
// left beside them; a change whose journal is left (beams/BeamChange.h) is first finished or put back.
void RemoveLeftBarTemporaries(const std::string& folder);
// The name of a slab's main-rib bar file: "IMRip." & the slab's record number.
std::string RibBarFileName(int slabNo);

// True when the beam record marks its bar file as the one made with it: bar generation writes the record without
// its detail frame, then the bar file, then the record with the frame, so a record without a frame next to bars
// is one a run was cut short between those writes, and the beam reads as not detailed.
bool BeamRecordMarksBars(const structure::BeamRecord& beam);

// Opens the current beam's bar file (state::Project.Path, the slab by name, the beam by name) on a free number, through
// the project's opener; false when the slab is unknown or the name is refused, and false (nothing open) for bars
// whose beam record does not mark them (BeamRecordMarksBars). The caller closes fileNo.
bool OpenBarFileOf(const std::string& slabName, const std::string& beamName, int& fileNo, long& recordCount);

} // namespace beams
