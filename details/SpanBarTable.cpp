#include "details/SpanBarTable.h"

#include "beams/BarLayers.h"
#include "beams/BarRecord.h"
#include "beams/SteelCollectors.h"
#include "details/SectionBarFiles.h"
#include "platform/Files.h"
#include "shell/Openers.h"
#include "structure/BeamRecord.h"

#include <algorithm>

namespace details {

namespace {

struct OpenFile {
    int16_t no = 0;
    ~OpenFile()
    {
        if (no > 0) platform::Close(no);
    }
};

void Enter(SpanBarTable& t, int position, const beams::BarRecord& r)
{
    if (position < 1 || position > 7) return;
    t.rows[static_cast<std::size_t>(position)].push_back(
        {r.BarNumber, static_cast<float>(r.BarCount), static_cast<float>(r.BarSets), r.BarDiameter,
         static_cast<float>(r.Layer), r.BarSpacing});
}

} // namespace

SpanBarTable LoadSpanBarsOf(const std::string& projectFolder, const structure::BeamRecord& beam, std::string slabName,
                            std::string beamName, int16_t spanNo, float cutPosition)
{
    SpanBarTable table;
    if (spanNo < 1 || !(cutPosition > 0)) return table;
    if (spanNo >= beam.JointCount || spanNo > structure::MaxBeamSpans) return table;
    OpenFile bars;
    int16_t len = 0, barCount = 0;
    if (!shell::OpenBeamIronFile(bars.no, projectFolder, slabName, beamName, len, barCount) || barCount <= 0) return table;
    const float s = beam.DetailFrame[2], o = beam.DetailFrame[4];
    const float cut = o * s - beam.JointCoords(1, 1) + beam.JointCoords(spanNo, 1) + cutPosition;

    // The whole file in one read.
    std::vector<beams::BarRecord> records;
    for (const platform::Record& r : platform::GetRecords(bars.no, 1, barCount)) records.push_back(beams::BarRecord::decode(r));
    // A bar that counts no steel has no row and no mark: the section shows none of it.
    auto usable = [](const beams::BarRecord& r) {
        return r.Flag != '0' && r.Origin != beams::OriginSection && r.PointCount > 0 && beams::BarCountsSteel(r);
    };
    // Where the cut meets a bar, as the detailing's check of the layers reads it (beams::PositionsAtCut: lapped
    // bars that the first row cannot hold side by side stand behind): straight bars first, then the bent bars
    // (between their bends at 4, on their straight top parts at 3).
    records.erase(std::remove_if(records.begin(), records.end(), [&](const beams::BarRecord& r) { return !usable(r); }),
                  records.end());
    const std::vector<int> at = beams::PositionsAtCut(beam, records, spanNo, cut);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Position != 4) Enter(table, at[i], records[i]);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].Position == 4) Enter(table, at[i], records[i]);
    return table;
}

} // namespace details
